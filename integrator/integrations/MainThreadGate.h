#pragma once

#include <functional>

namespace Orvina::Integrator {

// Runs SDK callbacks that change adapter state on the main thread: inline when called
// there (or when no main loop runs), else posted to the main thread's queue.
class MainThreadGate {
public:
    MainThreadGate() = delete;
    static void Run(std::function<void()> work);
};

}  // namespace Orvina::Integrator
