/*
 * Exercises the loading scene frame by frame: goods laid out from a node's stock, the crane
 * moving, grabbing and releasing pieces, the conveyor delivering them, and colours read back from
 * saved screenshots. A test builds a LoadingWorld, starts a visit, drives the crane or places
 * pieces by hand, then runs frames before looking at positions, statuses and stock counts. Much of
 * what is set up and checked is global state in GameData, so node, track type and stock are set
 * before the scene or piece that reads them is created. The screenshot tests save a PNG, load it
 * again and map world points to pixels through the live camera.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/src/cargo/Cargo.h"
#include "game/src/cargo/CargoPlatform.h"
#include "game/src/cargo/Loader.h"
#include "game/src/cargo/LoaderButton.h"
#include "game/src/cargo/LoaderManager.h"
#include "game/src/state/SceneTable.h"
#include "tests/game/cargo/LoadingWorld.h"

namespace Gravlen {
namespace {

using Engine::RigidbodyConstraints2D;
using Testing::LoadingWorld;

// Lifts a piece well clear of the spawn area and keeps it there.
void Lift(Cargo& piece) {
    // A kinematic body is not pulled down by gravity or pushed by contacts, so the piece stays
    // where the next lines put it.
    piece.GetComponent<Engine::Rigidbody2D>()->SetType(Engine::BodyType::Kinematic);
    const Engine::Vector3 at = piece.Object().Position();
    piece.Object().SetPosition({at.x, at.y + 3.0f, 0.0f});
}

// Tells pieces still in the row from lifted ones by height alone. Lift() raises a piece by 3,
// which takes it over the 0.5 limit, so after a refill this returns just the new batch although
// w.Pieces() still holds the old ones.
std::vector<Cargo*> OnTheGround(const LoadingWorld& w) {
    std::vector<Cargo*> pieces;
    for (Cargo* piece : w.Pieces()) {
        if (piece->Object().Position().y < 0.5f)
            pieces.push_back(piece);
    }
    return pieces;
}

// The way with the larger ratio of area to piece size decides the layout, and the whole part of
// that ratio is the room: 10/2 = 5 against 3/2 = 1.5 gives five pieces spaced along x by the
// piece's width.
TEST(LoaderManagerTest, LaysOutARowOrAColumnFromTheStock) {
    struct Case {
        Engine::Vector2 area, piece;
        int node, stock;
        // Room in the area, whatever the stock: the third case expects 5 here although there are 3
        // pieces to lay.
        int count;
        Engine::Vector3 offset;
        // Pieces leave the stock when they are laid, not when they are loaded, so laid plus left
        // equals stock in every case.
        int laid, left;
    };
    const std::vector<Case> cases = {
        {{10, 3}, {2, 2}, 1, 9, 5, {2, 0, 0}, 5, 4},  // 10/2 > 3/2: a row of 5, 2 apart
        {{4, 2}, {2, 1}, 1, 9, 2, {0, 1, 0}, 2, 7},   // equal ratios: a column
        {{10, 3}, {2, 2}, 1, 3, 5, {2, 0, 0}, 3, 0},  // less stock than room: all of it
        {{10, 3}, {2, 2}, 1, 0, 5, {2, 0, 0}, 0, 0},  // none
        {{10, 3}, {2, 2}, 0, 9, 0, {0, 0, 0}, 0, 9},  // the headquarters has no product
        {{10, 3}, {2, 2}, 2, 9, 0, {0, 0, 0}, 0, 9},  // a node past the lists
    };
    for (const Case& c : cases) {
        LoadingWorld w;
        w.Load(3, 1);
        // The test piece is kinematic so that it does not fall during the frame; the positions
        // below are compared as exact spawn points.
        w.World.Assets().AddTemplate("test/Piece", nlohmann::json::parse(R"({"name": "Piece",
          "components": [{"type": "Rigidbody2D", "fields": {"BodyType": "Kinematic"}},
                         {"type": "BoxCollider2D", "fields": {"Size": [0.5, 0.5]}},
                         {"type": "Cargo"}]})"));
        // State and manager fields are all filled in before w.Frame(), because that frame is when
        // the manager works out the layout and spawns the pieces.
        GameData::SceneIndex = SceneIndex::ExportVisit;
        GameData::NodeIndex = c.node;
        GameData::SetExportCount(c.node, c.stock);
        Engine::GameObject& area = w.World.CreateObject("Area");
        area.SetPosition({-3, 1, 0});
        auto& box = area.AddComponent<Engine::BoxCollider2D>();
        box.SetTrigger(true);
        box.SetSize(c.area);
        // Half the size as offset puts the box's lower left corner on the object's origin, (-3,
        // 1). In the first case the piece centres are then at x = -3 + 1 = -2, then 0, 2, 4 and 6,
        // with y = 1 + 1 = 2.
        box.SetOffset({c.area.x / 2, c.area.y / 2});
        auto& manager = area.AddComponent<LoaderManager>();
        manager.BackgroundRenderer =
            &w.World.CreateObject("Background", &area).AddComponent<Engine::SpriteRenderer>();
        // One entry per producing node, starting with node 1. Node 0 comes before the lists and
        // node 2 after them, so both must lay nothing and leave the stock of 9 alone.
        manager.CargoList = {{"test/Piece"}};
        manager.SizeList = {c.piece};
        w.Frame();
        const std::string label = std::to_string(c.area.x) + "x" + std::to_string(c.area.y) +
                                  " node " + std::to_string(c.node);
        EXPECT_EQ(manager.SpawnCount, c.count) << label;
        EXPECT_EQ(manager.SpawnOffset.x, c.offset.x) << label;
        EXPECT_EQ(manager.SpawnOffset.y, c.offset.y) << label;
        const auto pieces = w.Pieces();
        // Fatal on a mismatch, because the loop below indexes the pieces up to the expected
        // number.
        ASSERT_EQ(static_cast<int>(pieces.size()), c.laid) << label;
        EXPECT_EQ(GameData::GetExportCount(c.node), c.left) << label;
        for (int i = 0; i < c.laid; ++i) {
            const Engine::Vector3 at = pieces[static_cast<std::size_t>(i)]->Object().Position();
            EXPECT_FLOAT_EQ(at.x, -3 + c.piece.x / 2 + c.offset.x * static_cast<float>(i)) << label;
            EXPECT_FLOAT_EQ(at.y, 1 + c.piece.y / 2 + c.offset.y * static_cast<float>(i)) << label;
            EXPECT_FLOAT_EQ(pieces[static_cast<std::size_t>(i)]->Object().Rotation(), 0.0f);
        }
    }
}

// Follows a stock of 12 through the refills: 5 laid leaves 7, 5 more leaves 2, and the last 2
// leave 0. A refill needs the whole area to be clear, so lifting one piece of five must not change
// the stock.
TEST(LoaderManagerTest, AnEmptiedSpawnAreaIsRefilledFromWhatStockIsLeft) {
    LoadingWorld w;
    w.StartExport(2, 12);
    ASSERT_EQ(GameData::GetExportCount(2), 7);
    std::vector<Cargo*> row = OnTheGround(w);
    ASSERT_EQ(row.size(), 5u);

    Lift(*row[0]);  // one of several: the area is not empty
    w.Run(0.2);
    EXPECT_EQ(GameData::GetExportCount(2), 7);
    for (std::size_t i = 1; i < row.size(); ++i)
        Lift(*row[i]);
    w.Run(0.2);
    EXPECT_EQ(GameData::GetExportCount(2), 2);
    // The lifted pieces still exist but are above the height limit, so these five are the refill.
    row = OnTheGround(w);
    ASSERT_EQ(row.size(), 5u);

    for (Cargo* piece : row)
        Lift(*piece);
    w.Run(0.2);
    EXPECT_EQ(GameData::GetExportCount(2), 0);
    row = OnTheGround(w);
    ASSERT_EQ(row.size(), 2u);  // the rest of the stock
    for (Cargo* piece : row)
        Lift(*piece);
    // The area is empty once more, but with no stock left nothing new may appear.
    w.Run(0.2);
    EXPECT_TRUE(OnTheGround(w).empty());
    // Pieces of all three batches, lifted ones included, carry the number of the node they were
    // loaded at.
    for (Cargo* piece : w.Pieces())
        EXPECT_EQ(piece->CargoIndex, 2);
}

TEST(LoaderManagerTest, TheSceneShowsTheBackgroundOfTheTrackType) {
    LoadingWorld w;
    // Set before the visit starts, since the scene picks its background from the track type when
    // it is set up. The type is used directly as an index into the three sprites.
    GameData::TrackIndex = 2;
    w.StartExport(1, 0);
    LoaderManager& manager = w.Find<LoaderManager>();
    ASSERT_EQ(manager.BackgroundSprite.size(), 3u);
    EXPECT_EQ(manager.BackgroundRenderer->Picture, manager.BackgroundSprite[2]);
}

// Each test begins in an export visit to node 1 with a stock of 10, of which five pieces lie in
// the row and five remain in stock.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.StartExport(1, 10);
        crane = &w.Find<Loader>();
    }
    // Puts a piece of the row under the grip, wherever the grip is.
    void UnderGrip(Cargo& piece, float dx) {
        // Kinematic, so that the piece neither falls away from the grip nor gets pushed off by it
        // before the grab.
        piece.GetComponent<Engine::Rigidbody2D>()->SetType(Engine::BodyType::Kinematic);
        const Engine::Vector3 at = crane->CheckCollider->Object().Position();
        piece.Object().SetPosition({at.x + dx, at.y, 0.0f});
        // One frame passes with the piece in its new place before the caller tries to grab it.
        w.Frame();
    }
    LoadingWorld w;
    // Borrowed from the scene inside w, and looked up in SetUp() after the visit has started.
    Loader* crane = nullptr;
};

// Covers what a held and a released control leave behind. The rows run in order on one crane, so a
// row with 0 also shows that the sound and the motor of the row before it are stopped.
TEST_F(LoaderTest, EachControlSetsItsBodyItsSoundAndItsMotor) {
    struct Case {
        const char* control;
        float value;
        RigidbodyConstraints2D constraints;
        bool sound;
        float speed;
    };
    // Constraints are combined flags. The two sliding bodies keep their rotation locked even while
    // moving; letting go adds a lock on the axis they travel along, which holds them in place. The
    // grip turns instead, so it has no constraint while driven and a locked rotation at rest.
    const auto frozenX =
        RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation;
    const auto frozenY =
        RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation;
    const std::vector<Case> cases = {
        {"Horizontal", 1, RigidbodyConstraints2D::FreezeRotation, true, 1.6f},
        {"Horizontal", -1, RigidbodyConstraints2D::FreezeRotation, true, -1.6f},
        {"Horizontal", 0, frozenX, false, 0.0f},
        {"Vertical", -1, RigidbodyConstraints2D::FreezeRotation, true, -1.2f},
        {"Vertical", 0, frozenY, false, 0.0f},
        {"Grip", 1, RigidbodyConstraints2D::None, true, 40.0f},
        {"Grip", 0, RigidbodyConstraints2D::FreezeRotation, false, 0.0f},
    };
    // Read before the first input: a new motor speed must leave the motor's force limit as it was.
    const float force = crane->HorizontalSlider->GetMotor().MaxMotorForce;
    for (const Case& c : cases) {
        const std::string control = c.control;
        Engine::Rigidbody2D* body = nullptr;
        Engine::AudioSource* sound = nullptr;
        float speed = 0.0f;
        if (control == "Horizontal") {
            crane->Horizontal(c.value);
            body = crane->HorizontalRigidbody.Get();
            sound = crane->HorizontalSound.Get();
            speed = crane->HorizontalSlider->GetMotor().MotorSpeed;
            EXPECT_EQ(crane->HorizontalSlider->GetMotor().MaxMotorForce, force);
        } else if (control == "Vertical") {
            crane->Vertical(c.value);
            body = crane->VerticalRigidbody.Get();
            sound = crane->VerticalSound.Get();
            speed = crane->VerticalSlider->GetMotor().MotorSpeed;
        } else {
            crane->Grip(c.value);
            body = crane->GripRigidbody.Get();
            sound = crane->GripSound.Get();
            speed = crane->GripHinge->GetMotor().MotorSpeed;
        }
        EXPECT_EQ(body->Constraints(), c.constraints) << control << " " << c.value;
        EXPECT_EQ(sound->IsPlaying(), c.sound) << control << " " << c.value;
        EXPECT_FLOAT_EQ(speed, c.speed) << control << " " << c.value;
    }
}

// Expected travel is motor speed times the half second run: 1.6 x 0.5 = 0.8 for the carriage and
// 1.2 x 0.5 = 0.6 for the arm. Positive input lowers the x of the carriage and the local y of the
// arm.
TEST_F(LoaderTest, TheMotorsMoveTheCarriageLeftAndTheArmDownForPositiveInput) {
    Engine::GameObject& carriage = crane->HorizontalRigidbody->Object();
    Engine::GameObject& arm = crane->VerticalRigidbody->Object();
    const float x = carriage.Position().x;
    crane->Horizontal(1);
    crane->Vertical(1);
    w.Run(0.5);
    crane->Horizontal(0);
    crane->Vertical(0);
    EXPECT_NEAR(carriage.Position().x, x - 0.8f, 0.1f);
    // Measured relative to the carriage, the arm's parent; -0.6 counts from a local height of 0.
    EXPECT_NEAR(arm.LocalPosition().y, -0.6f, 0.1f);
    w.Run(1.0);  // let go: they stay
    EXPECT_NEAR(carriage.Position().x, x - 0.8f, 0.1f);
    EXPECT_NEAR(arm.LocalPosition().y, -0.6f, 0.1f);
}

// Fix() grabs when nothing is held and releases otherwise. A grab that finds nothing must
// therefore leave IsFixed false, or the next call would be taken as a release.
TEST_F(LoaderTest, AGrabWithNothingInReachChangesNothingAndTheNextTriesAgain) {
    crane->Fix();
    EXPECT_FALSE(crane->IsFixed);
    EXPECT_FALSE(crane->FixSound->IsPlaying());
    EXPECT_EQ(crane->GripRenderer->Picture, crane->GripOff);
    EXPECT_EQ(crane->ButtonRenderer->Picture, crane->FixOff);

    Cargo& piece = *w.Pieces().at(0);
    UnderGrip(piece, 0.0f);
    crane->Fix();
    EXPECT_TRUE(crane->IsFixed);
    EXPECT_EQ(piece.CargoStatus, Cargo::HeldStatus);
    // The joint that ties piece and grip together is a component of the piece, which is why the
    // release test looks for it there too.
    EXPECT_NE(piece.GetComponent<Engine::FixedJoint2D>(), nullptr);
    EXPECT_TRUE(crane->FixSound->IsPlaying());
    EXPECT_EQ(crane->GripRenderer->Picture, crane->GripOn);
    EXPECT_EQ(crane->ButtonRenderer->Picture, crane->FixOn);
}

// Two pieces are set 0.4 to either side of the grip so that one grab takes both. One is then
// destroyed while held, and the release has to get past it and still free the other.
TEST_F(LoaderTest, ReleaseSkipsPiecesDestroyedMeanwhileAndFreesTheOthers) {
    std::vector<Cargo*> pieces = w.Pieces();
    UnderGrip(*pieces[0], -0.4f);
    UnderGrip(*pieces[1], 0.4f);
    crane->Fix();
    ASSERT_TRUE(crane->IsFixed);
    ASSERT_EQ(crane->ColliderList.size(), 2u);
    // From here on pieces[0] points to a destroyed piece, so only pieces[1] may be used.
    w.World.Destroy(pieces[0]->Object());
    w.Frame();
    // Silences the sound of the grab, so that hearing it later proves the release played it.
    crane->FixSound->Stop();
    crane->Fix();
    EXPECT_FALSE(crane->IsFixed);
    EXPECT_EQ(pieces[1]->CargoStatus, Cargo::FreeStatus);
    auto* joint = pieces[1]->GetComponent<Engine::FixedJoint2D>();
    // Removing a component may take effect at the end of the frame. Right after the release a
    // joint that is still there has to be disabled; after the next frame it must be gone.
    EXPECT_TRUE(joint == nullptr || !joint->Enabled());
    EXPECT_TRUE(crane->FixSound->IsPlaying());
    EXPECT_EQ(crane->GripRenderer->Picture, crane->GripOff);
    w.Frame();
    EXPECT_EQ(pieces[1]->GetComponent<Engine::FixedJoint2D>(), nullptr);
}

TEST_F(LoaderTest, TheDemoLoadsThreePiecesOntoTheTruckAndSignalsOnce) {
    int signals = 0;
    // Registered before the demo starts, so that an early or repeated signal is counted as well.
    GameData::TutorialEvent.Add([&] { ++signals; });
    crane->AutoLoader();
    w.Run(40.0);
    EXPECT_EQ(signals, 1);
    const auto* bed = w.Pack->Find("Truck0/Bed");
    ASSERT_NE(bed, nullptr);
    int aboard = 0;
    for (const Cargo* piece : w.Pieces()) {
        const Engine::Vector3 at = piece->Object().Position();
        // Checked for the pieces left on the row too: the demo must end with nothing held.
        EXPECT_EQ(piece->CargoStatus, Cargo::FreeStatus);
        // Aboard means that the piece's centre is within 1.1 of the bed's centre sideways and 0.4
        // in height.
        if (std::abs(at.x - bed->Position().x) < 1.1f && std::abs(at.y - bed->Position().y) < 0.4f)
            ++aboard;
    }
    EXPECT_EQ(aboard, 3);
    // Leaving the scene settles the load: three pieces count as cargo, and the two left lying go
    // back to the five still in stock, making 7.
    w.Load(3, 1);
    EXPECT_EQ(GameData::CargoCount, 3);
    EXPECT_EQ(GameData::GetExportCount(1), 5 + 2);
}

// How far a held piece's top lies below the claw's lower edge, in pixels at 1280 x 720.
float ClawGap(const Loader& crane, const Cargo& piece, float pixelsPerUnit) {
    const Engine::GameObject& grip = crane.GripRigidbody->Object();
    // The claw's lower edge is taken from the drawn sprite, not from a collider, since the test is
    // about what the player sees.
    const float claw = grip.Position().y - crane.GripRenderer->Size().y / 2;
    const auto& box = *piece.GetComponent<Engine::BoxCollider2D>();
    // Uses the box's unturned height, so it holds for a piece that hangs upright.
    const float top = piece.Object().Position().y + box.Offset().y + box.Size().y / 2;
    // Positive when there is a gap between claw and piece, negative when the claw overlaps the
    // piece.
    return (claw - top) * pixelsPerUnit;
}

// Grabbed pieces hang at the claw, whether the demo stops the arm at its mark or a player
// holds the arm down onto the row for longer than it takes.
TEST(LoaderGripTest, AGrabbedPieceHangsAtTheClaw) {
    for (const bool demo : {true, false}) {
        SCOPED_TRACE(demo ? "demo" : "held down");
        LoadingWorld w;
        w.StartExport(1, 10);
        Loader& crane = w.Find<Loader>();
        // The camera's Size is half the height it shows. With a Size of 6.4 this gives 720 / 12.8
        // = 56.25 pixels per unit, and the 2 pixels allowed below are about 0.036 units.
        const float pixelsPerUnit = 720.0f / (2.0f * w.Find<Engine::Camera>().Size);
        if (demo) {
            crane.AutoLoader();
            // Stops at the first frame with a grab, so the pieces are measured while the demo
            // still carries them. The frame limit ends the loop if no grab happens, and the
            // assertion after it then fails.
            for (int i = 0; i < 60 * 20 && !crane.IsFixed; ++i)
                w.Frame();
        } else {
            crane.Horizontal(1);
            // About 4.6 x 1.6 = 7.4 units to the left, from the crane's start to the row.
            w.Run(4.6);
            crane.Horizontal(0);
            crane.Vertical(1);
            w.Run(2.5);  // past the row's top: the claw stops on it
            crane.Vertical(0);
            crane.Fix();
            // Lifts the pieces off the dock, so that they are measured hanging from the claw
            // rather than standing under it.
            crane.Vertical(-1);
        }
        ASSERT_TRUE(crane.IsFixed);
        w.Run(1.0);
        int held = 0;
        for (const Cargo* piece : w.Pieces()) {
            if (piece->CargoStatus != Cargo::HeldStatus)
                continue;
            ++held;
            const float gap = ClawGap(crane, *piece, pixelsPerUnit);
            EXPECT_LE(std::abs(gap), 2.0f);
        }
        // Without this the test would pass with no piece held, as the loop would then check
        // nothing.
        EXPECT_GE(held, 2);
    }
}

// The arm held down to its lowest over the row, the truck's bed and the trailer's: the claw
// comes to rest on what it meets and never sinks into it.
TEST(LoaderGripTest, TheClawStopsOnPiecesAndBeds) {
    const struct {
        const char* name;
        const char* bed;  // in the vehicle pack; none: over the middle of the row
    } cases[] = {
        {"row", nullptr}, {"truck's bed", "Truck0/Bed"}, {"trailer's bed", "Trailer1/Bed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingWorld w;
        w.StartExport(1, 10);
        Loader& crane = w.Find<Loader>();
        float x = -11.4f;
        float top = 0.0f;
        if (c.bed) {
            const Engine::GameObject* bed = w.Pack->Find(c.bed);
            ASSERT_NE(bed, nullptr);
            x = bed->Position().x;
            // The bed's box is the space above its floor, so its lower side is the surface the
            // claw should meet.
            top = bed->Position().y - bed->GetComponent<Engine::BoxCollider2D>()->Size().y / 2;
        } else {
            // The middle one of the five pieces in the row.
            const Cargo& piece = *w.Pieces().at(2);
            const auto& box = *piece.GetComponent<Engine::BoxCollider2D>();
            x = piece.Object().Position().x;
            top = piece.Object().Position().y + box.Size().y / 2;
        }
        Engine::GameObject& carriage = crane.HorizontalRigidbody->Object();
        // Positive input drives the carriage left, so the direction is +1 when the target has a
        // smaller x than the carriage.
        const float direction = carriage.Position().x > x ? 1.0f : -1.0f;
        crane.Horizontal(direction);
        // The signed distance stays positive until the carriage reaches or crosses x, whichever
        // side it came from. If it never gets there, the frame limit ends the loop and the x check
        // at the end fails.
        for (int i = 0; i < 60 * 12 && (carriage.Position().x - x) * direction > 0; ++i)
            w.Frame();
        crane.Horizontal(0);
        crane.Vertical(1);
        // Long enough for 4 x 1.2 = 4.8 units of free travel, so the arm is still being pushed
        // down when the claw is measured.
        w.Run(4.0);
        const Engine::GameObject& grip = crane.GripRigidbody->Object();
        const float claw = grip.Position().y - crane.GripRenderer->Size().y / 2;
        // The two limits belong together: this one catches a claw that sank in by 0.01 or more,
        // the next one a claw that stopped short.
        EXPECT_GT(claw, top - 0.01f);
        EXPECT_LT(claw, top + 0.05f);  // it reached it
        EXPECT_NEAR(grip.Position().x, x, 0.1f);
    }
}

// At both ends of the arm's travel the mast is drawn from inside the carriage down into the
// grip's mount, and never above the beam's top rail.
TEST_F(LoaderTest, TheMastStaysJoinedToTheCarriageAndBelowTheRail) {
    // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion can be used only in a
    // function that returns void and this lambda returns the bounds.
    const auto bounds = [](const char* path, const LoadingWorld& world) {
        Engine::Vector2 min, max;
        EXPECT_TRUE(
            world.World.FindObject(path)->GetComponent<Engine::SpriteRenderer>()->Bounds(min, max));
        return std::pair{min, max};
    };
    // Negative input raises the arm; 4 seconds in each direction bring it to the end of its
    // travel.
    for (const float direction : {-1.0f, 1.0f}) {
        SCOPED_TRACE(direction < 0 ? "raised" : "lowered");
        crane->Vertical(direction);
        w.Run(4.0);
        crane->Vertical(0);
        w.Frame();
        const auto [mastMin, mastMax] = bounds("Crane/Carriage/Arm/Mast", w);
        const auto [carriageMin, carriageMax] = bounds("Crane/Carriage", w);
        const auto [gripMin, gripMax] = bounds("Crane/Carriage/Arm/Grip", w);
        const auto [beamMin, beamMax] = bounds("Crane/Beam", w);
        // The mast has to overlap its neighbours by at least 0.05, at the top with the carriage
        // and at the bottom with the grip, so that no gap shows. The opposite limits keep it from
        // sticking out beyond them.
        EXPECT_GT(mastMax.y, carriageMin.y + 0.05f);
        EXPECT_LT(mastMax.y, carriageMax.y);
        EXPECT_LT(mastMax.y, beamMax.y);
        EXPECT_LT(mastMin.y, gripMax.y - 0.05f);
        EXPECT_GT(mastMin.y, gripMin.y);
    }
}

// Covers both ways a hold can end. The first button is pressed and let go through the UI's pointer
// input, the second is pressed directly on its component and then hidden.
TEST_F(LoaderTest, HoldButtonsDriveTheirControlUntilLetGoOrHidden) {
    // A finger on the left arrow (70, 70 from the lower left corner of the screen).
    w.Ui->PointerDown(1, {70.0f, 70.0f});
    EXPECT_FLOAT_EQ(crane->HorizontalSlider->GetMotor().MotorSpeed, 1.6f);
    EXPECT_TRUE(w.World.FindObject("Canvas/Left")->GetComponent<Engine::Button>()->IsPressed());
    w.Ui->PointerUp(1, {70.0f, 70.0f});
    EXPECT_FLOAT_EQ(crane->HorizontalSlider->GetMotor().MotorSpeed, 0.0f);

    auto& down = *w.World.FindObject("Canvas/Down")->GetComponent<LoaderButton>();
    down.OnPointerDown({});
    EXPECT_FLOAT_EQ(crane->VerticalSlider->GetMotor().MotorSpeed, 1.2f);
    // A hidden button gets no pointer release here, so being deactivated has to stop the motor and
    // the sound by itself.
    down.Object().SetActive(false);
    EXPECT_FLOAT_EQ(crane->VerticalSlider->GetMotor().MotorSpeed, 0.0f);
    EXPECT_FALSE(crane->VerticalSound->IsPlaying());
}

TEST_F(LoaderTest, TheMapButtonClicksAndLeadsToTheMap) {
    // Called for what it sets up: SoundManager::Instance, used on the next line, and its list of
    // sounds, whose first entry is the click.
    Engine::AudioSource& refusal = w.AddSoundManager();
    (void)refusal;
    Engine::AudioSource& click = *SoundManager::Instance->SoundList[0];
    w.World.FindObject("Canvas/Map")->GetComponent<Engine::Button>()->OnClick().Invoke();
    EXPECT_TRUE(click.IsPlaying());
    // The click updates GameData at once, while the active scene is looked at after one more
    // frame.
    EXPECT_EQ(GameData::SceneIndex, 1);
    EXPECT_EQ(GameData::PresceneIndex, 3);
    w.Frame();
    EXPECT_EQ(w.World.Scenes().ActiveScene().BuildIndex(), 3);
}

// An import visit at the headquarters, with pieces put on the conveyor by hand.
class ConveyorTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Park();
        w.Load(3, 1);
        w.Visit(4);
    }
    Engine::GameObject& OnConveyor(const std::string& templateName, float x) {
        return w.World.Instantiate(templateName, nullptr, {x, -0.3f, 0.0f});
    }
    LoadingWorld w;
};

// On an import visit the area is a strip 0.2 wide instead of the space for a row. Its offset is
// again half its size, so its lower left corner lies on the manager's origin. The negative belt
// speed means towards smaller x.
TEST_F(ConveyorTest, TheStripIsNarrowAndTheBeltRunsLeft) {
    LoaderManager& manager = w.Find<LoaderManager>();
    auto& strip = *manager.GetComponent<Engine::BoxCollider2D>();
    EXPECT_FLOAT_EQ(strip.Size().x, 0.2f);
    EXPECT_FLOAT_EQ(strip.Size().y, 0.9f);
    EXPECT_FLOAT_EQ(strip.Offset().x, 0.1f);
    EXPECT_FLOAT_EQ(strip.Offset().y, 0.45f);
    EXPECT_FLOAT_EQ(manager.Surface->Speed(), -1.4f);
    EXPECT_FLOAT_EQ(manager.Surface->ForceScale(), 0.1f);
    EXPECT_TRUE(w.Pieces().empty());  // nothing is laid out
}

// Three objects ride the belt to the left: a piece in front, a plain crate without a Cargo
// component behind it, and the stone last. The strip must take the two pieces and let the crate
// by.
TEST_F(ConveyorTest, PiecesRunIntoTheStripAndAreDeliveredOnceOthersPass) {
    GameData::NodeIndex = 3;  // the piece's origin
    Engine::GameObject& piece = OnConveyor("cargo/Stone", -10.0f);
    w.World.Assets().AddTemplate("test/Crate", nlohmann::json::parse(R"({"name": "Crate",
      "layer": 9, "components": [{"type": "Rigidbody2D", "fields": {"Mass": 0.4}},
                                 {"type": "BoxCollider2D", "fields": {"Size": [0.5, 0.4]}}]})"));
    Engine::GameObject& crate = OnConveyor("test/Crate", -10.7f);
    // Two colliders side by side on one body touch the strip one after the other, yet the piece
    // may be delivered only once.
    w.World.Assets().AddTemplate("test/TwoPart", nlohmann::json::parse(R"({"name": "TwoPart",
      "layer": 9, "components": [{"type": "Rigidbody2D", "fields": {"Mass": 0.5}},
        {"type": "BoxCollider2D", "fields": {"Size": [0.3, 0.4], "Offset": [-0.15, 0]}},
        {"type": "BoxCollider2D", "fields": {"Size": [0.3, 0.4], "Offset": [0.15, 0]}},
        {"type": "Cargo"}]})"));
    // A piece takes its origin from NodeIndex while it is instantiated: the stone keeps 3 although
    // the value changes to 5 and then 0 before a frame runs.
    GameData::NodeIndex = 5;
    OnConveyor("test/TwoPart", -11.4f);
    GameData::NodeIndex = 0;
    // The handle turns false once the object is destroyed, so delivery can be checked without
    // touching the piece itself.
    Engine::Handle<Engine::GameObject> stone(&piece);
    w.Run(6.0);
    EXPECT_FALSE(stone);
    // In order of arrival: the piece from node 5 started further left, at -11.4, and reaches the
    // strip before the stone from -10.
    EXPECT_EQ(GameData::Cargos, (std::vector<int>{5, 3}));
    EXPECT_TRUE(crate.ActiveInHierarchy());
    EXPECT_LT(crate.Position().x, -12.9f);  // carried past the strip
}

// The colour at a world point, for the loading scene's camera (centred on (-5.5, 2.6),
// 12.8 units high).
// What the loading scene's camera shows: its centre and half-height.
struct View {
    float X = 0, Y = 0, Size = 1;
};
View ViewOf(const Testing::LoadingWorld& w) {
    const auto& camera = w.Find<Engine::Camera>();
    return {camera.Object().Position().x, camera.Object().Position().y, camera.Size};
}

// Maps a world point to a pixel, turning y over because image rows count downwards. In a 1280 x
// 720 shot with Size 6.4 centred on (-5.5, 2.6), the scale is 56.25 and the point (-5.5, 8.7)
// lands on column 640, row 360 - 343.1, cut to 16.
SDL_Color ScenePixel(SDL_Surface* s, const View& view, float x, float y) {
    const float scale = static_cast<float>(s->h) / (2.0f * view.Size);
    const int px = static_cast<int>(static_cast<float>(s->w) / 2.0f + (x - view.X) * scale);
    const int py = static_cast<int>(static_cast<float>(s->h) / 2.0f - (y - view.Y) * scale);
    SDL_Color c{};
    // A point outside the shot gives all zeros. The colours expected in these tests have at least
    // one channel of 40 or more, so such a point fails its check instead of passing.
    if (px < 0 || py < 0 || px >= s->w || py >= s->h)
        return c;  // off the screen
    // The pitch is in bytes, so the row is found first and then indexed as 32-bit pixels; the
    // image must have four bytes per pixel.
    const auto* row = static_cast<const Uint8*>(s->pixels) + py * s->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[px], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Each channel may differ by up to 39, which leaves room for shading and smoothed edges. Alpha is
// not compared.
bool Near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

TEST(LoadingSceneShots, BothVisitsLookFinished) {
    const std::filesystem::path folder =
        std::filesystem::path(GRAVLEN_BINARY_DIR) / "loading-shots";
    std::filesystem::create_directories(folder);
    {
        LoadingWorld w(true);
        w.StartExport(1, 10);
        w.Find<Loader>().AutoLoader();
        // The same 40 seconds as in the demo test, after which three sacks are on the bed and two
        // are still on the dock; both places are sampled below.
        w.Run(40.0);
        const auto file = (folder / "export.png").string();
        ASSERT_TRUE(w.Render->SaveScreenshotNow(file));
        Engine::SurfacePtr shot(IMG_Load(file.c_str()));
        ASSERT_NE(shot, nullptr);
        SDL_Surface* s = shot.get();
        const View view = ViewOf(w);
        EXPECT_TRUE(Near(ScenePixel(s, view, -5.5f, 9.0f - 0.3f), 95, 184, 245)) << "sky";
        EXPECT_TRUE(Near(ScenePixel(s, view, -9.0f, 5.25f), 214, 158, 46)) << "crane beam";
        EXPECT_TRUE(Near(ScenePixel(s, view, -0.6f, 5.0f), 221, 107, 32))
            << "carriage over the truck";
        EXPECT_TRUE(Near(ScenePixel(s, view, -10.5f, -0.9f), 113, 128, 150)) << "dock";
        EXPECT_TRUE(Near(ScenePixel(s, view, -10.35f, -0.5f), 233, 216, 166))
            << "sacks left on the dock";
        EXPECT_TRUE(Near(ScenePixel(s, view, -0.75f, 0.18f), 233, 216, 166)) << "sacks on the bed";
        EXPECT_TRUE(Near(ScenePixel(s, view, 0.0f, -0.1f), 217, 71, 43)) << "the truck";
        EXPECT_TRUE(Near(ScenePixel(s, view, -5.5f, -3.0f), 141, 138, 128)) << "yard ground";
    }
    {
        LoadingWorld w(true);
        // Chosen before the visit is set up; this track type is the one with the snowy yard
        // checked below.
        GameData::TrackIndex = 2;
        w.Park();
        w.Load(3, 1);
        w.Visit(4);
        Engine::GameObject& crate =
            w.World.Instantiate("cargo/Bread", nullptr, {-10.0f, -0.3f, 0.0f});
        w.Run(0.5);
        const Engine::Vector3 at = crate.Position();
        // Shows that the belt has moved the crate from -10, while it is still on the belt to be
        // photographed. Its position is also where the colour is sampled, so it is read after the
        // last frame has run.
        ASSERT_LT(at.x, -10.05f);  // on its way to the strip
        const auto file = (folder / "import.png").string();
        ASSERT_TRUE(w.Render->SaveScreenshotNow(file));
        Engine::SurfacePtr shot(IMG_Load(file.c_str()));
        ASSERT_NE(shot, nullptr);
        SDL_Surface* s = shot.get();
        const View view = ViewOf(w);
        EXPECT_TRUE(Near(ScenePixel(s, view, -5.5f, -3.0f), 247, 250, 252)) << "snowy yard";
        EXPECT_TRUE(Near(ScenePixel(s, view, at.x, at.y - 0.09f), 183, 121, 31))
            << "bread crate on the belt";
    }
}

// The crane's grip and arm are drawn in front of the pieces they reach (cargo is drawn above
// the vehicles), so the player sees what the claw is on.
TEST(LoadingSceneShots, TheGripAndArmAreDrawnInFrontOfThePiecesTheyReach) {
    const std::filesystem::path folder =
        std::filesystem::path(GRAVLEN_BINARY_DIR) / "loading-shots";
    std::filesystem::create_directories(folder);
    LoadingWorld w(true);
    // No stock, so the only pieces in the picture are the two sacks placed below.
    w.StartExport(1, 0);
    w.Run(0.5);
    Engine::GameObject& grip = *w.World.FindObject("Crane/Carriage/Arm/Grip");
    Engine::GameObject& mast = *w.World.FindObject("Crane/Carriage/Arm/Mast");
    const Engine::Vector3 claw = grip.Position();
    const Engine::Vector3 arm = mast.Position();
    // Sacks hung where the claw's bar and the mast are, held there for the picture.
    for (const Engine::Vector3 at :
         {Engine::Vector3{claw.x, claw.y + 0.04f, 0.0f}, Engine::Vector3{arm.x, arm.y, 0.0f}}) {
        Engine::GameObject& sack = w.World.Instantiate("cargo/Grain", nullptr, at);
        // Static, so that a sack neither falls nor gives way to the crane parts it overlaps.
        sack.GetComponent<Engine::Rigidbody2D>()->SetType(Engine::BodyType::Static);
    }
    w.Run(0.1);
    const auto file = (folder / "grip-in-front.png").string();
    ASSERT_TRUE(w.Render->SaveScreenshotNow(file));
    Engine::SurfacePtr shot(IMG_Load(file.c_str()));
    ASSERT_NE(shot, nullptr);
    const View view = ViewOf(w);
    // A sack drawn in front would fail this: its colour (233, 216, 166) differs from the bar's by
    // 88 in blue. Against the mast's colour it differs by 73 in red.
    EXPECT_TRUE(Near(ScenePixel(shot.get(), view, claw.x - 0.15f, claw.y + 0.04f), 242, 193, 78))
        << "the claw's bar over the sack";
    EXPECT_TRUE(Near(ScenePixel(shot.get(), view, arm.x, arm.y), 160, 174, 192))
        << "the mast over the sack";
}

// From a 4:3 tablet to a 21:9 phone the whole yard shows: the warehouse door, both posts of
// the crane, the stones on the dock, the truck's cab, and the yard to every corner.
TEST(LoadingSceneShots, TheYardFillsTabletsAndWidePhones) {
    const std::filesystem::path folder =
        std::filesystem::path(GRAVLEN_BINARY_DIR) / "loading-shots";
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        int width, height;
    } screens[] = {{"tablet", 2048, 1536}, {"wide", 2520, 1080}, {"hd", 1280, 720}};
    for (const auto& screen : screens) {
        LoadingWorld w(true, screen.width, screen.height);
        // Node 3 supplies the stones that are looked for on the dock.
        w.StartExport(3, 10);
        w.Run(1.0);
        const auto file = (folder / (std::string(screen.name) + ".png")).string();
        ASSERT_TRUE(w.Render->SaveScreenshotNow(file));
        Engine::SurfacePtr shot(IMG_Load(file.c_str()));
        ASSERT_NE(shot, nullptr);
        SDL_Surface* s = shot.get();
        // Read anew for each screen, so the sampled points follow whatever centre and Size the
        // camera has at that shape.
        const View view = ViewOf(w);
        EXPECT_TRUE(Near(ScenePixel(s, view, -16.9f, 0.75f), 74, 85, 104))
            << screen.name << " warehouse door";
        EXPECT_TRUE(Near(ScenePixel(s, view, -14.14f, 2.2f), 242, 193, 78))
            << screen.name << " left post";
        EXPECT_TRUE(Near(ScenePixel(s, view, 2.66f, 2.2f), 242, 193, 78))
            << screen.name << " right post";
        EXPECT_TRUE(Near(ScenePixel(s, view, -12.9f, -0.9f), 113, 128, 150))
            << screen.name << " dock";
        EXPECT_TRUE(Near(ScenePixel(s, view, -12.6f, -0.45f), 160, 174, 192))
            << screen.name << " stone";
        EXPECT_TRUE(Near(ScenePixel(s, view, 0.8f, 0.3f), 217, 71, 43)) << screen.name << " cab";
        // The yard reaches every corner, the sky above and the ground below.
        const float halfWidth = view.Size * static_cast<float>(s->w) / static_cast<float>(s->h);
        for (const float side : {-1.0f, 1.0f}) {
            // Slightly inside the edge, because a point exactly on the right border maps to column
            // s->w, which is already outside the image.
            const float x = view.X + side * (halfWidth - 0.05f);
            EXPECT_TRUE(Near(ScenePixel(s, view, x, view.Y - view.Size + 0.05f), 141, 138, 128))
                << screen.name << " ground at " << side;
            EXPECT_TRUE(Near(ScenePixel(s, view, x, view.Y + view.Size - 0.05f), 95, 184, 245))
                << screen.name << " sky at " << side;
        }
    }
}

}  // namespace
}  // namespace Gravlen
