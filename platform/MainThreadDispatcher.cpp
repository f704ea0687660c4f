/*
 * Queues work and timers from other threads under one mutex and runs them on the main thread in
 * Drain. Post and PostAfter only store, and Drain takes work out under the lock but runs it
 * through RunGuarded with the lock released, so a piece may itself post, set or cancel timers. The
 * process-wide current pointer is separate from that mutex: Scope swaps it, and Current reads it
 * from whichever thread asks.
 */
#include "MainThreadDispatcher.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

#include "Errors.h"
#include "Log.h"

namespace Platform {

namespace {
std::atomic<MainThreadDispatcher*> current{nullptr};
}

MainThreadDispatcher::MainThreadDispatcher(const IClock& clock)
    : _clock(&clock), _mainThread(std::this_thread::get_id()) {}

MainThreadDispatcher::~MainThreadDispatcher() {
    // A dangling current dispatcher would be worse than none.
    MainThreadDispatcher* self = this;
    // Clears the pointer only if it still names this dispatcher. The local copy is needed because
    // a failed exchange writes the actual value into its first argument.
    current.compare_exchange_strong(self, nullptr);
}

// Moves the main-thread role to the caller; from then on Drain throws on the thread that had it
// before.
void MainThreadDispatcher::BindToCurrentThread() {
    std::lock_guard lock(_mutex);
    _mainThread = std::this_thread::get_id();
}

bool MainThreadDispatcher::IsMainThread() const {
    return std::this_thread::get_id() == MainThreadId();
}

std::thread::id MainThreadDispatcher::MainThreadId() const {
    std::lock_guard lock(_mutex);
    return _mainThread;
}

void MainThreadDispatcher::Post(std::function<void()> work) {
    // Empty work is dropped here, so it is neither counted as pending nor as run.
    if (!work)
        return;
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

MainThreadDispatcher::TimerId MainThreadDispatcher::PostAfter(std::int64_t ms,
                                                              std::function<void()> work) {
    // A negative delay counts as 0. Even then the work waits for a Drain; it is not run inside
    // this call.
    std::int64_t due = _clock->MonotonicMs() + std::max<std::int64_t>(ms, 0);
    std::lock_guard lock(_mutex);
    // Ids start at 1 and count up, which leaves 0 free for callers to mean "no timer".
    TimerId id = _nextTimer++;
    _timers.emplace(id, Timer{due, std::move(work)});
    return id;
}

bool MainThreadDispatcher::CancelTimer(TimerId id) {
    std::function<void()> removed;  // destroyed outside the lock: it may cancel timers itself
    std::lock_guard lock(_mutex);
    auto it = _timers.find(id);
    if (it == _timers.end())
        return false;
    removed = std::move(it->second.Work);
    _timers.erase(it);
    return true;
}

void MainThreadDispatcher::RunGuarded(std::function<void()>& work) {
    try {
        if (work)
            work();
    } catch (const std::exception& error) {
        Log::Error("Posted work failed: " + ShortTypeName(error) + ": " + error.what());
    } catch (...) {
        Log::Error("Posted work failed: Exception");
    }
}

std::size_t MainThreadDispatcher::Drain() {
    if (!IsMainThread())
        throw InvalidOperationError("MainThreadDispatcher::Drain called off the main thread");

    // The clock is read once, so a timer that comes due while this drain runs waits for the next
    // one.
    std::int64_t now = _clock->MonotonicMs();
    std::vector<std::pair<std::int64_t, TimerId>> due;
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, timer] : _timers) {
            if (timer.DueMs <= now)
                due.emplace_back(timer.DueMs, id);
        }
        // Taking the whole queue fixes the batch; a piece that posts itself again cannot keep this
        // loop going.
        batch.swap(_queue);
    }
    // Due order; ties in the order the timers were set.
    std::sort(due.begin(), due.end());

    std::size_t ran = 0;
    for (const auto& entry : due) {
        std::function<void()> work;
        {
            // A timer run earlier in this drain may have cancelled this one.
            std::lock_guard lock(_mutex);
            auto it = _timers.find(entry.second);
            if (it == _timers.end())
                continue;
            // Removed before it runs, so CancelTimer called from inside the work returns false for
            // its own id.
            work = std::move(it->second.Work);
            _timers.erase(it);
        }
        RunGuarded(work);
        ++ran;
    }
    for (auto& work : batch) {
        RunGuarded(work);
        ++ran;
    }
    return ran;
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(_mutex);
    // Timers are not included, nor is a batch that Drain has already taken.
    return _queue.size();
}

std::size_t MainThreadDispatcher::PendingTimerCount() const {
    std::lock_guard lock(_mutex);
    return _timers.size();
}

MainThreadDispatcher* MainThreadDispatcher::Current() {
    return current.load();
}

// Scopes nest, so they must end in reverse order of creation for each to put back the right
// pointer.
MainThreadDispatcher::Scope::Scope(MainThreadDispatcher& dispatcher)
    : _previous(current.exchange(&dispatcher)) {}

MainThreadDispatcher::Scope::~Scope() {
    current.store(_previous);
}

}  // namespace Platform
