/*
 * Drives a MainThreadDispatcher with a hand-moved clock, so that timers come due without sleeping.
 * Callbacks append letters to a shared trace string, and its final spelling shows what ran and in
 * which order. Nothing posted runs until Drain is called on the dispatcher's own thread.
 */
#include "platform/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/Errors.h"
#include "platform/Log.h"

using namespace Platform;

namespace {

struct DispatcherFixture : ::testing::Test {
    ManualClock clock;
    // Must follow the clock, which is passed to its constructor and is destroyed after it.
    MainThreadDispatcher dispatcher{clock};
    std::string trace;
};

TEST_F(DispatcherFixture, RunsInPostingOrderAndIsolatesFailures) {
    LogCapture log;
    dispatcher.Post([&] { trace += "a"; });
    dispatcher.Post([&] { throw std::runtime_error("boom"); });
    // An int is not a std::exception, so only a catch-all handler can stop it. Drain still counts
    // both throwing callbacks, which gives 4.
    dispatcher.Post([&] { throw 7; });
    dispatcher.Post([&] { trace += "b"; });
    EXPECT_EQ(dispatcher.Drain(), 4u);
    EXPECT_EQ(trace, "ab");
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(DispatcherFixture, WorkPostedDuringDrainWaitsForTheNextDrain) {
    dispatcher.Post([&] {
        trace += "a";
        dispatcher.Post([&] { trace += "c"; });
    });
    dispatcher.Post([&] { trace += "b"; });
    dispatcher.Drain();
    EXPECT_EQ(trace, "ab");
    dispatcher.Drain();
    EXPECT_EQ(trace, "abc");
}

TEST_F(DispatcherFixture, PostsFromOtherThreadsArriveInOrder) {
    std::thread worker([&] {
        for (char c : std::string("xyz"))
            dispatcher.Post([&, c] { trace += c; });
    });
    worker.join();
    // The worker has finished posting, yet nothing has run: posting from another thread only
    // queues.
    EXPECT_TRUE(trace.empty());
    dispatcher.Drain();
    EXPECT_EQ(trace, "xyz");
}

TEST_F(DispatcherFixture, TimersRunWhenDueInDueOrderBeforeQueuedWork) {
    dispatcher.PostAfter(30, [&] { trace += "3"; });
    dispatcher.PostAfter(10, [&] { trace += "1"; });
    dispatcher.PostAfter(10, [&] { trace += "2"; });
    dispatcher.Post([&] { trace += "q"; });
    clock.AdvanceMs(9);
    dispatcher.Drain();
    EXPECT_EQ(trace, "q");
    // The clock now stands at 9 + 21 = 30, so the timers for 10, 10 and 30 are all due. The two
    // with equal times keep their posting order, and all three precede "w", although "w" was
    // posted before this drain.
    clock.AdvanceMs(21);
    dispatcher.Post([&] { trace += "w"; });
    dispatcher.Drain();
    EXPECT_EQ(trace, "q123w");
    EXPECT_EQ(dispatcher.PendingTimerCount(), 0u);
}

TEST_F(DispatcherFixture, CancelledTimerNeverRunsEvenWhenCancelledByAnEarlierOne) {
    MainThreadDispatcher::TimerId second = 0;
    // The lambda reads second by reference because that id exists only after the next PostAfter.
    // Both timers are due in the same drain, so the cancellation must also reach a timer that is
    // already due.
    dispatcher.PostAfter(5, [&] {
        trace += "1";
        EXPECT_TRUE(dispatcher.CancelTimer(second));
    });
    second = dispatcher.PostAfter(5, [&] { trace += "2"; });
    auto third = dispatcher.PostAfter(5, [&] { trace += "3"; });
    EXPECT_TRUE(dispatcher.CancelTimer(third));
    EXPECT_FALSE(dispatcher.CancelTimer(third));
    clock.AdvanceMs(5);
    dispatcher.Drain();
    EXPECT_EQ(trace, "1");
}

TEST_F(DispatcherFixture, KnowsItsMainThreadAndRefusesDrainElsewhere) {
    EXPECT_TRUE(dispatcher.IsMainThread());
    // Starts as true so that the false expected below can only have come from the worker.
    bool elsewhere = true;
    bool refused = false;
    std::thread worker([&] {
        elsewhere = dispatcher.IsMainThread();
        try {
            dispatcher.Drain();
        } catch (const InvalidOperationError&) {
            refused = true;
        }
    });
    worker.join();
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(refused);
}

TEST_F(DispatcherFixture, ScopeInstallsAndRestoresTheCurrentDispatcher) {
    ASSERT_EQ(MainThreadDispatcher::Current(), nullptr);
    {
        MainThreadDispatcher::Scope outer(dispatcher);
        MainThreadDispatcher inner(clock);
        {
            MainThreadDispatcher::Scope scope(inner);
            EXPECT_EQ(MainThreadDispatcher::Current(), &inner);
        }
        EXPECT_EQ(MainThreadDispatcher::Current(), &dispatcher);
    }
    EXPECT_EQ(MainThreadDispatcher::Current(), nullptr);
}

TEST(ManualClockTest, ManySmallStepsAddUpExactly) {
    ManualClock clock;
    for (int i = 0; i < 1000; ++i)
        clock.AdvanceMs(1);
    EXPECT_EQ(clock.MonotonicMs(), 1000);
    // A tenth has no exact binary form: ten of them summed from zero as doubles give
    // 0.9999999999999999. The clock must still land on 1000 + 10 * 100 = 2000 ms.
    for (int i = 0; i < 10; ++i)
        clock.AdvanceSeconds(0.1);
    EXPECT_EQ(clock.MonotonicMs(), 2000);
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 2.0);
    Stopwatch watch(clock);
    clock.AdvanceMs(250);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 250);
}

}  // namespace
