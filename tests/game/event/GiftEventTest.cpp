#include <gtest/gtest.h>

#include <limits>

#include "engine/app/StandardWorld.h"
#include "engine/render/Sprite.h"
#include "game/src/GameComponents.h"
#include "game/src/event/EventGift.h"
#include "game/src/event/EventManager.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// A screen holding an event manager that offers the shipped gift panel.
class GiftEventTest : public ::testing::Test {
protected:
    void SetUp() override { NewRun(); }

    // A new run of the game: its real time starts at 0.
    void NewRun() {
        run.reset();
        run = std::make_unique<Testing::TestWorld>(GRAVLEN_ASSETS_DIR);
        Engine::RegisterEngineComponents(run->World.Registry());
        Engine::RegisterSpriteLoader(run->World.Assets());
        RegisterGameComponents(run->World.Registry());
    }

    // Starts an event manager at the given total play time (all of it from earlier runs, as
    // the run's clock stands still) and returns the panel it opened.
    EventGift* StartManager(float playTime) {
        GameData::PlayTime = playTime;
        Engine::GameObject& holder = run->World.CreateObject("EventManager");
        holder.AddComponent<EventManager>().EventTemplate = {{"event/GiftPanel"}};
        run->World.Frame();
        run->World.Frame();
        return run->World.FindFirstObjectByType<EventGift>();
    }

    // Opens the store page from the panel and comes back after the given wall-clock seconds.
    void AwayFromTheGame(EventGift& gift, double seconds) {
        gift.Gift();
        wallClock += std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        run->World.ApplicationPause(true);
        run->World.ApplicationPause(false);
        run->Frame();
    }

    EventGift& UsableGift(EventGift* gift) {
        gift->StoreUrl = "https://store.example/gravlen";
        gift->Now = [this] { return wallClock; };
        return *gift;
    }

    std::unique_ptr<Testing::TestWorld> run;
    EventGift::WallClock::time_point wallClock{std::chrono::hours(24 * 365 * 50)};
};

TEST_F(GiftEventTest, OfferedAfterTheTutorialOnceMoreThan600sOfPlayHavePassed) {
    const struct {
        int TutorialIndex, EventIndex, EventTime;
        float PlayTime;
        bool Panel;
        int EventTimeAfter;
    } cases[] = {
        {0, 0, 0, 5000.0f, false, 0},  // tutorial still to do
        {2, 0, 0, 600.0f, false, 0},   // not more than 600
        {2, 0, 0, 600.4f, true, 600},  // rounded to the nearest second
        {1, 0, 0, 700.5f, true, 700},  // skipped counts as done; half to even
        {2, 1, 600, 1200.0f, false, 600},
        {2, 1, 600, 1201.5f, true, 1202},
        {2, 2, 0, 9000.0f, false, 0},  // offered twice or claimed
        // An edited play time beyond the int range is held at its end.
        {2, 0, 0, std::numeric_limits<float>::max(), true, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        NewRun();
        GameData::TutorialIndex(c.TutorialIndex);
        GameData::EventIndex(c.EventIndex);
        GameData::EventTime(c.EventTime);
        EventGift* gift = StartManager(c.PlayTime);
        EXPECT_EQ(gift != nullptr, c.Panel) << c.PlayTime;
        EXPECT_EQ(GameData::EventTime(), c.EventTimeAfter) << c.PlayTime;
        if (gift) {
            EXPECT_EQ(GameData::EventIndex(), c.EventIndex + 1);  // the panel showed itself
            EXPECT_TRUE(gift->SafeArea->ActiveSelf());
        }
    }
}

TEST_F(GiftEventTest, ComingBackFiveSecondsAfterOpeningTheStoreGrantsTheGift) {
    GameData::TutorialIndex(2);
    EventGift& gift = UsableGift(StartManager(601.0f));
    const Engine::Handle<EventGift> panel(&gift);
    const int cash = GameData::Cash();

    run->World.ApplicationPause(true);  // paused without the store button: nothing
    run->World.ApplicationPause(false);
    AwayFromTheGame(gift, 4.9);
    EXPECT_EQ(GameData::Cash(), cash);
    EXPECT_FALSE(gift.IsGift);
    ASSERT_TRUE(panel);

    AwayFromTheGame(gift, -60.0);  // the clock was set back
    EXPECT_EQ(GameData::Cash(), cash);
    ASSERT_TRUE(panel);

    AwayFromTheGame(gift, 6.0);
    EXPECT_EQ(GameData::Cash(), cash + EventGift::GiftCash);
    EXPECT_EQ(GameData::EventIndex(), 2);
    EXPECT_FALSE(panel);
}

TEST_F(GiftEventTest, ABuildWithoutAStorePageShowsTheStoreButtonUnusable) {
    GameData::TutorialIndex(2);
    EventGift* gift = StartManager(601.0f);
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(EventGift::BuildStoreUrl(), "");
    ASSERT_TRUE(gift->StoreButton);
    EXPECT_FALSE(gift->StoreButton->Interactable);
    gift->Gift();
    EXPECT_FALSE(gift->IsGift);
    gift->Hide();
    run->Frame();
    EXPECT_EQ(run->World.FindFirstObjectByType<EventGift>(), nullptr);
}

}  // namespace
}  // namespace Gravlen
