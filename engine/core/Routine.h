#pragma once

// Frame-timed routines: C++20 coroutines stepped by the world once per frame, after the
// per-frame callbacks and before the late ones.
//
//     Engine::Routine Blink() {
//         while (true) {
//             co_await Engine::WaitForSeconds{0.5};
//             Toggle();
//         }
//     }
//     StartRoutine(Blink());
//
// A routine runs at once, inside StartRoutine, up to its first co_await. Every wait then ends
// in the routine step of a LATER frame, the first one on which its condition holds:
// - NextFrame: the next frame.
// - WaitForSeconds{N}: the first frame on which game time since the wait began is >= N
//   (never while the time scale is 0, unless N <= 0).
// - WaitForSecondsRealtime{N}: the same on the real clock (RealtimeSinceStartup, which a
//   stalled frame does not cap); runs at time scale 0.
// - WaitUntil{f}: the first frame on which f() is true (f is first asked on the next frame).
// - co_await Routine or RoutineHandle: starts the child (for a Routine, with the same owner)
//   and resumes right when the child returns; a child that is stopped instead counts as
//   ended at the next routine step.
// A routine stops when its owner is destroyed (at the end of the frame of the request), when
// stopped by handle, and, if started with RoutineStop::OnDisable, when its owner is disabled or
// hidden. A stopped routine's frame is destroyed without running further. An exception that leaves
// a routine is logged as an error and ends that routine only.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class EngineObject;
class FrameTime;
class RoutineScheduler;
class Routine;

struct NextFrame {};
struct WaitForSeconds {
    double Seconds = 0.0;
};
struct WaitForSecondsRealtime {
    double Seconds = 0.0;
};
struct WaitUntil {
    std::function<bool()> Condition;
};

enum class RoutineStop {
    OnDestroy,  // runs while the owner exists, also while it is hidden
    OnDisable,  // also stops when the owner is disabled or hidden
};

namespace Detail {

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, Child };

struct RoutineState {
    std::coroutine_handle<> Frame;
    RoutineScheduler* Scheduler = nullptr;
    const EngineObject* Owner = nullptr;
    std::weak_ptr<const void> OwnerLife;
    bool HasOwner = false;
    RoutineStop StopRule = RoutineStop::OnDestroy;
    bool Done = false;
    bool Running = false;
    WaitKind Wait = WaitKind::None;
    std::uint64_t WaitFrame = 0;
    double WaitStart = 0.0;
    double WaitSeconds = 0.0;
    std::function<bool()> Condition;
    std::shared_ptr<RoutineState> Child;
    std::weak_ptr<RoutineState> Parent;
    std::exception_ptr Error;
};

}  // namespace Detail

// Ends (stops) or tests a started routine. Empty handles are not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const {
        auto state = _state.lock();
        return state && !state->Done;
    }
    void Stop() const;
    std::shared_ptr<Detail::RoutineState> State() const { return _state.lock(); }

private:
    std::weak_ptr<Detail::RoutineState> _state;
};

// The return type of a routine coroutine. Not started until handed to a scheduler; dropping
// an unstarted one frees it.
class Routine {
public:
    struct promise_type;
    using FrameHandle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Detail::RoutineState* State;
        bool Ready = false;
        bool await_ready() const noexcept { return Ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<Detail::RoutineState> State = std::make_shared<Detail::RoutineState>();

        Routine get_return_object() { return Routine(FrameHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { State->Error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForSeconds wait);
        WaitAwaiter await_transform(WaitForSecondsRealtime wait);
        WaitAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(Routine child);
        WaitAwaiter await_transform(const RoutineHandle& child);
    };

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the frame over (to the scheduler).
    FrameHandle Release() { return std::exchange(_frame, {}); }

private:
    explicit Routine(FrameHandle frame) : _frame(frame) {}
    FrameHandle _frame;
};

// Runs the routines of one world.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : _time(&time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts routine now (it runs up to its first wait). owner may be null (runs until
    // stopped or the scheduler goes).
    RoutineHandle Start(Routine routine, const EngineObject* owner = nullptr,
                        RoutineStop stopRule = RoutineStop::OnDestroy);
    void Stop(const RoutineHandle& handle);
    // Stops every routine of owner (all of them, or only those bound to its enabled state).
    void StopAllOf(const EngineObject* owner);
    void StopDisableBoundOf(const EngineObject* owner);
    void StopAll();

    // One routine step: resumes each routine whose wait has ended. Routines started during
    // the step wait for the next one.
    void Step();
    std::size_t RunningCount() const;

    const FrameTime& Time() const { return *_time; }

private:
    friend class Routine;
    void Resume(const std::shared_ptr<Detail::RoutineState>& state);
    bool WaitEnded(Detail::RoutineState& state) const;
    void Finish(Detail::RoutineState& state);
    void Compact();

    const FrameTime* _time;
    std::vector<std::shared_ptr<Detail::RoutineState>> _routines;
    bool _stepping = false;
};

}  // namespace Engine
