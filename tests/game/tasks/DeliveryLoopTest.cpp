#include <gtest/gtest.h>

#include "game/src/drive/TruckControl.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/map/NodeManager.h"
#include "game/src/state/GameData.h"
#include "game/src/story/Story.h"
#include "game/src/tasks/TaskManager.h"
#include "game/testsupport/HeadlessTrip.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

const std::string Dash = "TruckManager/ControllerlPack/Canvas/Dash/";
const std::string Map = "Canvas/DragArea/Map/";

// A trip of a new game from the garage: the map's route to the farm, the drive there, and
// the farm's panel leading into the export visit.
class DeliveryLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Trip = std::make_unique<HeadlessTrip>(GRAVLEN_ASSETS_DIR, false);
        LoadContent(Trip->World().Assets(), 0, GameData::ContentList);
        GameData::SetValue(GameData::SecureKey, 1000);
        GameData::TutorialIndex(1);
        for (int producer = 1; producer <= 5; ++producer)
            GameData::SetExportCount(producer, 10);  // a new game's stocks
        GameData::TruckIndex = 0;
        GameData::TrailerIndex = 0;
    }
    void TearDown() override { Trip.reset(); }
    std::string Scene() const { return Trip->World().Scenes().ActiveScene().Name(); }
    // The opening story's pages on a first visit: the player skips them.
    void SkipStory() {
        if (Story* story = Trip->World().FindFirstObjectByType<Story>()) {
            story->Skip();
            Trip->Run(0.1);
        }
    }
    // Plans the route to a node on the map and starts it.
    void RouteTo(int node) {
        ASSERT_EQ(Scene(), "MapScene");
        SkipStory();
        ASSERT_TRUE(Trip->Tap(Map + "Node" + std::to_string(node)));
        ASSERT_EQ(NodeManager::TargetIndex, node);
        ASSERT_TRUE(Trip->Tap("Canvas/Route"));
        ASSERT_TRUE(Trip->Tap("Canvas/Start"));
        Trip->Run(0.2);
    }
    // Drives every leg of the route, crossing by boat between legs, until the map.
    void Drive() {
        for (int leg = 0; leg < 4 && Scene() != "MapScene"; ++leg) {
            ASSERT_TRUE(Testing::RunUntil(
                *Trip, [&] { return Scene() == "DriveScene"; }, 5.0))
                << Scene();
            Trip->Run(0.2);
            SkipStory();
            if (!GameData::GetObject<TruckControl>()->IsEngine) {
                ASSERT_TRUE(Trip->Tap(Dash + "Engine"));
            }
            ASSERT_TRUE(Trip->Press(Dash + "Gas"));
            ASSERT_TRUE(Testing::RunUntil(
                *Trip, [&] { return GameData::SceneIndex != 2; }, 200.0));
            Trip->Release(Dash + "Gas");
            Trip->Run(0.2);
        }
        ASSERT_EQ(Scene(), "MapScene");
    }

    Testing::FreshGameState State;
    std::unique_ptr<HeadlessTrip> Trip;
};

TEST_F(DeliveryLoop, FromTheGarageByTheMapToTheFarmsExportVisit) {
    GameData::LoadScene(1, 0);
    Trip->Run(0.2);
    GameData::LoadScene(2, 1);  // the garage's choice
    Trip->Run(0.3);
    RouteTo(1);
    EXPECT_EQ(GameData::Nodes, (std::vector<int>{0, 1}));
    Drive();
    EXPECT_EQ(GameData::NodeIndex, 1);

    // The farm's panel: its product is in stock and the truck stands there.
    ASSERT_TRUE(Trip->Tap(Map + "Node1"));
    ASSERT_TRUE(Trip->Tap("Canvas/Tasks/TaskPanel/Content/Product"));
    Trip->Run(0.3);
    ASSERT_EQ(Scene(), "LoadingScene");
    EXPECT_EQ(GameData::SceneIndex, 3);
}

}  // namespace
}  // namespace Gravlen
