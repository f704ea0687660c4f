#pragma once

#include <chrono>
#include <cmath>
#include <thread>

namespace Gravlen::Testing {

// Runs frames of a run (a world harness with Frame() and FrameSeconds) until done() holds or
// the game time limit has passed; returns done().
template <class Run, class Done>
bool RunUntil(Run& run, Done done, double seconds) {
    const long frames = std::lround(seconds / Run::FrameSeconds);
    for (long i = 0; i < frames && !done(); ++i)
        run.Frame();
    return done();
}

// Frames, with real time between them for replies from other threads to arrive, until
// done() holds or the real time limit has passed; returns whether done() held.
template <class Run, class Done>
bool RunUntilInRealTime(Run& run, Done done,
                        std::chrono::steady_clock::duration limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        run.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace Gravlen::Testing
