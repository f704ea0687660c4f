/*
 * Guards the single reset of the game's static state. The test gives each static a value other
 * than its starting one, resets once, and then checks them one by one. A static added to the game
 * needs a line in both halves, or a reset that forgets it goes unnoticed.
 */
#include "game/src/state/GameState.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/src/GameComponents.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/economy/EconomicManager.h"
#include "game/src/map/NodeManager.h"
#include "game/src/particles/ParticlesManager.h"
#include "game/src/startup/Bootstrap.h"
#include "game/src/state/GameData.h"
#include "game/src/story/StoryManager.h"
#include "game/src/truck/TruckData.h"
#include "game/src/tutorial/TutorialManager.h"

namespace Gravlen {
namespace {

// Every piece of static state, set through the name the game uses for it, comes back to its
// start value with the one reset.
TEST(GameStateTest, OneResetPutsBackEveryPieceOfState) {
    // Clears what earlier tests in the same process may have left, so the test does not depend on
    // their order.
    ResetGameState();
    Engine::World world;
    Engine::GameObject& holder = world.CreateObject("Singles");
    holder.SetActive(false);  // the components only stand as targets; none awakes
    auto& sound = holder.AddComponent<SoundManager>();
    auto& economy = holder.AddComponent<EconomicManager>();
    auto& particles = holder.AddComponent<ParticlesManager>();
    auto& tutorial = holder.AddComponent<TutorialManager>();
    auto& bootstrap = holder.AddComponent<Bootstrap>();

    // One counter shared by all handlers: if any of them outlives the reset, raising its event
    // below makes this non-zero.
    int raised = 0;
    GameData::ContentList = {{"start", "Start"}};
    GameData::SetValue("mn", 400);
    GameData::SetObject(&sound);
    GameData::Nodes = {0, 1};
    GameData::Tracks = {0, 2};
    GameData::Cargos = {3};
    // The handlers capture a local by reference, so none may remain registered when the test ends.
    GameData::SceneEvent.Add([&] { ++raised; });
    GameData::TutorialEvent.Add([&] { ++raised; });
    GameData::CashEvent.Add([&](int) { ++raised; });
    GameData::CashRefusedEvent.Add([&](int) { ++raised; });
    GameData::TruckInfo = std::make_shared<TruckData>();
    GameData::PlayTime = 12.0f;
    GameData::PresceneIndex = 1;
    GameData::SceneIndex = 2;
    GameData::CurrentLevel = 3;
    GameData::TruckIndex = 1;
    GameData::TrailerIndex = 2;
    GameData::TrackIndex = 1;
    GameData::NodeIndex = 4;
    GameData::CargoCount = 5;
    GameData::TipIndex = 2;
    GameData::TrackLength = 300.0f;
    GameData::SceneLoader = [&](int) { ++raised; };
    // These point at components of the local world, so the reset must also clear them before that
    // world is gone.
    SoundManager::Instance = &sound;
    EconomicManager::Instance = &economy;
    ParticlesManager::Instance = &particles;
    TutorialManager::Instance = &tutorial;
    Bootstrap::Instance = &bootstrap;
    // State kept outside GameData, which the same reset has to reach.
    TruckControl::Distance = 120.0f;
    TruckControl::TotalDistance = 800.0f;
    NodeManager::TargetIndex = 4;
    StoryManager::Step = 2;

    ResetGameState();

    EXPECT_TRUE(GameData::ContentList.empty());
    // Looks for the entry itself, because GetValue reads 0 for an absent key and for a stored zero
    // alike.
    EXPECT_EQ(GameData::DataList.Find("mn"), nullptr);
    EXPECT_TRUE(GameData::ObjectList.empty());
    EXPECT_TRUE(GameData::Nodes.empty());
    EXPECT_TRUE(GameData::Tracks.empty());
    EXPECT_TRUE(GameData::Cargos.empty());
    // Raising is the actual check: a surviving handler would count up, and an emptied event does
    // nothing.
    GameData::SceneEvent.Raise();
    GameData::TutorialEvent.Raise();
    GameData::CashEvent.Raise(1);
    GameData::CashRefusedEvent.Raise(1);
    EXPECT_EQ(raised, 0) << "every handler is gone";
    // Tested for being empty rather than called, since there should be nothing left to call.
    EXPECT_FALSE(GameData::SceneLoader);
    // The reset also gives up its share of the truck data made above.
    EXPECT_EQ(GameData::TruckInfo, nullptr);
    EXPECT_EQ(GameData::PlayTime, 0.0f);
    EXPECT_EQ(GameData::PresceneIndex, 0);
    EXPECT_EQ(GameData::SceneIndex, 0);
    EXPECT_EQ(GameData::CurrentLevel, 0);
    EXPECT_EQ(GameData::TruckIndex, 0);
    EXPECT_EQ(GameData::TrailerIndex, 0);
    EXPECT_EQ(GameData::TrackIndex, 0);
    EXPECT_EQ(GameData::NodeIndex, 0);
    EXPECT_EQ(GameData::CargoCount, 0);
    // The one index that does not start at 0, so a reset that simply zeroed every index would fail
    // here.
    EXPECT_EQ(GameData::TipIndex, -1);
    EXPECT_EQ(GameData::TrackLength, 0.0f);
    EXPECT_EQ(SoundManager::Instance, nullptr);
    EXPECT_EQ(EconomicManager::Instance, nullptr);
    EXPECT_EQ(ParticlesManager::Instance, nullptr);
    EXPECT_EQ(TutorialManager::Instance, nullptr);
    EXPECT_FALSE(Bootstrap::Instance);
    EXPECT_EQ(TruckControl::Distance, 0.0f);
    EXPECT_EQ(TruckControl::TotalDistance, 0.0f);
    EXPECT_EQ(NodeManager::TargetIndex, 0);
    EXPECT_EQ(StoryManager::Step, 0);
}

}  // namespace
}  // namespace Gravlen
