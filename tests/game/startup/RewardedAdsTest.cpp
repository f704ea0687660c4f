/*
 * Checks how RewardedAds hands a request to an ad service and brings the reward back through a
 * MainThreadDispatcher. The tests ask with Show, then let FakeRewardedAds report the ad as seen
 * with Watch. A reward reported on another thread runs only at Drain, so the dispatcher must
 * outlive the ad for the reward to count.
 */
#include "game/src/startup/RewardedAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/MainThreadDispatcher.h"
#include "tests/support/FakeRewardedAds.h"

namespace Gravlen {
namespace {

TEST(RewardedAdsTest, WithoutAServiceOrItsConsentTheRefusalIsTheResult) {
    Platform::MainThreadDispatcher main;
    Testing::FakeRewardedAds ads;
    struct Case {
        const char* Says;
        RewardedAds Route;
        bool Ready, Accepts;
    };
    const Case cases[] = {
        {"no source", RewardedAds(nullptr), true, true},
        {"no service", RewardedAds([] { return nullptr; }), true, true},
        {"not ready", ads.Route(), false, true},
        {"turned down", ads.Route(), true, false},
    };
    for (const Case& c : cases) {
        ads.Ready = c.Ready;
        ads.Accepts = c.Accepts;
        bool rewarded = false;
        EXPECT_FALSE(c.Route.Show(main, "refuel", [&] { rewarded = true; })) << c.Says;
        // Watched and drained even after a refusal, so that a callback kept by mistake would show
        // up as a reward.
        ads.Watch();
        main.Drain();
        EXPECT_FALSE(rewarded) << c.Says;
    }
    EXPECT_TRUE(ads.Shown.empty());
    EXPECT_FALSE(RewardedAds(nullptr).IsReady());
}

TEST(RewardedAdsTest, ARewardReachesTheMainThreadOnceWhereverItIsReported) {
    Platform::MainThreadDispatcher main;
    Testing::FakeRewardedAds ads;
    int rewards = 0;
    std::thread::id rewardedOn;
    auto reward = [&] {
        ++rewards;
        rewardedOn = std::this_thread::get_id();
    };

    ASSERT_TRUE(ads.Route().Show(main, "quick_move", reward));
    // Copied before Watch so that the same callback can be called a second time.
    auto again = ads.Pending;
    ads.Watch();  // on the main thread: at once
    EXPECT_EQ(rewards, 1);
    again(std::string("quick_move"));  // the network reports it twice
    EXPECT_EQ(rewards, 1);

    ASSERT_TRUE(ads.Route().Show(main, "refuel", reward));
    again = ads.Pending;
    std::thread([&] {
        ads.Watch();
        again(std::string("refuel"));
    }).join();
    // Both reports were made before join returned, so a count still at 1 shows that neither ran on
    // the worker.
    EXPECT_EQ(rewards, 1);  // waits for the main loop
    main.Drain();
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(rewardedOn, std::this_thread::get_id());
    main.Drain();
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(ads.Shown, (std::vector<std::string>{"quick_move", "refuel"}));
}

TEST(RewardedAdsTest, ARewardAfterTheMainLoopIsGoneIsDropped) {
    Testing::FakeRewardedAds ads;
    bool rewarded = false;
    {
        // Destroyed at the end of this block while the ad is still pending.
        Platform::MainThreadDispatcher main;
        ASSERT_TRUE(ads.Route().Show(main, "double_reward", [&] { rewarded = true; }));
    }
    ads.Watch();
    EXPECT_FALSE(rewarded);
}

}  // namespace
}  // namespace Gravlen
