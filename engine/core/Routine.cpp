/*
 * Drives coroutines from one frame to the next. A co_await passes through await_transform, which
 * records the wait in the shared RoutineState; Step later tests it with WaitEnded and calls
 * Resume, which runs the body to its next wait or on to Finish. Stop and Finish take the frame out
 * of the state before destroying it, so it is freed once. Ended states stay listed until Compact,
 * which keeps the indices steady during a step.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/FrameTime.h"
#include "engine/core/Handle.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Engine {

namespace {
// Elapsed sums of frame deltas fall short of N by rounding; this much short still counts.
constexpr double WaitTolerance = 1e-9;
}  // namespace

using Detail::RoutineState;
using Detail::WaitKind;

// The handle holds a weak reference, so stopping a routine whose state is gone does nothing.
void RoutineHandle::Stop() const {
    if (auto state = _state.lock(); state && state->Scheduler)
        state->Scheduler->Stop(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame it is meant to keep.
    if (this != &other) {
        if (_frame)
            _frame.destroy();
        _frame = std::exchange(other._frame, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_frame)
        _frame.destroy();
}

// The frame number is recorded so that the wait cannot end in the frame where it began. Scheduler
// is already set here, because Start fills the state before the body first runs.
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    State->Wait = WaitKind::NextFrame;
    State->WaitFrame = State->Scheduler->Time().FrameCount();
    return {State.get()};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    State->Wait = WaitKind::GameTime;
    State->WaitFrame = State->Scheduler->Time().FrameCount();
    State->WaitStart = State->Scheduler->Time().Time();
    State->WaitSeconds = wait.Seconds;
    return {State.get()};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    State->Wait = WaitKind::RealTime;
    State->WaitFrame = State->Scheduler->Time().FrameCount();
    // The clock itself, not the sum of frame deltas, which a stalled frame caps.
    State->WaitStart = State->Scheduler->Time().RealtimeSinceStartup();
    State->WaitSeconds = wait.Seconds;
    return {State.get()};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    State->Wait = WaitKind::Until;
    State->WaitFrame = State->Scheduler->Time().FrameCount();
    State->Condition = std::move(wait.Condition);
    return {State.get()};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
    // A child of an owned routine shares its owner; one without an owner has none.
    const EngineObject* owner = State->HasOwner ? State->Owner : nullptr;
    // Start runs the child at once, inside the parent's call. If the child ends before its first
    // wait, the overload below finds it done and the parent carries on without suspending.
    RoutineHandle handle = State->Scheduler->Start(std::move(child), owner, State->StopRule);
    return await_transform(handle);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& child) {
    auto childState = child.State();
    if (!childState || childState->Done)
        return {State.get(), true};
    State->Wait = WaitKind::Child;
    State->Child = childState;
    // Only the latest waiter is stored as Parent and resumed directly; an earlier one finds the
    // child done at a later step. The link is weak, as Child already holds a strong one the other
    // way.
    childState->Parent = State;
    return {State.get()};
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const EngineObject* owner,
                                      RoutineStop stopRule) {
    // From here the scheduler owns the frame, and the Routine's destructor has nothing left to
    // free.
    auto frame = routine.Release();
    if (!frame)
        throw Platform::ArgumentNullError("starting an empty routine");
    std::shared_ptr<RoutineState> state = frame.promise().State;
    state->Frame = frame;
    state->Scheduler = this;
    state->Owner = owner;
    state->HasOwner = owner != nullptr;
    // The weak lifetime lets Step notice a vanished owner without touching the Owner pointer.
    // HasOwner tells that case from a routine started with no owner.
    if (owner)
        state->OwnerLife = owner->Lifetime();
    state->StopRule = stopRule;
    // Listed before the first Resume, so a stop by owner issued from within the body can find it.
    _routines.push_back(state);
    RoutineHandle handle(state);
    Resume(state);
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.State();
    if (!state || state->Done || state->Scheduler != this)
        return;
    // Set before the frame is destroyed: destructors of the routine's locals run then, and a Stop
    // they make on this routine must return early.
    state->Done = true;
    // A routine stopping itself is still on the stack; Resume frees it when it suspends.
    if (!state->Running && state->Frame) {
        auto frame = std::exchange(state->Frame, {});
        frame.destroy();
    }
}

void RoutineScheduler::StopAllOf(const EngineObject* owner) {
    // Walks by index and copies the pointer, since destructors run by Stop may start routines and
    // so reallocate the list.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->HasOwner && state->Owner == owner)
            Stop(RoutineHandle(state));
    }
}

void RoutineScheduler::StopDisableBoundOf(const EngineObject* owner) {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->HasOwner && state->Owner == owner && state->StopRule == RoutineStop::OnDisable)
            Stop(RoutineHandle(state));
    }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < _routines.size(); ++i)
        Stop(RoutineHandle(_routines[i]));
    // During a step the list must not shrink under Step's loop; Step compacts at its end instead.
    if (!_stepping)
        Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->Done; }));
}

void RoutineScheduler::Step() {
    _stepping = true;
    // Fixed before the loop, so routines appended by a resumed body are not visited in this step.
    std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = _routines[i];
        if (state->Done)
            continue;
        if (state->HasOwner && state->OwnerLife.expired()) {
            Stop(RoutineHandle(state));
            continue;
        }
        if (WaitEnded(*state))
            Resume(state);
    }
    _stepping = false;
    Compact();
}

// The tolerance matters for sums: ten deltas of 0.1 add up to just under 1.0, yet end a one-second
// wait. A wait of 0 seconds still needs a later frame. An empty Condition never ends its wait.
bool RoutineScheduler::WaitEnded(RoutineState& state) const {
    bool laterFrame = _time->FrameCount() > state.WaitFrame;
    switch (state.Wait) {
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::GameTime:
            return laterFrame &&
                   _time->Time() - state.WaitStart >= state.WaitSeconds - WaitTolerance;
        case WaitKind::RealTime:
            return laterFrame && _time->RealtimeSinceStartup() - state.WaitStart >=
                                     state.WaitSeconds - WaitTolerance;
        case WaitKind::Until:
            return laterFrame && state.Condition && state.Condition();
        case WaitKind::Child:
            return !state.Child || state.Child->Done;
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& stateRef) {
    std::shared_ptr<RoutineState> state = stateRef;  // the frame's own reference may go
    if (state->Done || !state->Frame)
        return;
    // Cleared before resuming, because the body's next co_await fills these fields again; clearing
    // afterwards would erase the new wait.
    state->Wait = WaitKind::None;
    state->Child.reset();
    state->Condition = nullptr;
    state->Running = true;
    state->Frame.resume();
    state->Running = false;
    // Done here means the routine was stopped while running; Frame.done() means it returned or
    // threw and now rests at its final suspend point.
    if (state->Done || state->Frame.done())
        Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.Done = true;
    // The error and the parent are read out first, since destroying the frame can run other code.
    // Resume's own reference keeps the state alive meanwhile.
    std::exception_ptr error = state.Error;
    auto parent = state.Parent.lock();
    if (state.Frame) {
        auto frame = std::exchange(state.Frame, {});
        frame.destroy();
    }
    if (error) {
        Platform::Log::Error("Routine failed: " + Platform::ErrorMessage(error));
    }
    // The parent may have been stopped or have moved on to another wait, so it is resumed only if
    // it still waits for this child. A parent that ends in turn resumes its own parent within the
    // same call.
    if (parent && !parent->Done && parent->Wait == WaitKind::Child && parent->Child &&
        parent->Child.get() == &state) {
        Resume(parent);
    }
}

void RoutineScheduler::Compact() {
    // A routine that stopped itself is done but still running, so its entry stays for a later
    // pass.
    std::erase_if(_routines, [](const auto& s) { return s->Done && !s->Running; });
}

}  // namespace Engine
