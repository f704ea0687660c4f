#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/render/SdlHandles.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/state/GameData.h"
#include "game/src/trip/TowTruck.h"
#include "game/src/trip/TruckManager.h"
#include "game/src/truck/Truck.h"
#include "game/testsupport/HeadlessTrip.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;
const std::string Canvas = "TruckManager/ControllerlPack/Canvas/";
const std::string Dash = Canvas + "Dash/";

// A trip from the garage's choice over a two-leg route (a boat between), driven by the
// dashboard; pictures of the dashboard stay in the build folder for a look.
class TripDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Folder);
        Trip = Pictures() ? std::make_unique<HeadlessTrip>(GRAVLEN_ASSETS_DIR, true, 640, 360)
                          : std::make_unique<HeadlessTrip>(GRAVLEN_ASSETS_DIR, false);
        LoadContent(Trip->World().Assets(), 0, GameData::ContentList);
        GameData::SetValue("mn", 1000);
        GameData::TruckIndex = 0;
        GameData::TrailerIndex = 1;
    }
    void TearDown() override { Trip.reset(); }
    virtual bool Pictures() const { return false; }

    Truck& TheTruck() const { return *GameData::GetObject<Truck>(); }
    TruckControl& Cab() const { return *GameData::GetObject<TruckControl>(); }
    float X() const { return TheTruck().Object().Position().x; }
    std::string Scene() const { return Trip->World().Scenes().ActiveScene().Name(); }
    void StartRoute() {
        GameData::LoadScene(2, 1);  // the garage's choice
        Trip->Run(0.2);
        ASSERT_EQ(Scene(), "MapScene");
        GameData::Nodes = {0, 3, 5};
        GameData::Tracks = {0, 0, 1};
        GameData::TrackIndex = 0;
        GameData::LoadScene(5, 2);  // the map's start button
        Trip->Run(0.2);
        ASSERT_EQ(Scene(), "DriveScene");
    }

    const fs::path Folder = fs::path(GRAVLEN_BINARY_DIR) / "trip-shots";
    Testing::FreshGameState State;
    std::unique_ptr<HeadlessTrip> Trip;
};

TEST_F(TripDriveTest, DrivesARouteByTheDashboardWithARefuelAndATow) {
    StartRoute();
    ASSERT_NE(GameData::GetObject<TruckControl>(), nullptr);
    EXPECT_TRUE(Trip->Device().KeepAwake());
    EXPECT_FLOAT_EQ(TruckControl::TotalDistance, 400.0f);
    const float legEnd = GameData::TrackLength;
    EXPECT_GT(legEnd, 100.0f);

    // Engine, accelerator, to the first station at the end of the start platform.
    ASSERT_TRUE(Trip->Tap(Dash + "Engine"));
    EXPECT_TRUE(Cab().IsEngine);
    ASSERT_TRUE(Trip->Press(Dash + "Gas"));
    EXPECT_TRUE(Cab().IsDrive);
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return TheTruck().StationStatus == 1; }, 20.0))
        << X();
    Trip->Release(Dash + "Gas");
    ASSERT_TRUE(Trip->Press(Dash + "Brake"));
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return TheTruck().StationStatus == 2; }, 10.0))
        << X();
    Trip->Release(Dash + "Brake");
    Trip->Frame();
    const float fuelBefore = Cab().Fuel;
    EXPECT_EQ(Cab().StationStatus, 1);
    const int units = Cab().RefuelCount;
    ASSERT_TRUE(Trip->Tap(Canvas + "RefuelPanel/Accept"));
    EXPECT_EQ(GameData::Cash(), 1000 - units);
    EXPECT_NEAR(Cab().Fuel, fuelBefore + static_cast<float>(units), 0.6f);

    // The lever to M1 and back to D; it follows the pointer from where the drag began, so the
    // drag threshold's 10 px are not counted.
    ASSERT_TRUE(Trip->Drag(Dash + "Gate/Handle", 60.0f, 0.0f));
    EXPECT_EQ(Cab().SelectorIndex, 1);
    EXPECT_EQ(Cab().GearboxText->Text(), "M1");
    ASSERT_TRUE(Trip->Drag(Dash + "Gate/Handle", -60.0f, 40.0f));
    EXPECT_EQ(Cab().SelectorIndex, 0);

    ASSERT_TRUE(Trip->Press(Dash + "Gas"));
    Trip->Run(6.0);
    EXPECT_GT(Cab().GearboxIndex, 1);
    Trip->Release(Dash + "Gas");

    // Stuck: the tow truck comes, hooks and pulls; its fee falls after 10 s.
    ASSERT_TRUE(Trip->Tap(Canvas + "Tow"));
    TruckManager& trip = *GameData::GetObject<TruckManager>();
    ASSERT_TRUE(trip.IsTow);
    TowTruck* tow = GameData::GetObject<TowTruck>();
    ASSERT_NE(tow, nullptr);
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return tow->TowStatus == 2; }, 20.0))
        << "tow at " << tow->Object().Position().x << ", truck at " << X();
    const float hookedAt = X();
    const int cash = GameData::Cash();
    Trip->Run(10.5);
    EXPECT_EQ(GameData::Cash(), cash - trip.TowPrice);
    EXPECT_GT(X(), hookedAt + 5.0f);
    ASSERT_TRUE(Trip->Tap(Canvas + "Tow"));
    EXPECT_FALSE(trip.IsTow);
    EXPECT_EQ(tow->TowStatus, 0);

    // On to the boat sign under our own power.
    ASSERT_TRUE(Trip->Press(Dash + "Gas"));
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return GameData::SceneIndex != 2; }, 150.0))
        << X();
    EXPECT_EQ(GameData::SceneIndex, 1);
    Trip->Release(Dash + "Gas");
    Trip->Run(0.2);
    EXPECT_EQ(Scene(), "BoatScene");
    EXPECT_EQ(GameData::NodeIndex, 3);
    EXPECT_FLOAT_EQ(TruckControl::Distance, legEnd);
    EXPECT_FALSE(Trip->Device().KeepAwake());

    // The second leg, after the crossing: the cab is shown before the new track is built,
    // so the route goes on from the first leg's end.
    if (Scene() == "BoatScene")
        GameData::LoadScene(5, 2);
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return Scene() == "DriveScene"; }, 5.0));
    EXPECT_FLOAT_EQ(TruckControl::Distance, legEnd);
    EXPECT_FALSE(Cab().IsEngine);
    ASSERT_TRUE(Trip->Tap(Dash + "Engine"));
    ASSERT_TRUE(Trip->Press(Dash + "Gas"));
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return GameData::SceneIndex != 2; }, 150.0))
        << X();
    Trip->Release(Dash + "Gas");
    Trip->Run(0.2);
    EXPECT_EQ(Scene(), "MapScene");
    EXPECT_EQ(GameData::NodeIndex, 5);
    EXPECT_EQ(GameData::GetValue("nd"), 5);

    // A new route from the map starts its bar at zero again.
    GameData::Nodes = {5, 3};
    GameData::Tracks = {1, 1};
    GameData::TrackIndex = 0;
    GameData::LoadScene(5, 2);
    Trip->Run(0.2);
    EXPECT_FLOAT_EQ(TruckControl::Distance, 0.0f);
    EXPECT_FLOAT_EQ(TruckControl::TotalDistance, 200.0f);

    // Back in the garage the trip is over.
    Engine::Handle<TruckManager> session(GameData::GetObject<TruckManager>());
    GameData::LoadScene(1, 0);
    Trip->Run(0.2);
    EXPECT_FALSE(session);
    EXPECT_EQ(Trip->World().FindObject("TruckManager"), nullptr);
}

TEST_F(TripDriveTest, KeysWorkTheControlsAndAHeldKeyHoldsAPedal) {
    StartRoute();
    auto press = [&](const char* key) {
        Trip->Key(key, true);
        Trip->Frame();
        Trip->Key(key, false);
        Trip->Frame();
    };
    press("Keyboard/E");
    EXPECT_TRUE(Cab().IsEngine);
    Trip->Key("Keyboard/Right", true);
    Trip->Run(0.5);
    EXPECT_TRUE(Cab().IsDrive);
    auto* gas = Trip->World().FindObject(Dash + "Gas")->GetComponent<Engine::Image>();
    EXPECT_LT(gas->Tint.r, 1.0f);  // looks pressed down
    Trip->Key("Keyboard/Right", false);
    Trip->Frame();
    EXPECT_FALSE(Cab().IsDrive);
    EXPECT_FLOAT_EQ(gas->Tint.r, 1.0f);
    Trip->Key("Keyboard/Left", true);
    Trip->Frame();
    EXPECT_TRUE(Cab().IsBrake);
    Trip->Key("Keyboard/Left", false);
    Trip->Frame();
    EXPECT_FALSE(Cab().IsBrake);
    press("Keyboard/1");
    EXPECT_EQ(Cab().GearboxText->Text(), "M1");
    EXPECT_EQ(Trip->World().FindObject(Dash + "Gate/Handle")->LocalPosition().x, 24.0f);
    press("Keyboard/R");
    EXPECT_EQ(Cab().GearboxText->Text(), "R");
    press("Keyboard/D");
    EXPECT_EQ(Cab().SelectorIndex, 0);
    press("Keyboard/T");
    EXPECT_TRUE(GameData::GetObject<TruckManager>()->IsTow);
    press("Keyboard/Escape");
    EXPECT_FLOAT_EQ(Trip->World().Time().TimeScale(), 0.0f);
    press("Keyboard/Return");
    EXPECT_FLOAT_EQ(Trip->World().Time().TimeScale(), 1.0f);
}

// From 4:3 tablets to 21:9 phones every control is whole on screen and clear of the others.
TEST(DashboardLayoutTest, ControlsStayOnScreenApartFromTabletToWidePhone) {
    const char* controls[] = {"Dash/Brake", "Dash/Gas",  "Dash/Engine", "Dash/Awd",  "Dash/Speed",
                              "Dash/Rpm",   "Dash/Fuel", "Dash/Gear",   "Dash/Gate", "Pause",
                              "Tow",        "Progress",  "PricePanel"};
    const struct {
        int Width, Height;
    } screens[] = {{1024, 768}, {1280, 720}, {2340, 1080}, {2520, 1080}};
    for (const auto& screen : screens) {
        Testing::FreshGameState state;
        HeadlessTrip trip(GRAVLEN_ASSETS_DIR, false, screen.Width, screen.Height);
        GameData::LoadScene(2, 1);
        trip.Run(0.1);
        GameData::Tracks = {0, 0};
        GameData::Nodes = {0, 1};
        GameData::LoadScene(5, 2);
        trip.Run(0.1);
        trip.World().FindObject(Canvas + "PricePanel")->SetActive(true);
        trip.Ui().Layout();
        const Engine::Vector2 size =
            Engine::CanvasScale::CanvasSizeFor(screen.Width, screen.Height);
        std::vector<Engine::RectF> placed;
        for (const char* name : controls) {
            auto* rect =
                trip.World().FindObject(Canvas + name)->GetComponent<Engine::RectTransform>();
            ASSERT_TRUE(rect->IsPlaced()) << name;
            const Engine::RectF r = rect->Placed().CanvasBounds();
            EXPECT_GE(r.X, 0.0f) << name << " at " << screen.Width << "x" << screen.Height;
            EXPECT_GE(r.Y, 0.0f) << name;
            EXPECT_LE(r.XMax(), size.x) << name << " at " << screen.Width;
            EXPECT_LE(r.YMax(), size.y) << name;
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const Engine::RectF overlap = placed[i].Intersect(r);
                EXPECT_TRUE(overlap.Width <= 0.0f || overlap.Height <= 0.0f)
                    << name << " overlaps " << controls[i] << " at " << screen.Width << "x"
                    << screen.Height;
            }
            placed.push_back(r);
        }
    }
}

// The dashboard in four states, checked region by region; drawn at half the reference size
// (the layout depends on the aspect only) to keep the software drawing quick.
class DashboardShotsTest : public TripDriveTest {
protected:
    bool Pictures() const override { return true; }

    struct Pixel {
        int R, G, B;
    };
    // The colour at a reference-canvas point (y up) of a saved picture.
    static Pixel At(const fs::path& file, int canvasX, int canvasY) {
        Engine::SurfacePtr loaded(IMG_Load(file.string().c_str()));
        EXPECT_TRUE(loaded) << IMG_GetError();
        if (!loaded)
            return {};
        Engine::SurfacePtr shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const int x = canvasX * shot->w / 1280, y = canvasY * shot->h / 720;
        const auto* row = static_cast<const Uint8*>(shot->pixels) + (shot->h - 1 - y) * shot->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
};

TEST_F(DashboardShotsTest, EngineOffLowFuelRefuelAndTowing) {
    StartRoute();
    const fs::path off = Folder / "engine_off.png";
    ASSERT_TRUE(Trip->Screenshot(off));
    const Pixel engine = At(off, 50, 262);  // the engine button, red while off
    EXPECT_GT(engine.R, 150);
    EXPECT_LT(engine.G, 80);
    const Pixel sky = At(off, 640, 400);
    EXPECT_GT(sky.B, 200);  // nothing over the road while no panel is open

    // Driving, the tank nearly dry: the lamp is lit on one of its blinks.
    Trip->Tap(Dash + "Engine");
    Trip->Press(Dash + "Gas");
    Trip->Run(2.0);
    Cab().Fuel = 0.1f * Cab().Fuelbox;
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return Cab().FuelIndicator->Enabled(); }, 1.0));
    Trip->Frame();
    const fs::path low = Folder / "low_fuel.png";
    ASSERT_TRUE(Trip->Screenshot(low));
    const Pixel lamp = At(low, 640, 212);
    EXPECT_GT(lamp.R, 200);
    EXPECT_GT(lamp.G, 120);
    EXPECT_LT(lamp.B, 80);
    const Pixel on = At(low, 50, 262);  // the engine button, green while running
    EXPECT_GT(on.G, 100);
    EXPECT_LT(on.R, 100);
    Trip->Release(Dash + "Gas");

    // The tank runs dry on the road: the roadside offer.
    Cab().Fuel = 0.01f;
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return !Cab().IsEngine; }, 10.0));
    Trip->Frame();
    const fs::path refuel = Folder / "refuel.png";
    ASSERT_TRUE(Trip->Screenshot(refuel));
    EXPECT_EQ(Cab().StationStatus, 4);
    const Pixel rim = At(refuel, 350, 400);  // the yellow panel's edge
    EXPECT_GT(rim.R, 230);
    EXPECT_GT(rim.G, 170);
    EXPECT_LT(rim.B, 90);
    const Pixel box = At(refuel, 400, 441);  // the light box behind the offer text
    EXPECT_GT(box.R, 240);
    EXPECT_GT(box.B, 200);
    Trip->Tap(Canvas + "RefuelPanel/Accept");
    EXPECT_FALSE(Trip->World().FindObject(Canvas + "RefuelPanel")->ActiveSelf());

    // The tow truck hooked on, its fee running.
    Trip->Tap(Canvas + "Tow");
    TowTruck* tow = GameData::GetObject<TowTruck>();
    ASSERT_NE(tow, nullptr);
    ASSERT_TRUE(Testing::RunUntil(
        *Trip, [&] { return tow->TowStatus == 2; }, 20.0));
    Trip->Run(0.2);
    const fs::path towing = Folder / "towing.png";
    ASSERT_TRUE(Trip->Screenshot(towing));
    const Pixel fee = At(towing, 1030, 592);  // the fee panel under the tow button
    EXPECT_LT(fee.R, 60);
    EXPECT_LT(fee.B, 60);
    const Pixel button = At(towing, 1050, 660);  // the orange tow button
    EXPECT_GT(button.R, 220);
    EXPECT_LT(button.B, 60);
}

}  // namespace
}  // namespace Gravlen
