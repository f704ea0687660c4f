#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/src/cargo/Cargo.h"
#include "game/src/cargo/Loader.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/Truck.h"
#include "game/testsupport/HeadlessTrip.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// Holds a crane button for a while, as a finger does.
void Hold(HeadlessTrip& trip, const std::string& button, double seconds) {
    ASSERT_TRUE(trip.Press("Canvas/" + button)) << button;
    trip.Run(seconds);
    ASSERT_TRUE(trip.Release("Canvas/" + button)) << button;
    trip.Frame();
}

std::vector<Cargo*> Pieces(Engine::World& world) {
    std::vector<Cargo*> pieces;
    std::vector<Engine::GameObject*> stack;
    for (const Engine::Scene* scene :
         {&world.Scenes().PersistentScene(), &world.Scenes().ActiveScene()})
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            stack.push_back(&scene->Root(i));
    while (!stack.empty()) {
        Engine::GameObject* object = stack.back();
        stack.pop_back();
        if (auto* piece = object->GetComponent<Cargo>(); piece && !object->IsDestroyRequested())
            pieces.push_back(piece);
        for (std::size_t i = 0; i < object->ChildCount(); ++i)
            stack.push_back(&object->Child(i));
    }
    return pieces;
}

// A trip with the whole game: an export visit at the farm played with the hold buttons, the
// load carried through the map and a drive, then an import visit at the headquarters where
// the crane puts the sacks on the conveyor.
TEST(CargoTripTest, SacksLoadedByHandTravelAndAreDeliveredOnTheConveyor) {
    HeadlessTrip trip(GRAVLEN_ASSETS_DIR, false);
    LoadContent(trip.World().Assets(), 0, GameData::ContentList);
    GameData::TruckIndex = 0;
    GameData::TrailerIndex = 1;
    GameData::TutorialIndex(2);
    GameData::LoadScene(2, 1);  // the garage's choice: the trip begins on the map
    trip.Run(0.3);
    ASSERT_EQ(trip.World().Scenes().ActiveScene().Name(), "MapScene");

    GameData::NodeIndex = 1;
    // Above the production limit, so the farm makes nothing while the trip goes on.
    GameData::SetExportCount(1, 25);
    GameData::LoadScene(6, 3);  // the farm's export button
    trip.Run(1.0);
    ASSERT_EQ(trip.World().Scenes().ActiveScene().Name(), "LoadingScene");
    EXPECT_EQ(GameData::GetExportCount(1), 20);
    Hold(trip, "Left", 4.7);
    Hold(trip, "Down", 1.0);
    ASSERT_TRUE(trip.Tap("Canvas/Fix"));
    Hold(trip, "Up", 2.4);
    Hold(trip, "Right", 6.8);
    Hold(trip, "Down", 1.4);
    ASSERT_TRUE(trip.Tap("Canvas/Fix"));
    trip.Run(1.5);
    ASSERT_TRUE(trip.Tap("Canvas/Map"));
    trip.Run(0.5);
    EXPECT_EQ(GameData::CargoCount, 3);
    EXPECT_EQ(GameData::GetExportCount(1), 22);  // the two left behind went back

    GameData::Nodes = {1, 0};
    GameData::Tracks = {0, 0};
    GameData::TrackIndex = 0;
    GameData::LoadScene(5, 2);  // a drive: the sacks ride along
    trip.Run(3.0);
    EXPECT_EQ(GameData::CargoCount, 0);
    GameData::LoadScene(3, 1);
    trip.Run(0.3);
    EXPECT_EQ(GameData::CargoCount, 3);

    GameData::NodeIndex = 0;
    GameData::LoadScene(6, 4);  // the headquarters' import button
    trip.Run(1.0);
    // Over the bed, down to the sacks, grab, up, over the belt, down, let go.
    Hold(trip, "Right", 2.1);
    Hold(trip, "Down", 0.5);
    ASSERT_TRUE(trip.Tap("Canvas/Fix"));
    Hold(trip, "Up", 1.5);
    Hold(trip, "Left", 5.9);
    Hold(trip, "Down", 1.7);
    ASSERT_TRUE(trip.Tap("Canvas/Fix"));
    trip.Run(0.3);
    trip.Run(6.0);
    EXPECT_EQ(GameData::Cargos, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(Pieces(trip.World()).empty());
}

}  // namespace
}  // namespace Gravlen
