/*
 * Runs the drive test scene frame by frame without a window and checks placement, reset, braking,
 * station stops, upgrades and the drawn picture. The fixture resets the shared GameData, loads the
 * scene and runs one frame, after which the pilot must have a truck; the tests then advance time
 * through Drive->Frame() and read the truck and trailer. Derived fixtures change the setup by
 * overriding SceneFile(), which runs between the reset and the load. The screenshot test stands
 * apart from the fixture, draws to a real surface and compares pixels at world points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/src/particles/ParticlesManager.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/DriveTestPilot.h"
#include "game/src/truck/IRefuelStation.h"
#include "game/src/truck/Trailer.h"
#include "game/src/truck/Truck.h"
#include "game/testsupport/HeadlessDrive.h"
#include "tests/support/GameStateReset.h"

namespace Gravlen {
namespace {

// The drive test scene on a seeded track, with scene switches recorded instead of made.
class DriveSceneTest : public ::testing::Test {
protected:
    // The order matters: the reset comes first so that values written by an overridden SceneFile()
    // survive until the scene loads. The truck is checked only after one frame has run. A failed
    // ASSERT here makes gtest skip the test body, so the tests can use Pilot and TheTruck()
    // without checking again.
    void SetUp() override {
        Testing::ResetGameData();
        GameData::SceneLoader = [this](int buildIndex) { LoadedScene = buildIndex; };
        Drive = std::make_unique<HeadlessDrive>(
            GRAVLEN_ASSETS_DIR, 11, std::make_unique<Engine::NullRenderTarget>(1280, 720));
        Drive->LoadScene(SceneFile());
        Pilot = Drive->World().FindFirstObjectByType<DriveTestPilot>();
        ASSERT_NE(Pilot, nullptr);
        Drive->Frame();
        ASSERT_NE(Pilot->DrivenTruck(), nullptr);
    }
    // The drive goes first, so the scene's objects are destroyed while the game data they ran with
    // is still in place. Pilot dangles from then on.
    void TearDown() override {
        Drive.reset();
        Testing::ResetGameData();
    }

    virtual std::string SceneFile() { return "scenes/DriveTest.json"; }

    Truck& TheTruck() const { return *Pilot->DrivenTruck(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Drive->Frame();
        }
    }

    // Takes the lowest edge of the sprite bounds found under the truck. The truck's own y is the
    // starting value, so it is the result when no sprite reports bounds or they all lie higher.
    float LowestDrawnY() const {
        std::vector<Engine::SpriteRenderer*> sprites;
        Collect(TheTruck().Object(), sprites);
        float bottom = TheTruck().Object().Position().y;
        for (auto* sprite : sprites) {
            Engine::Vector2 min, max;
            if (sprite->Bounds(min, max)) {
                bottom = std::min(bottom, min.y);
            }
        }
        return bottom;
    }
    // Walks depth first through o and its children, gathering into one shared list. This relies on
    // GetComponents adding to out instead of replacing its content.
    static void Collect(const Engine::GameObject& o, std::vector<Engine::SpriteRenderer*>& out) {
        o.GetComponents(out);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            Collect(o.Child(i), out);
        }
    }

    // Stays at -1 until the recording SceneLoader is called.
    int LoadedScene = -1;
    std::unique_ptr<HeadlessDrive> Drive;
    // Points into the world owned by Drive, so it must not be used after Drive is reset.
    DriveTestPilot* Pilot = nullptr;
};

TEST_F(DriveSceneTest, FirstShowPlacesTruckAndTrailerWithoutBraking) {
    Truck& truck = TheTruck();
    EXPECT_TRUE(truck.IsPreset);
    EXPECT_FLOAT_EQ(truck.StartPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(truck.StartPosition.z, 0.0f);
    ASSERT_EQ(truck.WheelList.size(), 2u);
    EXPECT_FLOAT_EQ(truck.DriveWheel, 1.0f);
    for (const auto& wheel : truck.WheelList) {
        EXPECT_FALSE(wheel->IsBrake);
    }
    Engine::GameObject* trailer = Pilot->Trailer();
    ASSERT_NE(trailer, nullptr);
    auto* hitch = trailer->GetComponent<Engine::HingeJoint2D>();
    ASSERT_NE(hitch, nullptr);
    EXPECT_EQ(hitch->ConnectedBody(), truck.GetComponent<Engine::Rigidbody2D>());
    EXPECT_FALSE(truck.Coupler->GetComponent<Engine::SpriteRenderer>()->Enabled());
    EXPECT_NEAR(LowestDrawnY(), -1.0f, 0.05f);
}

// The truck first has to move and gain speed, otherwise the later checks for zero speed and the
// start place would prove nothing. Wheel places are noted before driving and in local coordinates,
// so they can be compared exactly after the reset.
TEST_F(DriveSceneTest, LaterShowResetsPoseAndBrakes) {
    Truck& truck = TheTruck();
    std::vector<Engine::Vector3> wheelPlaces;
    for (const auto& wheel : truck.WheelList) {
        wheelPlaces.push_back(wheel->Object().LocalPosition());
    }
    Frames(120);
    EXPECT_GT(truck.Object().Position().x, 0.5f);
    auto* body = truck.GetComponent<Engine::Rigidbody2D>();
    EXPECT_GT(body->Velocity().x, 0.1f);
    truck.StationStatus = 2;
    Engine::GameObject& pack = *truck.Object().Parent();
    pack.SetActive(false);
    truck.Object().SetRotation(30.0f);
    // No frame runs between this and the checks below, so they see what showing the pack does by
    // itself. The status and the 30 degree tilt were set by hand to give the reset something to
    // undo.
    pack.SetActive(true);

    EXPECT_EQ(truck.StationStatus, 0);
    EXPECT_FLOAT_EQ(truck.Object().Rotation(), 0.0f);
    EXPECT_EQ(truck.Object().Position(), truck.StartPosition);
    // It stands still: the speed it had when hidden is gone (else it rolls off its place).
    EXPECT_EQ(body->Velocity(), Engine::Vector2(0, 0));
    EXPECT_EQ(Pilot->Trailer()->GetComponent<Engine::Rigidbody2D>()->Velocity(),
              Engine::Vector2(0, 0));
    for (std::size_t i = 0; i < truck.WheelList.size(); ++i) {
        EXPECT_EQ(truck.WheelList[i]->GetComponent<Engine::Rigidbody2D>()->AngularVelocity(), 0.0f);
        EXPECT_TRUE(truck.WheelList[i]->IsBrake);
        EXPECT_EQ(truck.WheelList[i]->Object().LocalPosition(), wheelPlaces[i]) << "wheel " << i;
    }
    Engine::GameObject* trailer = Pilot->Trailer();
    EXPECT_EQ(trailer->Position(), truck.Coupler->Position());
    // The trailer heard the brake: its wheels hold with TotalMass * radius * 4 / wheels.
    auto* behind = trailer->GetComponent<Trailer>();
    ASSERT_FALSE(behind->Wheels.empty());
    EXPECT_FLOAT_EQ(
        behind->Wheels[0]->GetMotor().MaxMotorTorque,
        behind->TotalMass * behind->BrakeRatio * 4.0f / static_cast<float>(behind->Wheels.size()));
}

// Gives the pilot at most 9000 frames and stops early on arrival. With a track of 400 the truck
// must arrive beyond x 395 and the trailer must be beyond 385, which fails if the trailer was lost
// on the way.
TEST_F(DriveSceneTest, ReferenceTruckDrivesFromPlatformToTheRoadSign) {
    const float trackEnd = GameData::TrackLength;
    EXPECT_FLOAT_EQ(trackEnd, 400.0f);  // two steps of 200
    for (int frame = 0; frame < 60 * 150 && !Pilot->IsArrived; ++frame) {
        Drive->Frame();
    }
    ASSERT_TRUE(Pilot->IsArrived) << "stuck at x " << TheTruck().Object().Position().x;
    EXPECT_EQ(LoadedScene, 3);  // the map
    EXPECT_GT(Pilot->ArrivalX, trackEnd - 5.0f);
    EXPECT_GT(Pilot->Trailer()->Position().x, trackEnd - 15.0f);  // the trailer came along
}

// Stands in for the driver's cab: records what the truck tells it of station stops.
class RecordingCab : public Engine::Component, public IRefuelStation {
public:
    void RefuelStation(bool IsStation) override { Calls.push_back(IsStation); }
    // Kept in order of arrival: true when the offer opens, false when it closes.
    std::vector<bool> Calls;
};

// Follows the status from 0 through 1 (in the station, still moving) and 2 (stopped, offer open)
// back to 0. The loops are capped at 600 frames, so a truck that never arrives or never leaves
// fails the next check instead of hanging the test.
TEST_F(DriveSceneTest, StoppingAtTheFirstStationOpensTheOfferAndLeavingClosesIt) {
    RecordingCab& cab = Drive->World().CreateObject("Cab").AddComponent<RecordingCab>();
    GameData::SetObjectAs<IRefuelStation>(&cab);
    Truck& truck = TheTruck();
    // The first station stands at x 10, the end of the start platform.
    for (int i = 0; i < 600 && truck.StationStatus == 0; ++i) {
        Drive->Frame();
    }
    ASSERT_EQ(truck.StationStatus, 1);
    EXPECT_TRUE(cab.Calls.empty());  // arriving at speed opens nothing yet
    // The pilot is switched off first, so that its driving does not compete with the commands the
    // test gives.
    Pilot->SetEnabled(false);
    truck.Brake();
    Frames(120);
    EXPECT_EQ(truck.StationStatus, 2);
    EXPECT_EQ(cab.Calls, std::vector<bool>{true});
    truck.Drive(1.0f, 1);
    for (int i = 0; i < 600 && truck.StationStatus != 0; ++i) {
        Drive->Frame();
    }
    EXPECT_EQ(truck.StationStatus, 0);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the braces.
    EXPECT_EQ(cab.Calls, (std::vector<bool>{true, false}));
}

// Braking alone does not lock a wheel; it has to slow down first, hence the frames in between.
// Loose() and Drive() must free the wheels at once, so no frame runs before those checks.
TEST_F(DriveSceneTest, BrakedWheelLocksOnceSlowAndDrivingFreesIt) {
    Frames(90);
    Pilot->SetEnabled(false);
    Truck& truck = TheTruck();
    truck.Brake();
    Frames(180);
    for (const auto& wheel : truck.WheelList) {
        EXPECT_TRUE(wheel->Body->FreezeRotation()) << wheel->Object().Name();
    }
    truck.Loose();
    for (const auto& wheel : truck.WheelList) {
        EXPECT_FALSE(wheel->Body->FreezeRotation()) << wheel->Object().Name();
    }
    truck.Brake();
    Frames(30);
    truck.Drive(1.0f, 0);
    for (const auto& wheel : truck.WheelList) {
        EXPECT_FALSE(wheel->Body->FreezeRotation()) << wheel->Object().Name();
    }
}

// The same scene after upgrades, with a wheel stage out of range as an edited save may hold.
class DriveWithUpgradesTest : public DriveSceneTest {
protected:
    // Besides naming the file, this stores the stages. SetUp() calls it after the reset and before
    // loading, the one moment when the values are neither wiped nor too late for the scene.
    std::string SceneFile() override {
        GameData::SetValue("0en", 2);
        GameData::SetValue("0wl", 7);
        return DriveSceneTest::SceneFile();
    }
};

TEST_F(DriveWithUpgradesTest, StagesSetPowerWheelPicturesAndGrip) {
    Truck& truck = TheTruck();
    // 14 is the power before upgrades and 1.4 the factor of stage 2, giving 19.6. The wheel stage
    // 7 must come down to 2, the last one, for both picture and friction.
    EXPECT_FLOAT_EQ(truck.TotalPower, (10.0f + 4.0f) * 1.4f);
    for (const auto& wheel : truck.WheelList) {
        const auto* picture = wheel->GetComponent<Engine::SpriteRenderer>();
        ASSERT_TRUE(picture && picture->Picture);
        EXPECT_EQ(picture->Picture->Name, "sprites/trucks/wheel_small_2");
        EXPECT_FLOAT_EQ(wheel->GetComponent<Engine::CircleCollider2D>()->Material().Friction,
                        GameData::TruckInfo->WheelPhysics[2].Friction);
    }
}

// The same scene with no trailer chosen.
class DriveWithoutTrailerTest : public DriveSceneTest {
protected:
    std::string SceneFile() override {
        std::ifstream in(std::filesystem::path(GRAVLEN_ASSETS_DIR) / "scenes/DriveTest.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        // Reaches the field by position, so the component holding TrailerIndex must stay the first
        // one of the first object in the scene file.
        scene["objects"][0]["components"][0]["fields"]["TrailerIndex"] = 0;
        const auto file = std::filesystem::path(GRAVLEN_BINARY_DIR) / "DriveTestNoTrailer.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned and loaded.
        std::ofstream(file) << scene.dump();
        return file.string();
    }
};

TEST_F(DriveWithoutTrailerTest, NoTrailerStepsAndNoBrakeListener) {
    Truck& truck = TheTruck();
    EXPECT_FALSE(truck.TrailerCache);
    EXPECT_TRUE(truck.BrakeEvent.Empty());
    Frames(60);
    Engine::GameObject& pack = *truck.Object().Parent();
    pack.SetActive(false);
    pack.SetActive(true);
    EXPECT_EQ(truck.Object().Position(), truck.StartPosition);
    EXPECT_TRUE(truck.WheelList.front()->IsBrake);
}

struct Rgb {
    int r, g, b;
};

// The colour of the screenshot pixel that shows a world point.
Rgb PixelAt(const Engine::OffscreenRenderTarget& target, const Engine::Camera& camera,
            Engine::Vector2 world) {
    const Engine::Vector3 screen = camera.WorldToScreenPoint({world.x, world.y, 0.0f});
    SDL_Surface* surface = target.Surface();
    const int x = std::clamp(static_cast<int>(screen.x), 0, surface->w - 1);
    // Screen y counts up from the bottom while surface rows count down from the top. With a height
    // of 360, y 0 becomes row 359. A point outside the picture is clamped to the nearest border
    // pixel, so the read below stays inside the surface.
    const int y = std::clamp(surface->h - 1 - static_cast<int>(screen.y), 0, surface->h - 1);
    Uint32 pixel = 0;
    SDL_LockSurface(surface);
    // Assumes 4 bytes per pixel. Rows are stepped by pitch, since it may be larger than the width
    // times 4.
    std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    SDL_UnlockSurface(surface);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return {r, g, b};
}

// Compares channel by channel, limits included: for an expected 217 and a tolerance of 40, 177
// still passes and 176 does not.
bool Near(Rgb actual, Rgb expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

TEST(DriveScreenshotTest, DriveShowsTerrainSceneryTruckTrailerAndDirt) {
    Testing::ResetGameData();  // stock wheels: upgraded ones grip and throw no dirt
    GameData::SceneLoader = [](int) {};
    auto owned = std::make_unique<Engine::OffscreenRenderTarget>(640, 360);
    // Taken before ownership moves into the drive. The target object itself does not move, but the
    // reference is good only while the drive lives, so the pixel checks sit inside the inner
    // block.
    Engine::OffscreenRenderTarget& target = *owned;
    {
        HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 11, std::move(owned));
        drive.LoadScene("scenes/DriveTest.json");
        auto* pilot = drive.World().FindFirstObjectByType<DriveTestPilot>();
        ASSERT_NE(pilot, nullptr);
        auto* render = drive.World().GetSystem<Engine::RenderSystem>();
        Engine::Camera& camera = *render->MainCamera();
        // Drive without drawing until the rear wheel spins on a hill and throws meadow dirt
        // (emitter 1, ground layer 11), then draw that moment.
        camera.SetEnabled(false);
        const Engine::ParticleSystem* mud = nullptr;
        for (int i = 0; i < 60 * 100; ++i) {
            drive.Frame();
            mud = ParticlesManager::Instance ? ParticlesManager::Instance->ParticlesList[1].Get()
                                             : nullptr;
            if (mud && mud->Simulation().Particles().size() >= 6 &&
                pilot->DrivenTruck()->Object().Position().x > 20.0f) {
                break;
            }
        }
        camera.SetEnabled(true);
        // This frame draws the picture but also moves the simulation on, so the check below asks
        // again whether particles are left.
        drive.Frame();
        ASSERT_TRUE(mud && !mud->Simulation().Particles().empty()) << "no dirt thrown";
        const std::filesystem::path dir = std::filesystem::path(GRAVLEN_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(render->SaveScreenshotNow((dir / "drive.png").string()));

        const Engine::Vector2 truck = pilot->DrivenTruck()->Object().Position().XY();
        EXPECT_TRUE(Near(PixelAt(target, camera, truck), {217, 71, 43}, 40)) << "truck paint";
        // Expects the trailer's second child to be a wheel; reordering the children in the
        // template would move the sample point.
        const Engine::GameObject& wheel = pilot->Trailer()->Child(1);
        const Engine::Vector2 tyre = wheel.Position().XY() + Engine::Vector2{0.0f, 0.3f};
        const Rgb rubber = PixelAt(target, camera, tyre);
        EXPECT_LT(rubber.r + rubber.g + rubber.b, 200) << "trailer tyre";
        EXPECT_TRUE(Near(PixelAt(target, camera, {truck.x, truck.y - 4.0f}), {107, 77, 46}, 12))
            << "ground fill";
        const Rgb sky = PixelAt(target, camera, {truck.x, truck.y + 5.5f});
        EXPECT_GT(sky.b, sky.r + 40) << "sky";
        const Engine::Particle* highest = &mud->Simulation().Particles().front();
        for (const Engine::Particle& p : mud->Simulation().Particles()) {
            if (p.Position.y > highest->Position.y) {
                highest = &p;
            }
        }
        const Rgb dirt = PixelAt(target, camera, highest->Position);
        // Red well above blue rules out the sky, which was just checked to be the other way round,
        // and the limit of 190 rules out the truck's paint with its red of 217.
        EXPECT_TRUE(dirt.r > dirt.b + 15 && dirt.r < 190) << "brown dirt in the air";
    }
    Testing::ResetGameData();
    GameData::ObjectList.clear();
    GameData::TruckInfo.reset();
}

}  // namespace
}  // namespace Gravlen
