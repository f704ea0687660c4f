#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine {

// Keeps the window loop to a target frame rate by sleeping out what is left of each frame's
// budget. A loop that falls behind starts counting afresh instead of rushing to catch up.
class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using NowFunction = std::function<TimePoint()>;
    using SleepFunction = std::function<void(TimePoint until)>;

    // On the steady clock, sleeping the thread.
    FramePacer();
    FramePacer(NowFunction now, SleepFunction sleepUntil);

    // At the end of every frame; 0 or less runs unpaced.
    void EndFrame(int targetFrameRate);

    std::uint64_t Sleeps() const { return _sleeps; }

private:
    NowFunction _now;
    SleepFunction _sleepUntil;
    TimePoint _nextFrame;
    std::uint64_t _sleeps = 0;
};

}  // namespace Engine
