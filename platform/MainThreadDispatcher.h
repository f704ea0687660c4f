#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Clock.h"

namespace Platform {

// The main thread's work queue. Any thread may post; the main loop drains it once per
// frame, in posting order. Timers run on the main thread from Drain once due on the clock.
class MainThreadDispatcher {
public:
    using TimerId = std::uint64_t;

    // Binds to the calling thread as the main thread.
    explicit MainThreadDispatcher(const IClock& clock = SystemClock::Shared());
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    void BindToCurrentThread();
    bool IsMainThread() const;
    std::thread::id MainThreadId() const;
    const IClock& Clock() const { return *_clock; }

    void Post(std::function<void()> work);
    // Runs work on the main thread once ms have passed on the clock. Any thread.
    TimerId PostAfter(std::int64_t ms, std::function<void()> work);
    // Returns whether the timer was still pending.
    bool CancelTimer(TimerId id);

    // Main thread only: runs the timers now due (in due order), then the work queued before
    // this call. Work posted meanwhile waits for the next drain. An exception thrown by a
    // piece of work is logged as an error and the rest still runs. Returns pieces run.
    std::size_t Drain();
    std::size_t PendingCount() const;
    std::size_t PendingTimerCount() const;

    // Expires when the dispatcher is destroyed, for holders of timers that may outlive it.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

    // The dispatcher of the running main loop (a synchronisation context); null when none.
    static MainThreadDispatcher* Current();
    // Installs the given dispatcher as current while alive; restores the previous one after.
    class Scope {
    public:
        explicit Scope(MainThreadDispatcher& dispatcher);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MainThreadDispatcher* _previous;
    };

private:
    struct Timer {
        std::int64_t DueMs;
        std::function<void()> Work;
    };
    static void RunGuarded(std::function<void()>& work);

    const IClock* _clock;
    std::thread::id _mainThread;
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _queue;
    std::map<TimerId, Timer> _timers;
    TimerId _nextTimer = 1;
    std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
};

}  // namespace Platform
