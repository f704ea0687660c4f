#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/UiSystem.h"
#include "game/src/economy/EconomicManager.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/map/NodeManager.h"
#include "game/src/state/GameData.h"
#include "game/src/story/Story.h"
#include "game/src/tasks/TaskManager.h"
#include "platform/Files.h"
#include "tests/support/FakeRewardedAds.h"
#include "tests/support/ShippedText.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiSounds.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// The shipped map scene and cargo database, entered from an unloading visit.
class DeliveryVisit : public ::testing::Test {
protected:
    DeliveryVisit() : world(GRAVLEN_ASSETS_DIR) {
        ui = &Testing::ReadShippedScenes(world);
        GameData::TutorialIndex(1);
    }
    ~DeliveryVisit() override { EconomicManager::Instance = nullptr; }
    // Back on the map from the loading scene's import visit with these pieces delivered.
    void ReturnWith(std::vector<int> pieces) {
        GameData::Cargos = std::move(pieces);
        GameData::PresceneIndex = 4;
        world.Load(3, 1);
    }
    TaskManager& Panel() const { return *world.World.FindFirstObjectByType<TaskManager>(); }

    Testing::TestWorld world;
    Engine::UiSystem* ui = nullptr;
};

TEST_F(DeliveryVisit, TheHeadquartersPaysItsTaskAndLevelsUpWithItsStoryPages) {
    GameData::NodeIndex = 0;
    GameData::SetValue(GameData::SecureKey, 400);
    // Level 0's task asks for five units of grain; a piece of stone comes along.
    ReturnWith({1, 1, 1, 3, 1, 1});
    const int paid = 88;  // (8 x 1 + 80) x 1.4^0: grain is of level 1
    EXPECT_EQ(GameData::Cash(), 400 + 5 * paid);
    EXPECT_EQ(GameData::Level(), 1);
    EXPECT_EQ(GameData::GetValue("0ps"), 1);
    EXPECT_EQ(GameData::GetTaskImportCount(0), 0);
    EXPECT_TRUE(GameData::Cargos.empty());
    Story* story = world.World.FindFirstObjectByType<Story>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->StoryIndex - 1, 11);
    EXPECT_EQ(story->StoryCount, 12);
    TaskManager& panel = Panel();
    EXPECT_TRUE(panel.TaskPanel->ActiveSelf());
    EXPECT_EQ(panel.LevelText->Text(), "1");
    EXPECT_EQ(panel.ImportCountTexts[0]->Text(), "0/6");  // level 1: six of timber
    EXPECT_FALSE(panel.BonusPanel->ActiveSelf());         // no ads in this run
}

TEST_F(DeliveryVisit, AProducerCountsItsIngredientAndPaysForIt) {
    GameData::NodeIndex = 4;  // the bakery, made from grain
    ReturnWith({1, 1, 2});
    EXPECT_EQ(GameData::Cash(), 2 * 88);
    EXPECT_EQ(GameData::GetImportCount(4, 0), 2);
    TaskManager& panel = Panel();
    EXPECT_EQ(panel.ImportCountTexts[0]->Text(), "2/2");
    EXPECT_TRUE(panel.IsCraft);
    EXPECT_EQ(NodeManager::TargetIndex, 4);
    EXPECT_EQ(GameData::TrackIndex, 0);  // the bakery lies in the meadows
}

// The shipped offer, its Watch tapped when no ad will show: the offer says so in the
// table's words, with the refusal sound, and pays nothing more.
TEST_F(DeliveryVisit, ATappedWatchWithNoAdSaysSoOnTheOffer) {
    ParseContent(
        Platform::Files::ReadAllText(fs::path(GRAVLEN_ASSETS_DIR) / "text" / "Content_0.json"),
        "Content_0", GameData::ContentList);
    GameData::NodeIndex = 4;
    ReturnWith({});
    Testing::UiSounds sounds(world);
    Testing::FakeRewardedAds ads;
    ads.Accepts = false;  // ready, yet the show is turned down
    TaskManager& panel = Panel();
    panel.Ads = ads.Route();
    GameData::Cargos = {1};
    panel.NodeCollect(4);
    ASSERT_TRUE(panel.BonusPanel->ActiveSelf());
    const int cash = GameData::Cash();
    sounds.Reset();
    ui->Layout();
    const Engine::RectF watch = world.World.FindObject("Canvas/Bonus/Watch")
                                    ->GetComponent<Engine::RectTransform>()
                                    ->Current()
                                    .CanvasBounds();
    const Engine::Vector2 at =
        ui->CanvasToScreen({watch.X + watch.Width / 2, watch.Y + watch.Height / 2});
    ASSERT_EQ(ui->Raycast(at), world.World.FindObject("Canvas/Bonus/Watch"));
    ui->PointerDown(0, at);
    world.Frame();
    ui->PointerUp(0, at);
    world.Frame();
    EXPECT_TRUE(ads.Shown.empty());
    EXPECT_TRUE(sounds.Played(1));
    EXPECT_FALSE(sounds.Played(0));
    Engine::GameObject* reason = world.World.FindObject("Canvas/Bonus/Refusal");
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->ActiveInHierarchy());
    EXPECT_EQ(reason->GetComponent<Engine::TextLabel>()->Text(),
              "Sorry, no video is ready right now.");
    EXPECT_FALSE(world.World.FindObject("Canvas/Bonus/Text")->ActiveSelf());
    world.Run(TaskManager::RefusalSeconds + 0.1);
    EXPECT_FALSE(panel.BonusPanel->ActiveSelf());
    EXPECT_EQ(GameData::Cash(), cash);
}

}  // namespace
}  // namespace Gravlen
