/*
 * Drives the map through MapFixture on a small five-node graph and checks where the truck goes,
 * what the map shows and when ads are asked for. The route tests open the map, pick a target and
 * plan, then read the result from the manager, the buttons and the static GameData. Ads come from
 * a fake that holds the reward back until a test calls Watch, so the time between showing an ad
 * and earning its reward can be examined. The MapGraph tests need no map object: they parse text
 * directly and check the faults reported and the shipped graph.
 */
#include "game/src/map/NodeManager.h"

#include <gtest/gtest.h>

#include <set>

#include "game/src/map/MapGraph.h"
#include "platform/Log.h"
#include "tests/game/map/MapFixture.h"
#include "tests/support/UiSounds.h"

namespace Gravlen {
namespace {

// A square 0-1-3-2-0 with a tail 3-4: two shortest routes from 0 to 3.
std::string Square(const char* zeroNeighbours) {
    // Node 0's neighbour list is left to the caller, because its order decides between the equal
    // routes 0-1-3 and 0-2-3.
    return std::string(R"({"Nodes": [
      {"Index": 0, "Position": [0, 0], "Track": 0, "Neighbours": )") +
           zeroNeighbours + R"(},
      {"Index": 1, "Position": [300, 400], "Track": 1, "Neighbours": [0, 3]},
      {"Index": 2, "Position": [300, -400], "Track": 2, "Neighbours": [0, 3]},
      {"Index": 3, "Position": [600, 0], "Track": 1, "Neighbours": [1, 2, 4]},
      {"Index": 4, "Position": [900, 0], "Track": 0, "Neighbours": [3]}]})";
}

class NodeManagerTest : public ::testing::Test {
protected:
    // Values the map reads as it opens, such as the current node, have to be set before this call.
    void Open(const char* zeroNeighbours = "[1, 2]", int lines = 3) {
        map = std::make_unique<Testing::MapFixture>(world, Square(zeroNeighbours), 5, lines);
        map->Ads = &ads;
        world.Run(NodeManager::ReadyCheckSeconds);  // the ads given after the first question
    }
    // Selects the target first, since SetRoute plans towards the selected node, and returns a copy
    // of the plan GameData now holds.
    std::vector<int> Route(int target) {
        map->Manager->Node(target);
        map->Manager->SetRoute();
        return GameData::Nodes;
    }

    // Members are destroyed in reverse order, so the fixture goes before the ads and the world it
    // points to.
    Testing::TestWorld world;
    Testing::FakeRewardedAds ads;
    std::unique_ptr<Testing::MapFixture> map;
};

TEST_F(NodeManagerTest, TheMapOpensOnTheCurrentNode) {
    GameData::NodeIndex = 3;
    // A stale target, to show that opening overwrites it with the current node.
    NodeManager::TargetIndex = 0;
    Open();
    EXPECT_EQ(NodeManager::TargetIndex, 3);
    EXPECT_EQ(GameData::TrackIndex, 1);
    EXPECT_EQ(map->LabelOf(3).Picture, map->Orange);
    EXPECT_EQ(map->LabelOf(0).Picture, map->Yellow);
    // The map moves by the opposite of the node's position: node 3 lies at 600, so the map goes to
    // -600 and the node to the centre.
    EXPECT_EQ(map->Manager->Object().LocalPosition(), Engine::Vector3(-600, 0, 0));
    EXPECT_EQ(map->NodeAt(4).Object().LocalPosition(), Engine::Vector3(900, 0, 0));
}

TEST_F(NodeManagerTest, EqualRoutesGoThroughTheEarlierNeighbour) {
    const struct {
        const char* ZeroNeighbours;
        std::vector<int> Route;
        std::vector<int> Tracks;
    } cases[] = {
        {"[1, 2]", {0, 1, 3, 4}, {0, 1, 1, 0}},
        {"[2, 1]", {0, 2, 3, 4}, {0, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        Testing::TestWorld fresh;
        Testing::MapFixture map(fresh, Square(c.ZeroNeighbours), 5, 3);
        map.Manager->Node(4);
        map.Manager->SetRoute();
        EXPECT_EQ(GameData::Nodes, c.Route) << c.ZeroNeighbours;
        // Tracks holds the Track of each node on the route in turn: nodes 0, 1, 3, 4 give 0, 1, 1,
        // 0.
        EXPECT_EQ(GameData::Tracks, c.Tracks) << c.ZeroNeighbours;
        // The steps from node 0 to node 4, three by either route.
        EXPECT_EQ(map.NodeAt(4).WeightAmount, 3);
    }
}

TEST_F(NodeManagerTest, ARouteToANeighbourShowsOneLineFromItsFirstNode) {
    Open();
    EXPECT_EQ(Route(1), (std::vector<int>{0, 1}));
    EXPECT_EQ(map->LinesShown(), (std::vector<bool>{true, false, false}));
    Engine::GameObject& line = map->Line(0);
    EXPECT_EQ(line.LocalPosition(), Engine::Vector3(0, 0, 0));
    // Turned to point from node 1 back to node 0, so its length reaches from 0 to 1.
    EXPECT_NEAR(line.LocalRotation(), -126.87f, 0.01f);
    // Node 1 lies 300 across and 400 up from node 0, so the distance is the root of 90000 +
    // 160000, which is 500.
    EXPECT_EQ(map->Manager->Lines[0]->SizeDelta, Engine::Vector2(500, 20));
    EXPECT_TRUE(map->Start->Interactable);
    EXPECT_TRUE(map->Move->Interactable);
    EXPECT_TRUE(map->Route->Interactable);
}

TEST_F(NodeManagerTest, SelectingTheCurrentNodeLeavesTheRouteButtonUnusable) {
    Open();
    // Node 2 first makes the button usable, so the check further down shows that choosing node 0
    // turns it off again.
    map->Manager->Node(2);
    EXPECT_TRUE(map->Route->Interactable);
    map->Manager->Node(0);
    EXPECT_FALSE(map->Route->Interactable);
    EXPECT_EQ(NodeManager::TargetIndex, 0);
}

TEST_F(NodeManagerTest, ARouteLongerThanTheLinesIsCutAtOneNodeMoreThanLines) {
    // Not a map that passes its check: built here to see the walk's bound.
    Open("[1, 2]", 3);
    // The full route 0, 1, 3, 4 has four nodes; with two lines three are kept, and it is the start
    // that drops out, not the target.
    map->Manager->Lines.resize(2);
    EXPECT_EQ(Route(4), (std::vector<int>{1, 3, 4}));
}

TEST_F(NodeManagerTest, TheQuickMoveButtonShowsWhileARewardedAdIsReady) {
    Open();
    EXPECT_TRUE(map->Move->Object().ActiveSelf());
    ads.Ready = false;
    world.Run(NodeManager::ReadyCheckSeconds);
    EXPECT_FALSE(map->Move->Object().ActiveSelf());
    map->Ads = nullptr;  // no ads service at all
    // Ready is true again, so only the missing service can keep the button hidden.
    ads.Ready = true;
    world.Run(NodeManager::ReadyCheckSeconds);
    EXPECT_FALSE(map->Move->Object().ActiveSelf());
}

TEST_F(NodeManagerTest, ReadinessIsAskedTwiceASecondAndAgainRightAfterAnAd) {
    Open();
    // Opening the map has already asked, so counting starts afresh.
    ads.ReadyQuestions = 0;
    world.Run(60.0);
    // The allowance of 2 covers where in the check interval the minute starts and ends.
    EXPECT_NEAR(ads.ReadyQuestions, 60.0 / NodeManager::ReadyCheckSeconds, 2.0)
        << "a minute on the map asks a bounded number of times, not every frame";

    Route(3);
    map->Manager->ShowRewardedAd();
    ads.Ready = false;
    world.Frame();
    EXPECT_FALSE(map->Move->Object().ActiveSelf()) << "the shown ad is asked about at once";
}

TEST_F(NodeManagerTest, AWatchedQuickMoveTakesTheTruckToTheTarget) {
    Open();
    Route(3);
    map->Manager->QuickMove();
    ASSERT_TRUE(map->Dialog->IsOpen());
    EXPECT_EQ(map->Dialog->Notice->Text(), "...");  // "wd33", not in this table
    map->Dialog->Confirm();
    EXPECT_EQ(ads.Shown, std::vector<std::string>{"quick_move"});
    EXPECT_EQ(GameData::NodeIndex, 0);  // not before the reward
    ads.Watch();
    EXPECT_EQ(GameData::NodeIndex, 3);
    EXPECT_EQ(GameData::GetValue("nd"), 3);
    EXPECT_EQ(GameData::TrackIndex, 1);
    EXPECT_EQ(map->LabelOf(0).Picture, map->Yellow);
    EXPECT_EQ(map->LabelOf(3).Picture, map->Orange);
    EXPECT_EQ(map->LinesShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(map->Manager->Object().LocalPosition(), Engine::Vector3(-600, 0, 0));
    EXPECT_FALSE(map->Start->Interactable);
    EXPECT_FALSE(map->Move->Interactable);
    EXPECT_TRUE(map->Route->Interactable);  // left as it was

    // The route button again: a route of the current node alone.
    map->Manager->SetRoute();
    // Target and current node are both 3 now, so the route has one node and needs no line, yet
    // Start becomes usable.
    EXPECT_EQ(GameData::Nodes, std::vector<int>{3});
    EXPECT_EQ(map->LinesShown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(map->Start->Interactable);
}

TEST_F(NodeManagerTest, AQuickMoveNotWatchedToTheEndLeavesTheTruckWhereItWas) {
    Open();
    Route(3);
    map->Manager->ShowRewardedAd();
    ads.Pending = nullptr;  // closed before the reward
    EXPECT_EQ(GameData::NodeIndex, 0);
    ads.Accepts = false;  // refused outright
    map->Manager->ShowRewardedAd();
    EXPECT_EQ(GameData::NodeIndex, 0);
    // Still the first ad alone: the refused one was not recorded as shown.
    EXPECT_EQ(ads.Shown.size(), 1u);
}

TEST_F(NodeManagerTest, ARewardAfterTheMapIsGoneMovesNothing) {
    Open();
    Route(3);
    map->Manager->ShowRewardedAd();
    // The reward is still pending when the map object goes, so its callback has to cope with a
    // manager that no longer exists.
    world.World.Destroy(map->Manager->Object());
    world.Frame();
    ads.Watch();
    EXPECT_EQ(GameData::NodeIndex, 0);
}

TEST_F(NodeManagerTest, TheGarageAsksFirstOnlyWithCargoAboard) {
    std::vector<int> loads;
    // Records the requested build index instead of loading a scene, so the test stays on the map.
    GameData::SceneLoader = [&](int buildIndex) { loads.push_back(buildIndex); };
    GameData::ContentList["wd14"] = "Cargo will be lost";
    Open();
    GameData::CargoCount = 2;
    map->Manager->Check();
    ASSERT_TRUE(map->Dialog->IsOpen());
    EXPECT_EQ(map->Dialog->Notice->Text(), "Cargo will be lost");
    map->Dialog->Revert();  // stays on the map
    EXPECT_TRUE(loads.empty());
    map->Manager->Check();
    map->Dialog->Confirm();
    EXPECT_EQ(loads, std::vector<int>{1});
    EXPECT_EQ(GameData::SceneIndex, 0);

    GameData::CargoCount = 0;
    map->Manager->Check();  // nothing aboard: at once
    EXPECT_FALSE(map->Dialog->IsOpen());
    EXPECT_EQ(loads, (std::vector<int>{1, 1}));
}

TEST_F(NodeManagerTest, StartingSetsOffOnTheFirstLegOfTheRoute) {
    std::vector<int> loads;
    GameData::SceneLoader = [&](int buildIndex) { loads.push_back(buildIndex); };
    Open();
    Route(3);
    // Set to 4 so that the 0 found below must come from the route: nodes 0, 1, 3 have tracks 0, 1,
    // 1, and the first leg takes the first.
    GameData::TrackIndex = 4;
    map->Manager->Ready();
    EXPECT_EQ(loads, std::vector<int>{5});
    EXPECT_EQ(GameData::SceneIndex, 2);
    EXPECT_EQ(GameData::TrackIndex, 0);
}

TEST_F(NodeManagerTest, NodesShowTheirNamesAndClickTwice) {
    GameData::ContentList["nm2"] = "Sawmill";
    Testing::UiSounds sounds(world);
    Open();
    EXPECT_EQ(map->NodeAt(2).GetComponentInChildren<Engine::TextLabel>()->Text(), "Sawmill");
    ASSERT_EQ(map->NodeAt(2).GetComponent<Engine::Button>()->OnClick().ListenerCount(), 2u);
    sounds.Reset();
    // One click has to reach both listeners: it selects the node and plays the sound.
    map->NodeAt(2).GetComponent<Engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(NodeManager::TargetIndex, 2);
    EXPECT_TRUE(sounds.Played(0));
}

TEST(MapGraph, FaultsNameTheFileAndTheNode) {
    // The expected message is only a beginning, so the wording after a final colon stays free.
    // Neighbours count one way: in the second case node 2 lists 0, but nothing lists 2. The large
    // numbers overflow their fields: 4e9 is above the largest 32-bit int, 2147483647, and 1e39
    // above the largest float, about 3.4e38.
    const struct {
        const char* Json;
        const char* Message;
    } cases[] = {
        {R"({"Nodes": [{"Index": 0, "Position": [0, 0], "Track": 0, "Neighbours": [1]},
                       {"Index": 1, "Position": [0, 0], "Track": 0, "Neighbours": [0, 7]}]})",
         "map.json: node 1: neighbour 7 is not a node"},
        {R"({"Nodes": [{"Index": 0, "Position": [0, 0], "Track": 0, "Neighbours": [1]},
                       {"Index": 1, "Position": [0, 0], "Track": 0, "Neighbours": [0]},
                       {"Index": 2, "Position": [0, 0], "Track": 0, "Neighbours": [0]}]})",
         "map.json: node 0: no route to node 2"},
        {R"({"Nodes": [{"Index": 0, "Position": [0, 0], "Track": 5, "Neighbours": [1]}]})",
         "map.json: node 0: no track type 5"},
        {R"({"Nodes": [{"Index": 1, "Position": [0, 0], "Track": 0, "Neighbours": [1]}]})",
         "map.json: node 0: Index is 1, not its place in the list"},
        {R"({"Nodes": [{"Index": 0, "Position": [0], "Track": 0, "Neighbours": [1]}]})",
         "map.json: node 0: Position must be [x, y]"},
        {R"({"Nodes": [{"Index": 0, "Position": [0, 0], "Track": 0, "Neighbours": [0]}]})",
         "map.json: node 0: lists itself as a neighbour"},
        {R"({"Nodes": [{"Index": 0, "Position": [0, 0], "Track": 0, "Neighbours": [1, 1]},
                       {"Index": 1, "Position": [0, 0], "Track": 0, "Neighbours": [0]}]})",
         "map.json: node 0: neighbour 1 listed twice"},
        {R"({"Nodes": [{"Index": 0, "Position": [0, 0], "Track": 0}]})", "map.json: node 0: "},
        {R"({"Nodes": []})", "map.json: no nodes"},
        {R"({"Nodes": [{"Index": 1e308, "Position": [0, 0], "Track": 0, "Neighbours": [1]}]})",
         "map.json: /Nodes/0/Index: "},
        {R"({"Nodes": [{"Index": 0, "Position": [0, 0], "Track": 1e308, "Neighbours": [1]}]})",
         "map.json: /Nodes/0/Track: "},
        {R"({"Nodes": [{"Index": 0, "Position": [0, 1e39], "Track": 0, "Neighbours": [1]}]})",
         "map.json: /Nodes/0/Position/1: "},
        {R"({"Nodes": [{"Index": 0, "Position": [0, 0], "Track": 0, "Neighbours": [4e9]}]})",
         "map.json: /Nodes/0/Neighbours/0: "},
        {R"({"Nodes": )", "map.json: not JSON"},
    };
    for (const auto& c : cases) {
        try {
            MapGraph::Parse(c.Json, "map.json", 3);
            // Reached only if Parse returned, which means the fault went unnoticed.
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const MapGraphError& error) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(std::string(error.what()).rfind(c.Message, 0), 0u) << error.what();
        }
    }
}

TEST(MapGraph, TheShippedMapIsConnectedAndItsSceneHasLinesEnough) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    const auto text = world.World.Assets().LoadText(MapGraph::DefaultName);
    ASSERT_TRUE(text);
    const MapGraph graph = MapGraph::Parse(text->Text, "map.json", 3);
    ASSERT_EQ(graph.Nodes().size(), 6u);
    // At most three steps between two nodes, so a route on this map shows up to three line pieces.
    EXPECT_EQ(graph.LongestRoute(), 3);
    std::set<int> tracks;  // the routes carry varied terrain
    for (const auto& node : graph.Nodes())
        tracks.insert(node.Track);
    EXPECT_EQ(tracks.size(), 3u);
}

TEST_F(NodeManagerTest, AMapWithTooFewLinesForItsDataSaysSo) {
    Platform::LogCapture log;
    // The longest route is 0-1-3-4 with three steps, so two pieces are one too few.
    Open("[1, 2]", 2);
    EXPECT_EQ(
        log.Texts(Platform::LogLevel::Error),
        std::vector<std::string>{
            "[Map] data/testmap.json: the longest route has 3 steps and the map 2 line pieces"});
}

}  // namespace
}  // namespace Gravlen
