#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FramePacer.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// A pacer on a hand-driven clock: sleeping moves the clock to the wake-up time.
struct PacedLoop {
    FramePacer::TimePoint now{};
    std::vector<FramePacer::TimePoint> wakeUps;
    FramePacer pacer{[this] { return now; },
                     [this](FramePacer::TimePoint until) {
                         wakeUps.push_back(until);
                         now = until;
                     }};
    std::chrono::milliseconds Since(FramePacer::TimePoint t) const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t - FramePacer::TimePoint{});
    }
};

TEST(FramePacer, SleepsOutTheBudgetAndNeverCatchesUp) {
    PacedLoop loop;
    loop.now += 5ms;  // the first frame's work
    loop.pacer.EndFrame(50);
    ASSERT_EQ(loop.wakeUps.size(), 1u);
    EXPECT_EQ(loop.Since(loop.wakeUps[0]), 20ms);  // from the loop's start

    loop.now += 45ms;  // a slow frame: over budget, no sleep
    loop.pacer.EndFrame(50);
    EXPECT_EQ(loop.wakeUps.size(), 1u);

    loop.now += 4ms;  // the next budget counts from the end of the slow frame
    loop.pacer.EndFrame(50);
    ASSERT_EQ(loop.wakeUps.size(), 2u);
    EXPECT_EQ(loop.Since(loop.wakeUps[1]), 85ms);
    EXPECT_EQ(loop.pacer.Sleeps(), 2u);
}

TEST(FramePacer, RunsUnpacedWithoutATargetAndCountsAFreshTargetFromNow) {
    PacedLoop loop;
    for (int fps : {0, -1, 0}) {
        loop.now += 1s;
        loop.pacer.EndFrame(fps);
    }
    EXPECT_TRUE(loop.wakeUps.empty());
    loop.now += 1ms;
    loop.pacer.EndFrame(100);
    ASSERT_EQ(loop.wakeUps.size(), 1u);
    EXPECT_EQ(loop.Since(loop.wakeUps[0]), 3010ms);
}

}  // namespace
}  // namespace Engine
