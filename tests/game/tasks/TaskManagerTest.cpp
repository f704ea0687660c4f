/*
 * Drives the task panel through a fixture that builds its object tree in code, next to an economy
 * that stays idle until a test ticks it. A test puts stored counts and delivered pieces into the
 * global GameData, calls Open, then usually NodeCollect or TaskCollect, and reads back cash,
 * counts and what the panel shows. The later tests follow the double-reward offer to a payment or
 * a refusal, with a fake ads service deciding the outcome. GameData and EconomicManager::Instance
 * are shared state, so what a test needs there must be set before the call that reads it.
 */
#include "game/src/tasks/TaskManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/ui/UiRegistration.h"
#include "game/src/economy/EconomicManager.h"
#include "game/src/state/GameData.h"
#include "game/src/story/Story.h"
#include "platform/Log.h"
#include "tests/support/FakeRewardedAds.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiSounds.h"

namespace Gravlen {
namespace {

// The economy's database without its production ticks: the headquarters asks for six
// tasks; producers 1, 2 and 5 need nothing, 4 needs grain (1) and 3 needs grain and timber.
class Economy {
public:
    explicit Economy(Engine::World& world) {
        Engine::GameObject& object = world.CreateObject("Economy");
        object.SetActive(false);  // never starts: no production unless a test asks
        _manager = &object.AddComponent<EconomicManager>();
        for (int i = 0; i < 6; ++i) {
            auto entry = std::make_shared<CargoData>();
            entry->Index = i;
            entry->Icon = "icon" + std::to_string(i);
            _manager->Databases.push_back(entry);
        }
        // Recipes point straight at other entries, so all six entries must exist first. Each entry
        // is its own shared object, so growing the vector did not move it.
        auto& db = _manager->Databases;
        // The order here is the order of the tasks, counted from 0: index 2 is stone x4, index 3
        // bread x5 and index 5 stone x8. Cargo 3 appears twice on purpose, so a task is told apart
        // by its index and not by its cargo.
        db[0]->Ingredients = {{db[1].get(), 10}, {db[2].get(), 4}, {db[3].get(), 4},
                              {db[4].get(), 5},  {db[5].get(), 5}, {db[3].get(), 8}};
        db[3]->Ingredients = {{db[1].get(), 3}, {db[2].get(), 2}};
        db[4]->Ingredients = {{db[1].get(), 2}};
        // Runs after the recipes are filled in. The tests count on grain paying as level 1, and on
        // stone and bread, which are made from other cargo, paying as level 2.
        _manager->SetLevel();
        EconomicManager::Instance = _manager;
    }
    // The manager belongs to the world, which outlives this object only briefly, so the global
    // pointer is cleared before it can dangle into the next test.
    ~Economy() { EconomicManager::Instance = nullptr; }
    EconomicManager& Manager() const { return *_manager; }

private:
    EconomicManager* _manager;
};

// The panel with every part it shows, built in code.
class TaskPanelTest : public ::testing::Test {
protected:
    TaskPanelTest() : economy(world.World) {
        Engine::RegisterUiComponents(world.World.Registry());
        world.World.Registry().Register<Story>("Story");
        world.World.Assets().AddTemplate("StoryPanel", nlohmann::json::parse(R"({
          "name": "StoryPanel", "components": [{"type": "Story", "fields": {
             "TutorialImage": "StoryPanel/Hint", "StoryImage": "StoryPanel/Picture",
             "StoryText": "StoryPanel/Text"}}],
          "children": [{"name": "Hint"}, {"name": "Picture", "components": [{"type": "Image"}]},
                       {"name": "Text", "components": [{"type": "TextLabel"}]}]})"));
        // Only names starting with "icon" load, which matches the Icon names the economy gives its
        // entries; other sprite names yield null.
        world.World.Assets().RegisterLoader<Engine::Sprite>(
            [](Engine::AssetStore&, const std::string& name) {
                return name.rfind("icon", 0) == 0 ? std::make_shared<Engine::Sprite>() : nullptr;
            });
        // The default for the tests: tutorial index 1 counts as finished, 0 as still running, and
        // the truck stands at node 3.
        GameData::TutorialIndex(1);
        GameData::NodeIndex = 3;
    }
    // Builds and starts the panel. Stored counts, Cargos and the tutorial state are best set
    // before this call, because coming back from loading the panel may open and settle the
    // delivery within the first frame.
    void Open(bool fromLoading = false) {
        GameData::PresceneIndex = fromLoading ? 4 : 1;
        Engine::World& w = world.World;
        Engine::GameObject& root = w.CreateObject("Tasks");
        // The root stays inactive while the references are filled in, so the panel does not start
        // with half of them empty; it is switched on at the end and given one frame.
        root.SetActive(false);
        panel = &root.AddComponent<TaskManager>();
        // The lambda reads adsOn at every call, so a test can take the ads service away or bring
        // it back after the panel is open.
        panel->Ads = RewardedAds([this] { return adsOn ? &ads : nullptr; });
        auto object = [&](const std::string& name) {
            Engine::GameObject& o = w.CreateObject(name, &root);
            o.AddComponent<Engine::RectTransform>();
            return &o;
        };
        auto label = [&](const std::string& name) {
            return Engine::Handle<Engine::TextLabel>(
                &object(name)->AddComponent<Engine::TextLabel>());
        };
        auto image = [&](const std::string& name) {
            return Engine::Handle<Engine::Image>(&object(name)->AddComponent<Engine::Image>());
        };
        panel->TaskPanel = Engine::Handle<Engine::GameObject>(object("TaskPanel"));
        panel->TaskPanel->SetActive(false);
        Engine::GameObject* bonus = object("Bonus");
        panel->BonusPanel = Engine::Handle<Engine::GameObject>(bonus);
        panel->BonusPanel->SetActive(false);
        Engine::GameObject& watch = w.CreateObject("Watch", bonus);
        watch.AddComponent<Engine::RectTransform>();
        watchButton = &watch.AddComponent<Engine::Button>();
        Engine::GameObject& refusal = w.CreateObject("Refusal", bonus);
        refusal.AddComponent<Engine::RectTransform>();
        panel->RefusalText =
            Engine::Handle<Engine::TextLabel>(&refusal.AddComponent<Engine::TextLabel>());
        refusal.SetActive(false);
        panel->CraftIcon = Engine::Handle<Engine::GameObject>(object("Craft"));
        panel->CommentText = label("Comment");
        panel->BonusText = label("BonusText");
        panel->LevelText = label("Level");
        panel->LineImage = Engine::Handle<Engine::RectTransform>(
            object("Line")->GetComponent<Engine::RectTransform>());
        panel->StatusImage = image("Status");
        panel->CountdownImage = image("Countdown");
        panel->StoryTemplate.Name = "StoryPanel";
        // Index 0 is the picture for a recipe whose ingredients are all in stock, index 1 the one
        // for a recipe that is short.
        panel->StatusSprite = {std::make_shared<Engine::Sprite>(),
                               std::make_shared<Engine::Sprite>()};
        // Two slots are enough, since the longest producer recipe, that of node 3, has two
        // ingredients.
        for (int k = 0; k < 2; ++k) {
            const std::string slot = "Slot" + std::to_string(k);
            Engine::GameObject* o = object(slot);
            o->AddComponent<Engine::Button>();
            panel->ImportPanels.emplace_back(o->GetComponent<Engine::RectTransform>());
            panel->ImportCargoImages.push_back(image(slot + "Image"));
            panel->ImportNameTexts.push_back(label(slot + "Name"));
            panel->ImportCountTexts.push_back(label(slot + "Count"));
            panel->ImportRewardTexts.push_back(label(slot + "Reward"));
        }
        Engine::GameObject* product = object("Product");
        product->AddComponent<Engine::Button>();
        panel->ExportPanel =
            Engine::Handle<Engine::RectTransform>(product->GetComponent<Engine::RectTransform>());
        panel->ExportCargoImage = image("ProductImage");
        panel->ExportNameText = label("ProductName");
        panel->ExportCountText = label("ProductCount");
        root.SetActive(true);
        world.Frame();
    }
    // Pay for one piece of a cargo of the given level. Expected sums call this again instead of
    // using fixed numbers, so they follow the game's own reward formula.
    static int Pay(int level) { return GameData::CargoReward(static_cast<float>(level)); }
    Engine::TextLabel& CountOf(int k) const {
        return *panel->ImportCountTexts[static_cast<std::size_t>(k)];
    }
    Engine::GameObject& SlotOf(int k) const {
        return panel->ImportPanels[static_cast<std::size_t>(k)]->Object();
    }
    bool SlotUsable(int k) const { return SlotOf(k).GetComponent<Engine::Button>()->Interactable; }
    bool ProductUsable() const {
        return panel->ExportPanel->GetComponent<Engine::Button>()->Interactable;
    }
    Story* ShownStory() const { return world.World.FindFirstObjectByType<Story>(); }

    // The order of these members matters: the economy is built inside the world, so the world must
    // come first and be destroyed last.
    Testing::TestWorld world;
    Economy economy;
    Testing::FakeRewardedAds ads;
    bool adsOn = true;
    TaskManager* panel = nullptr;
    Engine::Button* watchButton = nullptr;
};

// The four pieces of grain are counted and paid. The two from node 5 match neither slot, so they
// earn nothing and are gone with the rest of the load. Having 4 of 3 grain does not make up for 0
// of 2 timber, so the recipe stays short.
TEST_F(TaskPanelTest, AProducerPaysOnlyForThePiecesItsSlotsAskFor) {
    GameData::SetValue(GameData::SecureKey, 100);
    GameData::Cargos = {1, 1, 5, 1, 5, 1};  // four pieces of grain, two of building materials
    Open();
    panel->NodeCollect(3);
    EXPECT_EQ(GameData::Cash(), 100 + 4 * Pay(1));
    EXPECT_EQ(panel->RewardAmount, 4 * Pay(1));
    EXPECT_EQ(GameData::GetImportCount(3, 0), 4);
    EXPECT_EQ(GameData::GetImportCount(3, 1), 0);
    EXPECT_TRUE(GameData::Cargos.empty());
    EXPECT_EQ(CountOf(0).Text(), "4/3");
    EXPECT_EQ(CountOf(0).Tint, TaskManager::CountColor);
    EXPECT_EQ(CountOf(1).Text(), "0/2");
    EXPECT_EQ(CountOf(1).Tint, TaskManager::ShortColor);
    EXPECT_EQ(panel->ImportRewardTexts[0]->Text(), std::to_string(Pay(1)) + "$");
    EXPECT_FALSE(panel->IsCraft);
    EXPECT_EQ(panel->StatusImage->Picture, panel->StatusSprite[1]);
    EXPECT_FALSE(panel->CraftIcon->ActiveSelf());
}

TEST_F(TaskPanelTest, AStoredCountAtTheIntLimitStaysThere) {
    constexpr int top = std::numeric_limits<int>::max();
    // Written under the raw key that GetImportCount(3, 0) reads, which puts the stock at the limit
    // before two more pieces arrive. A plain addition would overflow here.
    GameData::SetValue("3it0", top);
    GameData::Cargos = {1, 1};
    Open();
    panel->NodeCollect(3);
    EXPECT_EQ(CountOf(0).Text(), std::to_string(top) + "/3");
    EXPECT_EQ(GameData::GetImportCount(3, 0), top);
}

// Both sums are at risk of overflow: the stored count plus two pieces, and two pieces times the
// largest pay. Each must stop at the limit, and the count that stopped there still finishes the
// task and is reset to 0.
TEST_F(TaskPanelTest, AStoredLevelSoHighThatOnePiecePaysTheMostAnIntHoldsPaysThatForTwo) {
    constexpr int top = std::numeric_limits<int>::max();
    GameData::Level(top);
    GameData::SetTaskImportCount(0, top);
    GameData::Cargos = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};  // two of whatever the task asks for
    GameData::NodeIndex = 0;
    Open();
    panel->TaskCollect(0);
    EXPECT_EQ(panel->RewardAmount, top);
    EXPECT_EQ(GameData::GetTaskImportCount(0), 0) << "a stored count at the limit is a done task";
}

TEST_F(TaskPanelTest, SlotsAreLaidOutByTheNumberOfIngredients) {
    Open();
    const struct {
        int Node;
        bool Line, Slot0, Slot1;
        Engine::Vector2 LineSize;
        float ProductX;
    } cases[] = {
        {3, true, true, true, {62, 226}, 228},
        {4, true, true, false, {62, 6}, 228},
        {1, false, false, false, {}, 0},
    };
    for (const auto& c : cases) {
        panel->NodeCollect(c.Node);
        EXPECT_EQ(panel->LineImage->Object().ActiveSelf(), c.Line) << c.Node;
        if (c.Line) {
            EXPECT_EQ(panel->LineImage->SizeDelta, c.LineSize) << c.Node;
        }
        EXPECT_EQ(SlotOf(0).ActiveSelf(), c.Slot0) << c.Node;
        EXPECT_EQ(SlotOf(1).ActiveSelf(), c.Slot1) << c.Node;
        EXPECT_EQ(panel->ExportPanel->Object().LocalPosition().x, c.ProductX) << c.Node;
    }
    // Node 1 has just hidden both slots, so going back to node 3 also shows that they are placed
    // again.
    panel->NodeCollect(3);
    EXPECT_EQ(SlotOf(0).LocalPosition(), Engine::Vector3(-228, 110, 0));
    EXPECT_EQ(SlotOf(1).LocalPosition(), Engine::Vector3(-228, -110, 0));
}

TEST_F(TaskPanelTest, ButtonsWorkOnlyWhereTheTruckStandsAndTheProductIsInStock) {
    Open();
    const struct {
        int TruckAt;
        int Stock;
        bool Slots, Product;
        Engine::Color StockColor;
    } cases[] = {
        {3, 2, true, true, TaskManager::CountColor},
        {3, 0, true, false, TaskManager::ShortColor},
        {1, 2, false, false, TaskManager::CountColor},
    };
    for (const auto& c : cases) {
        GameData::NodeIndex = c.TruckAt;
        // SetExportCount adds to the stock, so the difference is passed. In the second case 0 - 2
        // = -2 takes the 2 left by the first case down to 0.
        GameData::SetExportCount(3, c.Stock - GameData::GetExportCount(3));
        panel->NodeCollect(3);
        EXPECT_EQ(SlotUsable(0), c.Slots) << c.TruckAt << " " << c.Stock;
        EXPECT_EQ(SlotUsable(1), c.Slots);
        EXPECT_EQ(ProductUsable(), c.Product) << c.TruckAt << " " << c.Stock;
        EXPECT_EQ(panel->ExportCountText->Text(), std::to_string(c.Stock));
        EXPECT_EQ(panel->ExportCountText->Tint, c.StockColor);
    }
}

// Three grain are in stock, and the delivered timber raises that slot from 1 to 2, so the recipe
// of 3 and 2 is just met and the panel opens as ready to produce.
TEST_F(TaskPanelTest, ProductionWhileThePanelIsOpenRefreshesItWithoutPayingAgain) {
    GameData::SetImportCount(3, 0, 3);
    GameData::SetImportCount(3, 1, 1);
    GameData::Cargos = {2};
    Open();
    panel->NodeCollect(3);
    // Read after the delivery was paid, so any change during the tick would be a second payment.
    const int cash = GameData::Cash();
    EXPECT_TRUE(panel->IsCraft);
    EXPECT_EQ(panel->StatusImage->Picture, panel->StatusSprite[0]);
    EXPECT_TRUE(panel->CraftIcon->ActiveSelf());
    // Points the economy at node 3, so that the next tick works on the product this panel shows.
    economy.Manager().EconomicIndex = 3;
    economy.Manager().SlowTick();  // makes one unit: both slots drop to 0
    EXPECT_EQ(GameData::Cash(), cash);
    EXPECT_EQ(panel->ExportCountText->Text(), "1");
    EXPECT_EQ(CountOf(0).Text(), "0/3");
    EXPECT_EQ(CountOf(0).Tint, TaskManager::ShortColor);
    EXPECT_EQ(panel->StatusImage->Picture, panel->StatusSprite[1]);
    EXPECT_FALSE(panel->CraftIcon->ActiveSelf());

    panel->TaskPanel->SetActive(false);  // a closed panel is left alone
    // The stock is filled up again so that the tick has enough to make a second unit. A refreshed
    // panel would then show 2; the text staying at 1 proves the closed panel was skipped.
    GameData::SetImportCount(3, 0, 3);
    GameData::SetImportCount(3, 1, 2);
    economy.Manager().EconomicIndex = 3;
    economy.Manager().SlowTick();
    EXPECT_EQ(panel->ExportCountText->Text(), "1");
}

TEST_F(TaskPanelTest, TheHeadquartersLevelsUpWhenATaskIsDoneAndDropsTheSurplus) {
    GameData::Level(2);  // below level 6 the task is the level's own: stone x4
    // Two stored and five delivered make 7, which is 3 more than the task's 4. All five delivered
    // pieces are paid, the surplus included, but the grain is not.
    GameData::SetTaskImportCount(0, 2);
    GameData::Cargos = {3, 3, 3, 3, 3, 1};  // five of stone, one grain
    GameData::SetValue(GameData::SecureKey, 0);
    GameData::NodeIndex = 0;
    Open();
    // Taken before the delivery, because the level-up inside TaskCollect must not change what
    // these pieces earn.
    const int oldPay = Pay(2);  // stone is made of grain and timber
    panel->TaskCollect(0);
    EXPECT_EQ(GameData::Cash(), 5 * oldPay);  // paid at the old level
    EXPECT_EQ(GameData::Level(), 3);
    EXPECT_EQ(GameData::CurrentLevel, 3);
    EXPECT_EQ(panel->LevelText->Text(), "3");
    Story* story = ShownStory();
    ASSERT_NE(story, nullptr);
    // L is the new level, 3: the first page is 2 * 3 + 9 = 15 and the last 2 * 3 + 10 = 16.
    EXPECT_EQ(story->StoryIndex - 1, 15);  // pages 2L + 9 and 2L + 10
    EXPECT_EQ(story->StoryCount, 16);
    EXPECT_EQ(GameData::GetTaskImportCount(0), 0);  // the three extra are lost
    EXPECT_EQ(CountOf(0).Text(), "0/5");            // task 3: bread x5
    EXPECT_EQ(panel->ImportRewardTexts[0]->Text(), std::to_string(Pay(2)) + "$");
    EXPECT_EQ(panel->ImportNameTexts[0]->Text(), "...");
    EXPECT_FALSE(SlotOf(1).ActiveSelf());
    EXPECT_FALSE(panel->ExportPanel->Object().ActiveSelf());
    EXPECT_TRUE(SlotUsable(0));
    EXPECT_TRUE(GameData::Cargos.empty());
}

// At level 6 the task comes from the stored index instead of the level. Index 5 asks for 8 stone,
// so 7 + 1 finishes it, the index wraps to 0 and the panel shows the first task, grain x10. No
// story appears, because the level did not rise.
TEST_F(TaskPanelTest, TheLastTaskOfTheTopLevelStartsTheListAgainWithoutALevelUp) {
    GameData::Level(6);
    GameData::SetProgressIndex(0, 5);  // stone x8
    GameData::SetTaskImportCount(0, 7);
    GameData::Cargos = {3};
    Open();
    panel->TaskCollect(0);
    EXPECT_EQ(GameData::Level(), 6);
    EXPECT_EQ(ShownStory(), nullptr);
    EXPECT_EQ(GameData::GetValue("0ps"), 0);
    EXPECT_EQ(CountOf(0).Text(), "0/10");
}

TEST_F(TaskPanelTest, AStoredTaskIndexPastTheListShowsItsLastTask) {
    GameData::Level(7);  // an edited save: the stored index is read as it is
    // The list has indexes 0 to 5, so 40 is read as 5.
    GameData::SetProgressIndex(0, 40);
    Open();
    panel->TaskCollect(0);
    EXPECT_EQ(CountOf(0).Text(), "0/8");  // the sixth task: stone x8
}

TEST_F(TaskPanelTest, BackFromLoadingTheCurrentNodesPanelOpensOnceTheTutorialIsOver) {
    const struct {
        int Tutorial;
        bool FromLoading;
        bool Opens;
    } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    for (const auto& c : cases) {
        GameData::TutorialIndex(c.Tutorial);
        // The node differs from the fixture's 3, so an automatic opening would settle the two
        // grain at node 4, while the explicit call further down settles them at node 3.
        GameData::NodeIndex = 4;
        GameData::Cargos = {1, 1};
        Open(c.FromLoading);
        EXPECT_EQ(panel->TaskPanel->ActiveSelf(), c.Opens) << c.Tutorial << c.FromLoading;
        EXPECT_EQ(GameData::Cargos.empty(), c.Opens);
        if (!c.Opens) {
            // The first panel opened settles them, against its own slots.
            panel->NodeCollect(3);
            EXPECT_EQ(GameData::GetImportCount(3, 0), 2);
        }
        // Stored counts would otherwise carry over: the second case leaves 2 grain at node 3, and
        // the third would then find 4 instead of 2.
        GameData::DataList.Clear();
        // The next case builds a new panel, so this one must be gone first; the frame lets the
        // removal take effect.
        world.World.Destroy(panel->Object());
        world.Frame();
    }
}

TEST_F(TaskPanelTest, TheDoubleRewardOfferCountsDownAndHides) {
    GameData::Cargos = {1};
    // The two texts go before and after the amount on offer, which is the pay for the piece just
    // delivered.
    GameData::ContentList = {{"wd39", "Watch and get"}, {"wd40", "again!"}};
    Open();
    panel->NodeCollect(4);
    ASSERT_TRUE(panel->BonusPanel->ActiveSelf());
    EXPECT_EQ(panel->BonusText->Text(), "Watch and get +" + std::to_string(Pay(1)) + "$ again!");
    world.Run(3.9);
    EXPECT_FLOAT_EQ(panel->CountdownImage->FillAmount(), 1.0f);  // full for the first 4 s
    world.Run(5.0);
    // After 3.9 + 5.0 = 8.9 s, the bar has been shrinking since 4 s and is empty at 14 s: (14 -
    // 8.9) / 10 = 0.51.
    EXPECT_NEAR(panel->CountdownImage->FillAmount(), 0.51f, 0.02f);
    // Reaches 13.9 s, just before the end; the 0.2 s after it passes 14 s.
    world.Run(5.0);
    EXPECT_TRUE(panel->BonusPanel->ActiveSelf());
    world.Run(0.2);
    EXPECT_FALSE(panel->BonusPanel->ActiveSelf());  // 14 s of game time
}

TEST_F(TaskPanelTest, TheOfferNeedsAReadyAdAndHidesWhenAdsStopBeingReady) {
    GameData::Cargos = {1};
    ads.Ready = false;
    Open();
    panel->NodeCollect(4);
    EXPECT_FALSE(panel->BonusPanel->ActiveSelf());

    ads.Ready = true;
    // The first delivery was settled without an offer, so a new piece is needed for the panel to
    // have something to double.
    GameData::Cargos = {1};
    panel->NodeCollect(4);
    ASSERT_TRUE(panel->BonusPanel->ActiveSelf());
    // ads.Ready is still true here, so it is the missing service that hides the offer, not an ad
    // that is no longer ready.
    adsOn = false;  // the ads service went away
    world.Frame();
    world.Frame();
    EXPECT_FALSE(panel->BonusPanel->ActiveSelf());

    adsOn = true;
    GameData::TutorialIndex(0);  // no offer during the tutorial
    GameData::Cargos = {1};
    panel->NodeCollect(4);
    EXPECT_FALSE(panel->BonusPanel->ActiveSelf());
}

// One layer at a time: under a hint with OK (a layer of its own) the offer waits, its time
// untouched, and comes up whole once the hint is closed; Watch with no ad after all is
// refused aloud instead of vanishing silently.
TEST_F(TaskPanelTest, TheOfferWaitsForAHintAndAWatchWithoutAnAdIsRefused) {
    Testing::UiSounds sounds(world);
    Engine::GameObject& hint = world.World.CreateObject("Hint");
    hint.AddComponent<Engine::ModalLayer>();
    GameData::Cargos = {1};
    Open();
    panel->NodeCollect(4);
    // Longer than the whole 14 s offer, so a countdown running behind the hint would have ended
    // before the hint closes.
    world.Run(20.0);
    EXPECT_FALSE(panel->BonusPanel->ActiveSelf());
    hint.SetActive(false);
    world.Frame();
    ASSERT_TRUE(panel->BonusPanel->ActiveSelf());
    world.Run(13.0);
    EXPECT_TRUE(panel->BonusPanel->ActiveSelf());  // the whole 14 s from now

    // The ad was reported ready, so the offer is up, yet showing it fails. Sound 1 is the refusal;
    // sound 0 must stay silent.
    ads.Accepts = false;  // the service turns the ad down
    sounds.Reset();
    panel->DoubleReward();
    EXPECT_TRUE(ads.Shown.empty());
    EXPECT_TRUE(sounds.Played(1));
    EXPECT_FALSE(sounds.Played(0));
}

// A Watch that shows no ad says why on the offer, with the refusal sound: no ad ready (the
// service turns it down, or is gone), or the offer ran out as it was pressed. Watch is then
// greyed, and the offer goes a moment later without paying.
TEST_F(TaskPanelTest, ARefusedWatchSaysWhyOnTheOfferWithTheRefusalSound) {
    Testing::UiSounds sounds(world);
    GameData::ContentList = {{"ui_offer_no_ad", "No ad"}, {"ui_offer_over", "Run out"}};
    enum class Refusal { Declined, NoService, RunOut };
    const struct {
        Refusal Why;
        const char* Says;
    } cases[] = {
        {Refusal::Declined, "No ad"}, {Refusal::NoService, "No ad"}, {Refusal::RunOut, "Run out"}};
    Open();
    for (const auto& c : cases) {
        // The fake accepts in the other two cases, so their refusals must come from the missing
        // service or the expired offer.
        ads.Accepts = c.Why != Refusal::Declined;
        adsOn = true;
        GameData::Cargos = {1};
        panel->NodeCollect(4);
        ASSERT_TRUE(panel->BonusPanel->ActiveSelf());
        // The same panel is used for all the cases, so these checks also show that a new offer
        // undoes the last refusal: the offer text is back, the reason is hidden and Watch works
        // again.
        EXPECT_TRUE(panel->BonusText->Object().ActiveSelf());
        EXPECT_FALSE(panel->RefusalText->Object().ActiveSelf());
        EXPECT_TRUE(watchButton->Interactable);
        // No frame may run between this and the press, because a frame without the service would
        // hide the offer by itself.
        if (c.Why == Refusal::NoService)
            adsOn = false;
        if (c.Why == Refusal::RunOut)  // the bar empty, the offer not yet gone
            while (panel->CountdownImage->FillAmount() > 0.0f)
                world.Frame();
        ASSERT_TRUE(panel->BonusPanel->ActiveSelf());
        // The delivery itself is already paid at this point, so the amount must still be the same
        // after the offer has gone.
        const int cash = GameData::Cash();
        sounds.Reset();
        panel->DoubleReward();
        EXPECT_TRUE(ads.Shown.empty()) << c.Says;
        EXPECT_TRUE(sounds.Played(1)) << c.Says;
        EXPECT_FALSE(sounds.Played(0)) << c.Says;
        EXPECT_TRUE(panel->BonusPanel->ActiveSelf()) << c.Says;
        EXPECT_TRUE(panel->RefusalText->Object().ActiveSelf()) << c.Says;
        EXPECT_EQ(panel->RefusalText->Text(), c.Says);
        EXPECT_FALSE(panel->BonusText->Object().ActiveSelf()) << c.Says;
        EXPECT_FALSE(watchButton->Interactable) << c.Says;
        // The reason stays for RefusalSeconds counted from the press, even when the offer's own
        // time was already up. The checks fall 0.1 s before and 0.1 s after that moment.
        world.Run(TaskManager::RefusalSeconds - 0.1);
        EXPECT_TRUE(panel->BonusPanel->ActiveSelf()) << c.Says;
        world.Run(0.2);
        EXPECT_FALSE(panel->BonusPanel->ActiveSelf()) << c.Says;
        EXPECT_EQ(GameData::Cash(), cash) << c.Says;
    }
}

TEST_F(TaskPanelTest, AWatchedOfferPaysTheDeliveryOnceMore) {
    GameData::Cargos = {1, 1};
    Open();
    panel->NodeCollect(4);
    const int cash = GameData::Cash();
    panel->DoubleReward();
    EXPECT_FALSE(panel->BonusPanel->ActiveSelf());
    EXPECT_EQ(ads.Shown, std::vector<std::string>{"double_reward"});
    // A copy of the callback is kept, so that it can be called again after Watch has already
    // reported the reward once.
    auto reward = ads.Pending;
    ads.Watch();
    EXPECT_EQ(GameData::Cash(), cash + 2 * Pay(1));
    reward("double_reward");  // a second report of the same reward
    EXPECT_EQ(GameData::Cash(), cash + 2 * Pay(1));
}

TEST_F(TaskPanelTest, ARewardAfterTheMapIsGoneStillPaysOnceAndTouchesNothing) {
    GameData::Cargos = {1};
    Open();
    panel->NodeCollect(4);
    const int cash = GameData::Cash();
    panel->DoubleReward();
    // From the next frame on the panel pointer is dangling, so the pending reward has to pay
    // without the panel, and the test reads only GameData afterwards.
    world.World.Destroy(panel->Object());
    world.Frame();
    ads.Watch();
    EXPECT_EQ(GameData::Cash(), cash + Pay(1));
}

TEST_F(TaskPanelTest, ARewardReportedOnAnotherThreadIsPaidOnTheMainThread) {
    GameData::Cargos = {1};
    Open();
    panel->NodeCollect(4);
    const int cash = GameData::Cash();
    panel->DoubleReward();
    // Joining first means the report has fully arrived before cash is read. It must still be
    // unpaid then, since GameData is changed by the next frame on the main thread and not by the
    // reporting thread.
    std::thread([this] { ads.Watch(); }).join();
    EXPECT_EQ(GameData::Cash(), cash);
    world.Frame();
    EXPECT_EQ(GameData::Cash(), cash + Pay(1));
}

TEST_F(TaskPanelTest, PiecesOfNoKnownCargoAreDroppedWithAWarning) {
    // The entries run from 0 to 5, so 9 matches none. The grain after it must still be counted:
    // one bad piece does not stop the delivery.
    GameData::Cargos = {9, 1};
    Platform::LogCapture log;
    Open();
    panel->NodeCollect(4);
    EXPECT_TRUE(GameData::Cargos.empty());
    EXPECT_EQ(GameData::GetImportCount(4, 0), 1);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              std::vector<std::string>{
                  "[Cargo] a delivered piece from node 9 has no cargo entry: dropped"});
}

TEST_F(TaskPanelTest, ThePanelStopsListeningToTheEconomyWhenItGoes) {
    Open();
    EXPECT_EQ(economy.Manager().EconomicEvent.Count(), 1u);
    // The economy lives on after the panel, so a listener left behind would be called on a
    // destroyed object at the next production.
    world.World.Destroy(panel->Object());
    world.Frame();
    EXPECT_TRUE(economy.Manager().EconomicEvent.Empty());
}

}  // namespace
}  // namespace Gravlen
