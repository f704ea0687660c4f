/*
 * Covers the coroutine Task type and what is built on it: completion sources, cancellation, Delay
 * and WhenAny. Most tests act as the main thread, with a dispatcher installed as the current one
 * and a clock they move by hand. The usual path is to start a coroutine, complete its source or
 * advance the clock, and then call Drain so that queued continuations and due timers run.
 * Coroutines awaited off the main thread, or awaiting a finished task, continue without that
 * queue.
 */
#include "platform/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

// The number tells one thrown error from another, so a test can check which of several attempts
// was kept.
struct Marked : std::runtime_error {
    explicit Marked(int mark) : std::runtime_error("marked"), Mark(mark) {}
    int Mark;
};

struct AsyncFixture : ::testing::Test {
    ManualClock clock;
    MainThreadDispatcher dispatcher{clock};
    // Makes the dispatcher the current one for the test body. Declared after it, the scope ends
    // first and never leaves a destroyed dispatcher installed.
    MainThreadDispatcher::Scope scope{dispatcher};
    std::vector<std::string> trace;
};

// The task is taken by value, so the coroutine frame holds its own handle to it. The trace is a
// reference and must outlive the coroutine.
Task<int> AwaitAndAdd(Task<int> task, int add, std::vector<std::string>& trace) {
    trace.push_back("start");
    int value = co_await task;
    trace.push_back("resumed");
    co_return value + add;
}

TEST_F(AsyncFixture, StartsEagerlyAndRunsToTheFirstSuspension) {
    TaskCompletionSource<int> source;
    Task<int> task = AwaitAndAdd(source.GetTask(), 1, trace);
    EXPECT_EQ(trace, std::vector<std::string>{"start"});
    EXPECT_FALSE(task.IsCompleted());
    source.TrySetResult(41);
    dispatcher.Drain();
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(AsyncFixture, AlreadyCompletedTaskContinuesInline) {
    // Awaiting a finished task does not suspend, so both trace entries exist before the call
    // returns and nothing reaches the dispatcher's queue.
    Task<int> task = AwaitAndAdd(FromResult(1), 1, trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "resumed"}));
    EXPECT_EQ(task.Result(), 2);
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST_F(AsyncFixture, ResumesOnTheMainThreadOnlyThroughTheDrainedQueue) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    auto body = [&]() -> Task<void> {
        co_await source.GetTask();
        resumedOn = std::this_thread::get_id();
    };
    Task<void> task = body();
    std::thread worker([&] { source.TrySetResult(1); });
    worker.join();
    // The source was completed on the worker, which has already been joined, yet the body has not
    // moved on. Its continuation waits as one queued item until this thread drains.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    dispatcher.Drain();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
// In builds with AddressSanitizer this object makes the leak checker ignore allocations made
// during its lifetime, such as the coroutine frame that is never finished. Elsewhere the macro
// expands to nothing.
#define GRAVLEN_LEAK_DISABLER __lsan::ScopedDisabler leakDisabler
#else
#define GRAVLEN_LEAK_DISABLER
#endif

TEST(TaskTeardownTest, CompletionAfterTheDispatcherIsGoneResumesNothing) {
    TaskCompletionSource<int> source;
    bool resumed = false;
    {
        ManualClock clock;
        auto dispatcher = std::make_unique<MainThreadDispatcher>(clock);
        MainThreadDispatcher::Scope scope{*dispatcher};
        // The awaiting frame stays suspended for good: that is the point.
        GRAVLEN_LEAK_DISABLER;
        // The lambda captures nothing and receives what it needs as parameters, which are kept in
        // the coroutine frame. The suspended coroutine therefore does not depend on the temporary
        // lambda object.
        [](Task<int> task, bool& flag) -> Task<void> {
            co_await task;
            flag = true;
        }(source.GetTask(), resumed);
    }
    source.TrySetResult(1);  // would post to the destroyed dispatcher
    EXPECT_FALSE(resumed);
}

TEST_F(AsyncFixture, AwaitedOffTheMainThreadResumesOnTheCompletingThread) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    // Assigned on the awaiter thread and read here only after the join, which orders the two
    // accesses.
    Task<void> task;
    // The lambda outlives its coroutine: the frame refers to its captures.
    auto body = [&]() -> Task<void> {
        co_await source.GetTask();
        resumedOn = std::this_thread::get_id();
    };
    std::thread awaiter([&] { task = body(); });
    awaiter.join();
    // The await began off the main thread, so the continuation runs inside this call, on the
    // thread making it. That is why the task is complete with no Drain and an empty queue.
    source.TrySetResult(1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST_F(AsyncFixture, SeveralAwaitersAllSeeTheValue) {
    TaskCompletionSource<int> source;
    Task<int> first = AwaitAndAdd(source.GetTask(), 1, trace);
    Task<int> second = AwaitAndAdd(source.GetTask(), 2, trace);
    source.TrySetResult(10);
    dispatcher.Drain();
    EXPECT_EQ(first.Result(), 11);
    EXPECT_EQ(second.Result(), 12);
}

TEST_F(AsyncFixture, RethrowsTheFirstErrorUnchanged) {
    TaskCompletionSource<int> source;
    // The first completion settles the source; later attempts return false and change nothing,
    // whether they bring an error or a value.
    EXPECT_TRUE(source.TrySetException(std::make_exception_ptr(Marked(1))));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(Marked(2))));
    EXPECT_FALSE(source.TrySetResult(5));
    // Kept for its address alone. The source still holds the exception after the catch block, so
    // no other object can take that address before the comparison.
    const Marked* thrownFirst = nullptr;
    try {
        source.GetTask().Result();
    } catch (const Marked& error) {
        thrownFirst = &error;
    }

    // The source has already failed, so the body runs straight through to its rethrow during the
    // call, and the task is faulted without a drain.
    auto body = [&]() -> Task<int> {
        try {
            co_return co_await source.GetTask();
        } catch (const Marked& error) {
            // The very object, not a copy or a wrapper.
            EXPECT_EQ(&error, thrownFirst);
            EXPECT_EQ(error.Mark, 1);
            throw;
        }
    };
    Task<int> task = body();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_FALSE(task.IsCanceled());
    EXPECT_THROW(task.Result(), Marked);
}

TEST_F(AsyncFixture, BodyErrorFaultsTheTaskAndCancellationIsRecognised) {
    auto fails = []() -> Task<void> {
        throw Marked(3);
        // Never reached, but its presence makes the lambda a coroutine. Without it the error would
        // leave the call itself instead of being stored in the task.
        co_return;
    };
    Task<void> failed = fails();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(ShortTypeName(failed.Exception()), "Marked");

    TaskCompletionSource<void> source;
    source.TrySetCanceled();
    EXPECT_TRUE(source.GetTask().IsCanceled());
    EXPECT_THROW(source.GetTask().Result(), OperationCanceledError);
}

// Eight threads spin on one flag so that they race to complete the same source. Odd numbers offer
// a value and even ones an error carrying their number: if 3 wins, Result gives 3, and if 4 wins,
// it throws a Marked with Mark 4.
TEST(TaskCompletionSourceTest, FirstCompletionWinsAcrossThreads) {
    for (int round = 0; round < 20; ++round) {
        TaskCompletionSource<int> source;
        std::atomic<bool> go{false};
        std::atomic<int> winner{-1};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&, i] {
                while (!go.load()) {
                }
                bool won = i % 2 ? source.TrySetResult(i)
                                 : source.TrySetException(std::make_exception_ptr(Marked(i)));
                if (won) {
                    int expected = -1;
                    // The swap from -1 works just once, so a second thread that also believed it
                    // had won would fail here.
                    EXPECT_TRUE(winner.compare_exchange_strong(expected, i));
                }
            });
        }
        go = true;
        for (auto& t : threads)
            t.join();
        ASSERT_GE(winner.load(), 0);
        Task<int> task = source.GetTask();
        if (winner % 2) {
            EXPECT_EQ(task.Result(), winner.load());
        } else {
            try {
                task.Result();
                ADD_FAILURE() << "expected an error";
            } catch (const Marked& error) {
                EXPECT_EQ(error.Mark, winner.load());
            }
        }
    }
}

// ---- Cancellation -------------------------------------------------------------------

TEST_F(AsyncFixture, CancelAfterFollowsTheDispatcherClock) {
    CancellationSource source;
    source.CancelAfter(100);
    clock.AdvanceMs(99);
    dispatcher.Drain();
    EXPECT_FALSE(source.IsCancellationRequested());
    clock.AdvanceMs(1);
    dispatcher.Drain();
    EXPECT_TRUE(source.Token().IsCancellationRequested());
}

TEST_F(AsyncFixture, CancelAfterReplacesTheEarlierDelayAndDisposeStopsIt) {
    CancellationSource replaced;
    replaced.CancelAfter(100);
    // Moves the due time from 100 to 300. Were the first timer still alive, it would fire within
    // the 299 ms advanced below.
    replaced.CancelAfter(300);
    CancellationSource disposed;
    disposed.CancelAfter(50);
    disposed.Dispose();
    CancellationSource infinite;
    infinite.CancelAfter(50);
    // -1 means no time limit and withdraws the pending timer; any lower value is refused.
    infinite.CancelAfter(-1);
    EXPECT_THROW(infinite.CancelAfter(-2), ArgumentOutOfRangeError);

    clock.AdvanceMs(299);
    dispatcher.Drain();
    EXPECT_FALSE(replaced.IsCancellationRequested());
    EXPECT_FALSE(disposed.IsCancellationRequested());
    EXPECT_FALSE(infinite.IsCancellationRequested());
    clock.AdvanceMs(1);
    dispatcher.Drain();
    EXPECT_TRUE(replaced.IsCancellationRequested());
    EXPECT_EQ(dispatcher.PendingTimerCount(), 0u);
}

TEST_F(AsyncFixture, DestroyedSourceLeavesNoTimerBehind) {
    {
        CancellationSource source;
        source.CancelAfter(10);
    }
    // The destructor must withdraw the timer, since nobody is left to cancel it by hand.
    EXPECT_EQ(dispatcher.PendingTimerCount(), 0u);
}

TEST(CancellationTest, RegisteredCallbacksRunOnceAndRemovedOnesNever) {
    CancellationSource source(nullptr);
    std::string trace;
    // The registration has to be held in a variable: like the scoped one below, it removes its
    // callback when destroyed.
    auto kept = source.Token().Register([&] { trace += "k"; });
    auto removed = source.Token().Register([&] { trace += "r"; });
    removed.Dispose();
    {
        auto scoped = source.Token().Register([&] { trace += "s"; });
    }
    source.Cancel();
    source.Cancel();
    EXPECT_EQ(trace, "k");
    // The source is already cancelled, so the callback runs during Register itself and the trace
    // grows from "k" to "kl".
    auto late = source.Token().Register([&] { trace += "l"; });
    EXPECT_EQ(trace, "kl");
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledError);
}

TEST(CancellationTest, CancelFromSeveralThreadsRunsEachCallbackOnce) {
    CancellationSource source(nullptr);
    std::atomic<int> runs{0};
    // Stays alive until all threads are joined; destroying it earlier would take the callback out
    // of the race.
    auto registration = source.Token().Register([&] { ++runs; });
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            while (!go.load()) {
            }
            source.Cancel();
        });
    }
    go = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(runs.load(), 1);
}

TEST(CancellationTest, NoneTokenNeverCancelsAndCallbacksAreDropped) {
    CancellationToken none = CancellationToken::None();
    bool called = false;
    auto registration = none.Register([&] { called = true; });
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_FALSE(called);
}

TEST(CancellationTest, CancelAfterWithoutDispatcherIsRefused) {
    CancellationSource source(nullptr);
    EXPECT_THROW(source.CancelAfter(10), InvalidOperationError);
}

// ---- Delay --------------------------------------------------------------------------

TEST_F(AsyncFixture, DelayCompletesOnceItsTimeHasPassed) {
    Task<void> delay = Delay(50);
    clock.AdvanceMs(49);
    dispatcher.Drain();
    EXPECT_FALSE(delay.IsCompleted());
    clock.AdvanceMs(1);
    dispatcher.Drain();
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    // A zero delay is complete on return, without a timer or a drain.
    EXPECT_TRUE(Delay(0).IsCompletedSuccessfully());
}

TEST_F(AsyncFixture, DelayRefusesNegativesOtherThanInfinite) {
    // The lowest 64-bit value is included so that the range check is shown to hold at the very end
    // of the type.
    for (std::int64_t ms : {std::int64_t{-2}, std::int64_t{-100}, INT64_MIN})
        EXPECT_THROW(Delay(ms), ArgumentOutOfRangeError) << ms;
}

TEST_F(AsyncFixture, InfiniteDelayEndsOnlyByCancellation) {
    CancellationSource source;
    Task<void> delay = Delay(-1, source.Token());
    // A million seconds is 1,000,000,000 ms, long enough to expose an endless delay that had been
    // given a large but finite timer.
    clock.AdvanceSeconds(1e6);
    dispatcher.Drain();
    EXPECT_FALSE(delay.IsCompleted());
    source.Cancel();
    // Cancelling completes the delay within the Cancel call, so no drain comes before this check.
    EXPECT_TRUE(delay.IsCanceled());
}

TEST_F(AsyncFixture, CancelledDelayFaultsAndStopsItsTimer) {
    CancellationSource source;
    Task<void> delay = Delay(1000, source.Token());
    source.Cancel();
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_EQ(dispatcher.PendingTimerCount(), 0u);

    CancellationSource early;
    early.Cancel();
    // A token that is already cancelled gives a cancelled task at once, with no need to move the
    // clock.
    EXPECT_TRUE(Delay(1000, early.Token()).IsCanceled());
}

TEST_F(AsyncFixture, DelayThatFiresFirstIgnoresLaterCancellation) {
    CancellationSource source;
    Task<void> delay = Delay(10, source.Token());
    clock.AdvanceMs(10);
    dispatcher.Drain();
    // The delay has completed by now, and a finished task keeps its outcome.
    source.Cancel();
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

TEST(DelayTest, NeedsACurrentDispatcher) {
    // A precondition of the test: a scope left installed by an earlier one would let Delay
    // succeed.
    ASSERT_EQ(MainThreadDispatcher::Current(), nullptr);
    EXPECT_THROW(Delay(10), InvalidOperationError);
}

// ---- WhenAny ------------------------------------------------------------------------

TEST_F(AsyncFixture, WhenAnyPicksTheFirstListedOfThoseAlreadyDone) {
    TaskCompletionSource<int> pending;
    Task<int> second = FromResult(2);
    Task<int> third = FromResult(3);
    Task<Task<int>> any = WhenAny(std::vector<Task<int>>{pending.GetTask(), second, third});
    ASSERT_TRUE(any.IsCompleted());
    // Two tasks are done when the call is made, and the place in the list decides between them.
    EXPECT_TRUE(any.Result() == second);
    pending.TrySetResult(1);
}

TEST_F(AsyncFixture, WhenAnyPicksTheFirstToComplete) {
    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    Task<Task<int>> any = WhenAny(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    EXPECT_FALSE(any.IsCompleted());
    b.TrySetException(std::make_exception_ptr(Marked(9)));
    a.TrySetResult(1);
    // The winner failed, yet the race itself succeeds: it reports which task finished and leaves
    // that task's error to whoever reads its result.
    ASSERT_TRUE(any.IsCompletedSuccessfully());
    // The comparison is about identity, not value: b has no value, and a second handle from the
    // same source still counts as the same task.
    EXPECT_TRUE(any.Result() == b.GetTask());
    EXPECT_THROW(WhenAny(std::vector<Task<int>>{}), ArgumentOutOfRangeError);
}

TEST_F(AsyncFixture, WhenAnyOverANeverEndingDelayLeavesNothingBehind) {
    // A pending loser must not be kept alive by the race (LeakSanitizer checks).
    CancellationSource source;
    Task<void> forever = Delay(-1, source.Token());
    Task<Task<void>> any = WhenAny(std::vector<Task<void>>{forever, Delay(5)});
    clock.AdvanceMs(5);
    dispatcher.Drain();
    EXPECT_TRUE(any.IsCompleted());
    EXPECT_FALSE(any.Result() == forever);
}

}  // namespace
