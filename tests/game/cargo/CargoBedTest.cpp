/*
 * Follows cargo pieces on the truck's and the trailer's bed from scene to scene: counted aboard,
 * returned to stock, released into a drive, lost or delivered. SetUp lays out five pieces from a
 * stock of 10, the fixture's Load puts some on a bed, and w.Load then changes the scene. A piece
 * belongs to a bed when its CargoStatus equals the bed's PlatformIndex. The outcome is read from
 * GameData: CargoCount for pieces aboard, GetExportCount(1) for the stock and Cargos for
 * deliveries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/src/cargo/Cargo.h"
#include "game/src/cargo/CargoPlatform.h"
#include "game/src/cargo/Loader.h"
#include "platform/Log.h"
#include "tests/game/cargo/LoadingWorld.h"

namespace Gravlen {
namespace {

using Testing::LoadingWorld;

// The truck's bed and the trailer's, in that order.
std::vector<CargoPlatform*> Beds(const LoadingWorld& w) {
    // A bed that isn't found leaves a null in its place, so the order holds and SetUp can check
    // each one.
    std::vector<CargoPlatform*> beds;
    for (const char* path : {"Truck0/Bed", "Trailer1/Bed"}) {
        Engine::GameObject* bed = w.Pack->Find(path);
        beds.push_back(bed ? bed->GetComponent<CargoPlatform>() : nullptr);
    }
    return beds;
}

class CargoBedTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.StartExport(1, 10);
        pieces = w.Pieces();
        ASSERT_EQ(pieces.size(), 5u);  // a row of sacks from the stock of 10
        ASSERT_EQ(GameData::GetExportCount(1), 5);
        beds = Beds(w);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // beds without checking them.
        ASSERT_NE(beds[0], nullptr);
        ASSERT_NE(beds[1], nullptr);
    }
    // Puts pieces on a bed, unlike w.Load, which changes the scene. They are spaced 0.6 apart,
    // starting at -0.6. A second call needs a `first` past the pieces already placed, and first +
    // count must stay within the five laid out. The second of simulation lets them settle.
    void Load(int count, CargoPlatform& bed, std::size_t first = 0) {
        for (int i = 0; i < count; ++i)
            LoadingWorld::PutOn(*pieces[first + static_cast<std::size_t>(i)], bed.Object(),
                                -0.6f + 0.6f * static_cast<float>(i));
        w.Run(1.0);
    }
    int Carried(const CargoPlatform& bed) const {
        int n = 0;
        for (const Cargo* piece : w.Pieces())
            n += piece->CargoStatus == bed.PlatformIndex ? 1 : 0;
        return n;
    }

    LoadingWorld w;
    // These pointers are taken during the first visit. Pieces left off the beds are gone after the
    // scene changes, so tests call w.Pieces() again from then on.
    std::vector<Cargo*> pieces;
    std::vector<CargoPlatform*> beds;
};

TEST_F(CargoBedTest, LeavingAnExportVisitTakesTheBedsLoadAndReturnsTheRestToStock) {
    Load(3, *beds[0]);
    Platform::LogCapture log;
    w.Load(3, 1);
    // Of the five laid out, three stay aboard and two go back, which makes the stock 5 + 2 = 7,
    // with one log line for each piece returned.
    EXPECT_EQ(GameData::CargoCount, 3);
    EXPECT_EQ(GameData::GetExportCount(1), 7);
    const auto lines = log.Texts(Platform::LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Cargo] export: 1"), 2);
    // Aboard the hidden truck, each piece under the truck's body with the bed's code.
    const auto aboard = w.Pieces();
    ASSERT_EQ(aboard.size(), 3u);
    for (const Cargo* piece : aboard) {
        EXPECT_EQ(piece->Object().Parent(), beds[0]->Object().Parent()) << piece->Object().Path();
        EXPECT_EQ(piece->CargoStatus, beds[0]->PlatformIndex);
        EXPECT_EQ(piece->CargoIndex, 1);
        EXPECT_FALSE(piece->Object().ActiveInHierarchy());
    }
}

TEST_F(CargoBedTest, APieceInTheGripStaysBehindAndReturnsToStock) {
    Load(2, *beds[0]);
    pieces[0]->CargoStatus = Cargo::HeldStatus;  // the grip holds it over the bed
    w.Load(3, 1);
    // The held status outweighs where the piece lies: of the two on the bed only one counts as
    // aboard, and the held one goes back with the three never loaded.
    EXPECT_EQ(GameData::CargoCount, 1);
    EXPECT_EQ(GameData::GetExportCount(1), 5 + 4);
}

TEST_F(CargoBedTest, TwoBedsCountTheirOwnAndTheNextShownSceneSetsThemFree) {
    Load(2, *beds[0]);
    Load(1, *beds[1], 2);
    w.Load(3, 1);
    EXPECT_EQ(GameData::CargoCount, 3);
    EXPECT_EQ(Carried(*beds[0]), 2);
    EXPECT_EQ(Carried(*beds[1]), 1);

    w.Load(5, 2);  // a drive: the truck is shown, the pieces are let go into the scene
    // The count covers pieces stowed on the hidden truck, so it returns to 0 once they are
    // released into the scene.
    EXPECT_EQ(GameData::CargoCount, 0);
    for (const Cargo* piece : w.Pieces()) {
        EXPECT_EQ(piece->Object().Parent(), nullptr);
        EXPECT_EQ(&piece->Object().GetScene(), &w.World.Scenes().ActiveScene());
        EXPECT_NE(piece->CargoStatus, Cargo::FreeStatus);  // they keep their bed's code
    }
    EXPECT_TRUE(beds[0]->CargoList.empty());
    EXPECT_FALSE(beds[0]->IsSceneLoaded);
    EXPECT_TRUE(beds[0]->IsCallback);
}

TEST_F(CargoBedTest, ACarriedPieceThatLeavesTheBedWhileDrivingIsLostEachTimeWithTheRefusal) {
    Engine::AudioSource& refusal = w.AddSoundManager();
    Load(1, *beds[0]);
    // The piece is first stowed by leaving the visit and then released by the drive; only after
    // both is it a carried piece that can be lost.
    w.Load(3, 1);
    w.Load(5, 2);
    Cargo& piece = *w.Pieces().at(0);
    auto* sprite = piece.GetComponent<Engine::SpriteRenderer>();
    const int order = sprite->SortingOrder;
    ASSERT_FALSE(refusal.IsPlaying());

    auto& body = *piece.GetComponent<Engine::Rigidbody2D>();
    body.SetType(Engine::BodyType::Kinematic);  // it stays where it is put
    const Engine::Vector3 home = piece.Object().Position();
    piece.Object().SetPosition({home.x, home.y + 5.0f, 0.0f});
    w.Frame();
    w.Frame();
    EXPECT_TRUE(refusal.IsPlaying());
    // A lost piece changes layer and is drawn one step further back, but it keeps the bed's code.
    EXPECT_EQ(piece.Object().Layer(), Cargo::LostLayer);
    EXPECT_EQ(sprite->SortingOrder, order - 1);
    EXPECT_EQ(piece.CargoStatus, beds[0]->PlatformIndex);  // lost, still counted as the bed's

    // Back on the layer the bed sees, and off again: lost and heard again.
    refusal.Stop();
    // The refusal was stopped first, so the last check can pass only if the second loss plays it
    // again. The layer is set by hand because the loss had moved the piece to LostLayer.
    piece.Object().SetLayer(9);
    piece.Object().SetPosition(home);
    w.Frame();
    w.Frame();
    piece.Object().SetPosition({home.x, home.y + 5.0f, 0.0f});
    w.Frame();
    w.Frame();
    EXPECT_TRUE(refusal.IsPlaying());
}

TEST_F(CargoBedTest, PiecesLeavingTheBedInTheLoadingSceneAreNotLost) {
    Engine::AudioSource& refusal = w.AddSoundManager();
    Load(1, *beds[0]);
    w.Load(3, 1);
    w.Visit(3);
    Cargo& piece = *w.Pieces().back();
    piece.Object().SetPosition({-6.0f, 0.0f, 0.0f});
    // Taking pieces off a bed is ordinary work during a visit, so there is no refusal and the
    // piece keeps its layer.
    w.Run(0.5);
    EXPECT_FALSE(refusal.IsPlaying());
    EXPECT_EQ(piece.Object().Layer(), 9);
}

TEST_F(CargoBedTest, AnImportVisitDeliversWhatIsLeftInTheSceneAndKeepsWhatIsOnTheBed) {
    Load(3, *beds[0]);
    w.Load(3, 1);
    GameData::NodeIndex = 0;  // to the headquarters
    w.Visit(4);
    ASSERT_EQ(GameData::CargoCount, 0);
    // One piece down on the ground next to the truck, two still on the bed.
    std::vector<Cargo*> carried = w.Pieces();
    ASSERT_EQ(carried.size(), 3u);
    carried[0]->Object().SetPosition({-7.0f, -0.7f, 0.0f});
    w.Run(1.0);
    Platform::LogCapture log;
    w.Load(3, 1);
    // The piece on the ground is delivered as one entry of its kind, 1, and the two on the bed
    // stay aboard. The stock keeps the 7 it had after the export visit, because a delivered piece
    // doesn't go back into it.
    EXPECT_EQ(GameData::Cargos, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains("[Cargo] import: 1"));
    EXPECT_EQ(GameData::CargoCount, 2);
    EXPECT_EQ(GameData::GetExportCount(1), 5 + 2);
}

TEST_F(CargoBedTest, GoingToTheGarageWithPiecesAboardChangesNoStock) {
    Load(3, *beds[0]);
    w.Load(3, 1);
    w.Load(1, 0);
    // Stowed pieces are children of the truck's body, so destroying the pack takes them with it.
    // That must count neither as a return, which would raise the stock above 7, nor as a delivery.
    w.World.Destroy(*w.Pack);  // the trip ends with the truck
    w.Frame();
    EXPECT_TRUE(w.Pieces().empty());
    EXPECT_EQ(GameData::GetExportCount(1), 7);
    EXPECT_TRUE(GameData::Cargos.empty());
    EXPECT_EQ(GameData::CargoCount, 0);
}

TEST_F(CargoBedTest, QuittingReturnsNothingToStock) {
    // During the visit: the laid-out pieces' stock was taken when they were laid out.
    w.World.ApplicationQuit();
    // Quitting isn't leaving the visit: returning the five pieces would bring the stock back to
    // 10.
    EXPECT_EQ(GameData::GetExportCount(1), 5);
}

TEST_F(CargoBedTest, QuittingOnTheMapWithPiecesAboardReturnsNothingToStock) {
    Load(2, *beds[0]);
    w.Load(3, 1);  // the two aboard, three back: the stock is 8, the last visit an export
    ASSERT_EQ(GameData::GetExportCount(1), 8);
    w.World.ApplicationQuit();
    // Returning the two aboard would make 10, and treating them as delivered would fill Cargos.
    EXPECT_EQ(GameData::GetExportCount(1), 8);
    EXPECT_TRUE(GameData::Cargos.empty());
}

// A piece of two colliders, one on a child with a sprite of its own.
nlohmann::json TwoPartPiece() {
    // The two boxes are 0.3 wide and centred at -0.15 and 0.15, so they meet in the middle and
    // span 0.6. Only the root has a body and a Cargo. The sorting orders differ, 13 and 5, so the
    // child's own shift can be checked.
    return nlohmann::json::parse(R"({
      "name": "TwoPart", "layer": 9,
      "components": [
        {"type": "Rigidbody2D", "fields": {"Mass": 0.5}},
        {"type": "BoxCollider2D", "fields": {"Size": [0.3, 0.4], "Offset": [-0.15, 0]}},
        {"type": "Cargo"},
        {"type": "SpriteRenderer", "fields": {"SortingOrder": 13}}],
      "children": [{"name": "Half", "layer": 9, "components": [
        {"type": "BoxCollider2D", "fields": {"Size": [0.3, 0.4], "Offset": [0.15, 0]}},
        {"type": "SpriteRenderer", "fields": {"SortingOrder": 5}}]}]})");
}

TEST_F(CargoBedTest, APieceOfTwoCollidersCountsOnceAndIsLostWholeWhenItsLastOneLeaves) {
    Engine::AudioSource& refusal = w.AddSoundManager();
    w.World.Assets().AddTemplate("test/TwoPart", TwoPartPiece());
    Engine::GameObject& bed = beds[0]->Object();
    // This reference outlives both scene loads only because the piece lies on the bed and is
    // carried along.
    Engine::GameObject& part =
        w.World.Instantiate("test/TwoPart", nullptr, {bed.Position().x, bed.Position().y, 0});
    w.Run(1.0);
    w.Load(3, 1);
    EXPECT_EQ(GameData::CargoCount, 1);
    w.Load(5, 2);
    auto& piece = *part.GetComponent<Cargo>();
    part.GetComponent<Engine::Rigidbody2D>()->SetType(Engine::BodyType::Kinematic);
    // Half out: still aboard.
    part.SetPosition({bed.Position().x + 1.05f, bed.Position().y, 0});
    // The piece now spans 0.75 to 1.35 from the bed's origin: one box is off the bed while the
    // other still touches it.
    w.Frame();
    w.Frame();
    EXPECT_FALSE(refusal.IsPlaying());
    part.SetPosition({bed.Position().x + 4.0f, bed.Position().y, 0});
    w.Frame();
    w.Frame();
    EXPECT_TRUE(refusal.IsPlaying());
    EXPECT_EQ(part.Layer(), Cargo::LostLayer);
    // The loss reaches the child too: it takes the same layer, and its own sorting order drops
    // from 5 to 4.
    EXPECT_EQ(part.Find("Half")->Layer(), Cargo::LostLayer);
    EXPECT_EQ(part.Find("Half")->GetComponent<Engine::SpriteRenderer>()->SortingOrder, 4);
    EXPECT_EQ(piece.CargoIndex, 1);
}

}  // namespace
}  // namespace Gravlen
