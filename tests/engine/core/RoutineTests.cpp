/*
 * Checks the coroutines that a component starts: when their waits end, what stops them and when
 * their frames are freed. Starting one runs its body at once up to the first wait, and later
 * frames resume it. The small routines below report through pointers to a counter, a frame number
 * or a log owned by the test, which then steps the world and compares. Those variables must
 * therefore outlive the routine, or the routine must be stopped first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace Engine::Testing {
namespace {

class RoutineHost : public Component {};

// Counts its destruction, so a test sees a routine's frame go.
struct FrameGuard {
    // Points at the test's counter, which must still exist when the coroutine's frame is
    // destroyed.
    int* Destroyed;
    ~FrameGuard() { ++*Destroyed; }
};

// This and the next three store the number of the frame in which they resume. Parameters are
// copied into the coroutine's frame, so the result has to go out through a pointer.
Routine NextFrameThenMark(const FrameTime* time, std::uint64_t* at) {
    co_await NextFrame{};
    *at = time->FrameCount();
}
Routine GameSecondsThenMark(const FrameTime* time, double seconds, std::uint64_t* at) {
    co_await WaitForSeconds{seconds};
    *at = time->FrameCount();
}
Routine RealSecondsThenMark(const FrameTime* time, double seconds, std::uint64_t* at) {
    co_await WaitForSecondsRealtime{seconds};
    *at = time->FrameCount();
}
// The condition captures the pointer and not the value, so a change the test makes later is seen.
Routine UntilThenMark(const FrameTime* time, const bool* flag, std::uint64_t* at) {
    co_await WaitUntil{[flag] { return *flag; }};
    *at = time->FrameCount();
}
Routine CountForever(int* ticks, int* destroyed) {
    // The loop never ends by itself, so the guard's destructor runs only when the suspended frame
    // is destroyed from outside.
    FrameGuard guard{destroyed};
    while (true) {
        ++*ticks;
        co_await NextFrame{};
    }
}
Routine Child(Log* log) {
    log->push_back("child.begin");
    co_await NextFrame{};
    co_await NextFrame{};
    log->push_back("child.end");
}
Routine Parent(Log* log) {
    log->push_back("parent.begin");
    // Awaiting another routine starts it at once and holds this one until it has ended.
    co_await Child(log);
    log->push_back("parent.after");
}
Routine Fails() {
    // Waiting first moves the throw into a later frame, away from the StartRoutine call.
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

class Routines : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override {
        // The world owns the component; host is just a pointer to it and dangles once the object
        // is destroyed. The frame that follows takes the host past its own start-up.
        host = &W().CreateObject("Host").AddComponent<RoutineHost>();
        Frames(1);
    }
    RoutineHost* host = nullptr;
};

struct WaitCase {
    const char* Name;
    float TimeScale;
    int Kind;  // 0 next frame, 1 game seconds, 2 real seconds
    double Seconds;
    int FramesLater;  // -1: not within 60 frames
};

TEST_F(Routines, WaitsEndOnTheFirstFrameWhoseElapsedTimeReachesThem) {
    // Frames last 1/60 s, so 0.1 s takes 6 of them, and 12 at half speed, where each adds 1/120 s
    // of game time. A wait of zero seconds still costs one frame.
    const WaitCase cases[] = {
        {"next frame", 1.0f, 0, 0.0, 1},
        {"next frame at scale 0", 0.0f, 0, 0.0, 1},
        {"0.1 s game time", 1.0f, 1, 0.1, 6},
        {"0.1 s game time at half speed", 0.5f, 1, 0.1, 12},
        {"game time stands at scale 0", 0.0f, 1, 0.1, -1},
        {"zero game seconds: next frame", 0.0f, 1, 0.0, 1},
        {"0.1 s real time at scale 0", 0.0f, 2, 0.1, 6},
        {"1 s real time", 1.0f, 2, 1.0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        W().Time().SetTimeScale(c.TimeScale);
        // Zero stands for "not resumed yet" and ends the loop below as soon as it changes.
        std::uint64_t at = 0;
        std::uint64_t start = W().Time().FrameCount();
        const FrameTime* time = &W().Time();
        RoutineHandle handle = c.Kind == 0 ? host->StartRoutine(NextFrameThenMark(time, &at))
                               : c.Kind == 1
                                   ? host->StartRoutine(GameSecondsThenMark(time, c.Seconds, &at))
                                   : host->StartRoutine(RealSecondsThenMark(time, c.Seconds, &at));
        // Sixty frames are just enough for the longest case, 1 s of real time.
        for (int i = 0; i < 60 && at == 0; ++i)
            Frames(1);
        if (c.FramesLater < 0) {
            EXPECT_EQ(at, 0u);
            EXPECT_TRUE(handle.IsRunning());
            // The wait is still pending and holds the address of this pass's variable. Left
            // running, it would end when a later case sets the scale back to 1 and write to a
            // variable that is gone.
            handle.Stop();
        } else {
            EXPECT_EQ(at - start, static_cast<std::uint64_t>(c.FramesLater));
            EXPECT_FALSE(handle.IsRunning());
        }
    }
}

TEST_F(Routines, RealTimeWaitsFollowTheClockThroughAStalledFrame) {
    std::uint64_t at = 0;
    const std::uint64_t start = W().Time().FrameCount();
    host->StartRoutine(RealSecondsThenMark(&W().Time(), 2.0, &at));
    Clock.AdvanceSeconds(2.5);  // one frame stalls longer than a frame may count
    // A single frame after a 2.5 s jump must end the 2 s wait, so real time is taken from the
    // clock and not from the limited frame time.
    W().Frame();
    EXPECT_EQ(at, start + 1);
}

TEST_F(Routines, WaitUntilIsAskedFromTheNextFrameOn) {
    bool flag = true;
    std::uint64_t at = 0;
    std::uint64_t start = W().Time().FrameCount();
    host->StartRoutine(UntilThenMark(&W().Time(), &flag, &at));
    // The flag was already true at the start, yet the condition is first asked in the next frame.
    EXPECT_EQ(at, 0u);
    Frames(1);
    EXPECT_EQ(at, start + 1);

    flag = false;
    at = 0;
    host->StartRoutine(UntilThenMark(&W().Time(), &flag, &at));
    Frames(3);
    EXPECT_EQ(at, 0u);
    flag = true;
    Frames(1);
    EXPECT_EQ(at, W().Time().FrameCount());
}

TEST_F(Routines, StopWithTheirOwnerAndFreeTheirFrame) {
    int ticks = 0;
    int destroyed = 0;
    host->StartRoutine(CountForever(&ticks, &destroyed));
    EXPECT_EQ(ticks, 1);  // runs at once up to its first wait
    Frames(2);
    EXPECT_EQ(ticks, 3);
    W().Destroy(host->Object());
    Frames(3);
    EXPECT_EQ(ticks, 4);  // the owner goes at the end of the first of these frames
    // The guard inside the endless loop has run, so the frame was freed and not merely left
    // suspended.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(W().Routines().RunningCount(), 0u);
}

TEST_F(Routines, StopOnDisableOnlyWhenAskedTo) {
    struct Case {
        const char* Name;
        RoutineStop Rule;
        bool HideObject;
        bool Survives;
    };
    const Case cases[] = {
        {"default, component disabled", RoutineStop::OnDestroy, false, true},
        {"default, object hidden", RoutineStop::OnDestroy, true, true},
        {"on disable, component disabled", RoutineStop::OnDisable, false, false},
        {"on disable, object hidden", RoutineStop::OnDisable, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        int ticks = 0;
        int destroyed = 0;
        RoutineHandle handle = host->StartRoutine(CountForever(&ticks, &destroyed), c.Rule);
        if (c.HideObject)
            host->Object().SetActive(false);
        else
            host->SetEnabled(false);
        Frames(1);
        EXPECT_EQ(handle.IsRunning(), c.Survives);
        // One tick comes from starting. A survivor gets a second in the single frame, which shows
        // that its owner being hidden or disabled does not hold it back.
        EXPECT_EQ(ticks, c.Survives ? 2 : 1);
        // Undoes whichever of the two was changed, so the next case starts from a shown and
        // enabled host.
        host->Object().SetActive(true);
        host->SetEnabled(true);
        // In the last two cases the routine has already ended, so stopping it again must do
        // nothing; the count of 1 shows its frame was freed once.
        handle.Stop();
        EXPECT_EQ(destroyed, 1);
    }
}

TEST_F(Routines, AParentResumesRightWhenItsChildEnds) {
    Log log;
    host->StartRoutine(Parent(&log));
    EXPECT_THAT(log, ::testing::ElementsAre("parent.begin", "child.begin"));
    Frames(1);
    // The first frame just takes the child from its first wait to its second, so nothing new is
    // logged. In the second frame the child ends and the parent goes on without waiting for
    // another.
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_THAT(log,
                ::testing::ElementsAre("parent.begin", "child.begin", "child.end", "parent.after"));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    Platform::LogCapture capture;
    int ticks = 0;
    int destroyed = 0;
    RoutineHandle failing = host->StartRoutine(Fails());
    RoutineHandle counting = host->StartRoutine(CountForever(&ticks, &destroyed));
    // The first frame brings the exception; the second shows that the loop and the other routine
    // carry on.
    Frames(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(counting.IsRunning());
    EXPECT_TRUE(capture.Contains("routine broke"));
    // Frees the counting routine's frame while the local counter its guard writes to still exists.
    counting.Stop();
}

}  // namespace
}  // namespace Engine::Testing
