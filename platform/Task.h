#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Errors.h"
#include "MainThreadDispatcher.h"

namespace Platform {

namespace Detail {

// Shared result of a task: completes once, then runs its continuations.
template <class T>
class TaskState {
public:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    bool IsCompleted() const {
        std::lock_guard lock(_mutex);
        return _done;
    }

    // First completion wins; returns whether this call completed the state.
    template <class... U>
    bool TrySetValue(U&&... value) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(_mutex);
            if (_done)
                return false;
            _value.emplace(std::forward<U>(value)...);
            _done = true;
            continuations.swap(_continuations);
        }
        for (auto& c : continuations)
            c();
        return true;
    }

    bool TrySetException(std::exception_ptr error) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(_mutex);
            if (_done)
                return false;
            _error = std::move(error);
            _done = true;
            continuations.swap(_continuations);
        }
        for (auto& c : continuations)
            c();
        return true;
    }

    // Runs continuation when complete: inline now if already complete, else on the
    // completing thread.
    void OnCompleted(std::function<void()> continuation) {
        {
            std::lock_guard lock(_mutex);
            if (!_done) {
                _continuations.push_back(std::move(continuation));
                return;
            }
        }
        continuation();
    }

    std::exception_ptr Exception() const {
        std::lock_guard lock(_mutex);
        return _error;
    }

    // Requires completion. Rethrows the stored error unchanged.
    const Stored& Get() const {
        std::lock_guard lock(_mutex);
        if (!_done)
            throw InvalidOperationError("task is not complete");
        if (_error)
            std::rethrow_exception(_error);
        return *_value;
    }

private:
    mutable std::mutex _mutex;
    bool _done = false;
    std::optional<Stored> _value;
    std::exception_ptr _error;
    std::vector<std::function<void()>> _continuations;
};

}  // namespace Detail

template <class T = void>
class Task;

namespace Detail {

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> State = std::make_shared<TaskState<T>>();
    // Eager: the body runs at once, up to its first suspension.
    std::suspend_never initial_suspend() noexcept { return {}; }
    // The frame frees itself at the end; the state outlives it.
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { State->TrySetException(std::current_exception()); }
};

template <class T>
struct Promise : PromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        this->State->TrySetValue(std::forward<U>(value));
    }
};

template <>
struct Promise<void> : PromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { this->State->TrySetValue(); }
};

}  // namespace Detail

// A task that starts at once and stores a value or an error. Several may await it.
// Awaited on the main thread before it completes, it resumes there through the
// dispatcher's queue; a task already complete continues inline.
template <class T>
class Task {
public:
    using promise_type = Detail::Promise<T>;
    using State = Detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    bool IsFaulted() const { return IsCompleted() && _state->Exception() != nullptr; }
    bool IsCanceled() const {
        if (!IsFaulted())
            return false;
        try {
            std::rethrow_exception(_state->Exception());
        } catch (const OperationCanceledError&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !IsFaulted(); }
    std::exception_ptr Exception() const { return _state ? _state->Exception() : nullptr; }

    // The value of a completed task; rethrows its error.
    decltype(auto) Result() const {
        if constexpr (std::is_void_v<T>) {
            Get();
        } else {
            return static_cast<const T&>(Get());
        }
    }

    // Continuation runs inline: now if complete, else on the completing thread.
    void OnCompleted(std::function<void()> continuation) const {
        _state->OnCompleted(std::move(continuation));
    }

    // Same identity: both handles refer to one task.
    bool operator==(const Task& other) const { return _state == other._state; }

    // The shared result; continuations kept in it should hold it weakly, or a task that
    // never completes keeps itself alive.
    const std::shared_ptr<State>& SharedState() const { return _state; }

    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<State>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }

    struct Awaiter {
        std::shared_ptr<State> Shared;
        bool await_ready() const { return Shared->IsCompleted(); }
        void await_suspend(std::coroutine_handle<> handle) const {
            MainThreadDispatcher* dispatcher = MainThreadDispatcher::Current();
            if (dispatcher && dispatcher->IsMainThread()) {
                // A dispatcher gone by then (the loop has shut down) cannot resume it.
                Shared->OnCompleted([dispatcher, lifetime = dispatcher->Lifetime(), handle] {
                    if (!lifetime.expired())
                        dispatcher->Post([handle] { handle.resume(); });
                });
            } else {
                Shared->OnCompleted([handle] { handle.resume(); });
            }
        }
        decltype(auto) await_resume() const {
            if constexpr (std::is_void_v<T>) {
                Shared->Get();
            } else {
                return Shared->Get();
            }
        }
    };
    Awaiter operator co_await() const {
        if (!_state)
            throw InvalidOperationError("awaiting an empty task");
        return Awaiter{_state};
    }

private:
    decltype(auto) Get() const {
        if (!_state)
            throw InvalidOperationError("empty task");
        return _state->Get();
    }
    std::shared_ptr<State> _state;
};

template <class T>
Task<T> Detail::Promise<T>::get_return_object() {
    return Task<T>(this->State);
}
inline Task<void> Detail::Promise<void>::get_return_object() {
    return Task<void>(this->State);
}

// A task completed by hand, from any thread; the first completion wins.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<typename Task<T>::State>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        return _state->TrySetValue(std::forward<U>(value)...);
    }
    bool TrySetException(std::exception_ptr error) {
        return _state->TrySetException(std::move(error));
    }
    bool TrySetCanceled() {
        return TrySetException(
            std::make_exception_ptr(OperationCanceledError("The operation was canceled.")));
    }

private:
    std::shared_ptr<typename Task<T>::State> _state;
};

inline Task<void> CompletedTask() {
    TaskCompletionSource<void> source;
    source.TrySetResult();
    return source.GetTask();
}

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    TaskCompletionSource<std::decay_t<T>> source;
    source.TrySetResult(std::forward<T>(value));
    return source.GetTask();
}

template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    return Task<T>::FromException(std::move(error));
}

// ---- Cancellation -------------------------------------------------------------------

namespace Detail {

class CancellationState {
public:
    using Id = std::uint64_t;
    bool IsCancellationRequested() const { return _cancelled.load(); }
    // 0 when the callback already ran because cancellation came first.
    // Cancel runs the callbacks latest first; an error in one does not stop the others and
    // the first is rethrown afterwards.
    Id Register(std::function<void()> callback);
    void Unregister(Id id);
    void Cancel();

private:
    std::atomic<bool> _cancelled{false};
    std::mutex _mutex;
    std::vector<std::pair<Id, std::function<void()>>> _callbacks;
    Id _next = 1;
};

}  // namespace Detail

// Removes its callback when disposed or destroyed.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept {
        *this = std::move(other);
    }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept {
        if (this != &other) {
            Dispose();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ~CancellationRegistration() { Dispose(); }
    void Dispose() {
        if (auto state = _state.lock(); state && _id)
            state->Unregister(_id);
        _state.reset();
        _id = 0;
    }

private:
    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;  // the none token: never cancelled
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state)
        : _state(std::move(state)) {}
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return _state != nullptr; }
    bool IsCancellationRequested() const { return _state && _state->IsCancellationRequested(); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested())
            throw OperationCanceledError("The operation was canceled.");
    }
    // Runs callback on cancellation (at once when already cancelled).
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

class CancellationSource {
public:
    // Timers of CancelAfter run on this dispatcher (the current one when none is given,
    // looked up again at CancelAfter when there was none). The dispatcher's clock decides.
    explicit CancellationSource(MainThreadDispatcher* dispatcher = nullptr);
    ~CancellationSource();
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->IsCancellationRequested(); }
    void Cancel();
    // Cancels once ms of real time have passed; replaces an earlier pending delay.
    void CancelAfter(std::int64_t ms);
    // Stops a pending timer; the token keeps its state.
    void Dispose();

private:
    void StopTimer();  // with _timerMutex held

    std::shared_ptr<Detail::CancellationState> _state =
        std::make_shared<Detail::CancellationState>();
    // Cancel and CancelAfter may come from any thread.
    std::mutex _timerMutex;
    MainThreadDispatcher* _dispatcher;
    std::weak_ptr<const void> _dispatcherLifetime;
    MainThreadDispatcher::TimerId _timer = 0;
};

// Completes after ms of real time on the current dispatcher's clock; -1 waits forever.
// Other negative values throw ArgumentOutOfRangeError. Cancellation faults the task with
// OperationCanceledError. 0 is complete at once; only a timer (ms > 0) needs a current
// dispatcher, and without one it throws InvalidOperationError.
Task<void> Delay(std::int64_t ms, CancellationToken token = {});

// Completes with the first of tasks to complete (the first listed wins when several are
// already done). The winner is returned, not awaited.
template <class T>
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty())
        throw ArgumentOutOfRangeError("WhenAny needs at least one task");
    for (const auto& task : tasks) {
        if (task.IsCompleted())
            return FromResult(task);
    }
    auto source = std::make_shared<TaskCompletionSource<Task<T>>>();
    for (const auto& task : tasks) {
        std::weak_ptr<typename Task<T>::State> weak = task.SharedState();
        // The completing state is alive while its continuations run.
        task.OnCompleted([source, weak] {
            if (auto state = weak.lock())
                source->TrySetResult(Task<T>(std::move(state)));
        });
    }
    return source->GetTask();
}

template <class A, class B>
Task<void> WhenAnyOf(const Task<A>& a, const Task<B>& b) {
    auto source = std::make_shared<TaskCompletionSource<void>>();
    if (a.IsCompleted() || b.IsCompleted()) {
        source->TrySetResult();
    } else {
        a.OnCompleted([source] { source->TrySetResult(); });
        b.OnCompleted([source] { source->TrySetResult(); });
    }
    return source->GetTask();
}

}  // namespace Platform
