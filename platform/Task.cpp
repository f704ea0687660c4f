/*
 * Implements cancellation and the timed delay on top of the dispatcher's timers. A source and its
 * tokens share one CancellationState, whose Cancel runs the registered callbacks; CancelAfter
 * merely schedules that call. Delay lets a timer and a token callback compete to complete one
 * task, and the first completion wins. Callbacks are run with the locks released, since they may
 * come back into the same objects.
 */
#include "Task.h"

#include <algorithm>

namespace Platform {

namespace Detail {

// The flag is checked under the lock that Cancel holds while setting it. A callback is therefore
// either in the list Cancel takes or run here on the calling thread, never both and never neither.
CancellationState::Id CancellationState::Register(std::function<void()> callback) {
    {
        std::lock_guard lock(_mutex);
        if (!_cancelled.load()) {
            Id id = _next++;
            _callbacks.emplace_back(id, std::move(callback));
            return id;
        }
    }
    callback();
    return 0;
}

// An unknown id is ignored. A callback that Cancel has already taken is no longer in the list, so
// it still runs, and this call does not wait for it.
void CancellationState::Unregister(Id id) {
    std::function<void()> removed;  // destroyed outside the lock: it may own a registration
    std::lock_guard lock(_mutex);
    auto it = std::find_if(_callbacks.begin(), _callbacks.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it != _callbacks.end()) {
        removed = std::move(it->second);
        _callbacks.erase(it);
    }
}

void CancellationState::Cancel() {
    std::vector<std::pair<Id, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(_mutex);
        // Only the first call gets past here; a later one returns at once, even if the callbacks
        // are still running.
        if (_cancelled.exchange(true))
            return;
        callbacks.swap(_callbacks);
    }
    // Latest registration first, as .NET does. Every callback runs; the first error is
    // rethrown afterwards.
    std::exception_ptr first;
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        try {
            it->second();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

}  // namespace Detail

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    // The none token drops the callback, as nothing could ever trigger it.
    if (!_state)
        return {};
    auto id = _state->Register(std::move(callback));
    // 0 means the callback has already run, so there is nothing to unregister.
    if (id == 0)
        return {};
    return CancellationRegistration(_state, id);
}

CancellationSource::CancellationSource(MainThreadDispatcher* dispatcher)
    : _dispatcher(dispatcher ? dispatcher : MainThreadDispatcher::Current()) {}

CancellationSource::~CancellationSource() {
    Dispose();
}

void CancellationSource::Cancel() {
    // Stops the timer first and releases _timerMutex, so a callback may use this source without
    // deadlock.
    Dispose();
    _state->Cancel();
}

void CancellationSource::CancelAfter(std::int64_t ms) {
    if (ms < -1)
        throw ArgumentOutOfRangeError("CancelAfter: the delay must be -1 or more");
    if (_state->IsCancellationRequested())
        return;
    std::lock_guard lock(_timerMutex);
    // A new delay replaces the old one, and -1 just removes it.
    StopTimer();
    if (ms == -1)
        return;
    if (!_dispatcher)
        _dispatcher = MainThreadDispatcher::Current();  // one may have started since
    if (!_dispatcher)
        throw InvalidOperationError("CancelAfter needs a main-thread dispatcher");
    _dispatcherLifetime = _dispatcher->Lifetime();
    // Held weakly so that a pending timer does not keep the state alive.
    std::weak_ptr<Detail::CancellationState> weak = _state;
    _timer = _dispatcher->PostAfter(ms, [weak] {
        if (auto state = weak.lock())
            state->Cancel();
    });
}

void CancellationSource::Dispose() {
    std::lock_guard lock(_timerMutex);
    StopTimer();
}

void CancellationSource::StopTimer() {
    // The lifetime is checked before the raw pointer is used. A timer that has already fired
    // leaves its id here, which is harmless because CancelTimer ignores ids it no longer has.
    if (_timer != 0 && !_dispatcherLifetime.expired())
        _dispatcher->CancelTimer(_timer);
    _timer = 0;
}

namespace {

// What a pending delay holds: its result, its timer and its token registration.
struct DelayState {
    TaskCompletionSource<void> Source;
    std::mutex Mutex;
    MainThreadDispatcher* Dispatcher = nullptr;
    std::weak_ptr<const void> DispatcherLifetime;
    // 0 while no timer is set, and again once it has fired or been cancelled.
    MainThreadDispatcher::TimerId Timer = 0;
    CancellationRegistration Registration;
};

}  // namespace

Task<void> Delay(std::int64_t ms, CancellationToken token) {
    if (ms < -1)
        throw ArgumentOutOfRangeError("Delay: the delay must be -1 or more");
    // Checked before the zero case: a cancelled token with a delay of 0 gives a cancelled task,
    // not a completed one.
    if (token.IsCancellationRequested())
        return FromException<void>(
            std::make_exception_ptr(OperationCanceledError("The operation was canceled.")));
    if (ms == 0)
        return CompletedTask();

    auto state = std::make_shared<DelayState>();
    Task<void> task = state->Source.GetTask();
    if (ms > 0) {
        MainThreadDispatcher* dispatcher = MainThreadDispatcher::Current();
        // Thrown before the token registration, so a failed call leaves no callback behind.
        if (!dispatcher)
            throw InvalidOperationError("Delay needs a main-thread dispatcher");
        state->Dispatcher = dispatcher;
        state->DispatcherLifetime = dispatcher->Lifetime();
    }

    if (token.CanBeCanceled()) {
        // The token owns the delay until it fires or the registration is removed.
        auto registration = token.Register([delay = state] {
            delay->Source.TrySetCanceled();
            std::lock_guard lock(delay->Mutex);
            if (delay->Timer != 0 && !delay->DispatcherLifetime.expired())
                delay->Dispatcher->CancelTimer(delay->Timer);
            delay->Timer = 0;
        });
        // Taken only after Register returns: if cancellation came first, Register runs the
        // callback inline, and that locks the same mutex.
        std::lock_guard lock(state->Mutex);
        state->Registration = std::move(registration);
    }
    // The task is already complete if the callback ran during registration; no timer is needed
    // then.
    if (ms > 0 && !task.IsCompleted()) {
        // Held across PostAfter so that a timer firing at once on the main thread waits until its
        // id is stored; otherwise the store would overwrite the 0 it sets.
        std::lock_guard lock(state->Mutex);
        // The timer owns the delay until it fires or is cancelled.
        state->Timer = state->Dispatcher->PostAfter(ms, [state] {
            CancellationRegistration registration;
            {
                std::lock_guard lock(state->Mutex);
                state->Timer = 0;
                registration = std::move(state->Registration);
            }
            // Disposed with the mutex released and before completion, so the token no longer holds
            // the delay when continuations run.
            registration.Dispose();
            state->Source.TrySetResult();
        });
    }
    return task;
}

}  // namespace Platform
