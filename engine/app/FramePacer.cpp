/*
 * Holds a loop to a frame rate by sleeping until a running deadline, with the clock and the sleep
 * passed in as functions.
 */
#include "engine/app/FramePacer.h"

#include <thread>

namespace Engine {

FramePacer::FramePacer()
    : FramePacer([] { return std::chrono::steady_clock::now(); },
                 [](TimePoint until) { std::this_thread::sleep_until(until); }) {}

FramePacer::FramePacer(NowFunction now, SleepFunction sleepUntil)
    : _now(std::move(now)), _sleepUntil(std::move(sleepUntil)), _nextFrame(_now()) {}

void FramePacer::EndFrame(int targetFrameRate) {
    const TimePoint now = _now();
    if (targetFrameRate <= 0) {
        _nextFrame = now;  // a rate set later counts from here
        return;
    }
    // Counted from the last deadline, not from now, so oversleeping doesn't add up: at 50 frames a
    // second the deadlines stay 20 ms apart.
    _nextFrame += std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    if (_nextFrame <= now) {
        _nextFrame = now;
        return;
    }
    ++_sleeps;
    _sleepUntil(_nextFrame);
}

}  // namespace Engine
