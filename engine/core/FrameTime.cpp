/*
 * Turns clock readings into capped, scaled frame deltas and counts the fixed steps they owe.
 * BeginFrame banks scaled time in the accumulator and each BeginFixedStep takes one step out, so
 * steps left unrun are owed again next frame.
 */
#include "engine/core/FrameTime.h"

#include <algorithm>
#include <cmath>

#include "platform/Errors.h"

namespace Engine {

namespace {
// Sums of frame deltas drift in the last bits; a step that is due by less than this counts.
constexpr double StepTolerance = 1e-9;
}  // namespace

double FrameTime::RealtimeSinceStartup() const {
    return _realtime ? _realtime(_realtimeContext) : _unscaledTime;
}

void FrameTime::SetFixedDeltaTime(float seconds) {
    // The negated test rejects NaN too.
    if (!(seconds > 0.0f))
        throw Platform::ArgumentOutOfRangeError("fixed delta time must be positive");
    _fixedDeltaTime = seconds;
}

int FrameTime::BeginFrame(double realNow) {
    double unscaled = std::max(0.0, realNow - _lastReal);
    _lastReal = realNow;
    unscaled = std::min(unscaled, static_cast<double>(_maximumDeltaTime));
    double scaled = unscaled * _timeScale;
    _unscaledDeltaTime = static_cast<float>(unscaled);
    _deltaTime = static_cast<float>(scaled);
    _unscaledTime += unscaled;
    _time += scaled;
    ++_frameCount;
    _fixedAccumulator += scaled;
    // With 0.02 steps, 0.05 banked gives floor(2.5) = 2 and leaves 0.01 for later frames.
    double steps = std::floor((_fixedAccumulator + StepTolerance) / _fixedDeltaTime);
    return static_cast<int>(steps);
}

void FrameTime::BeginFixedStep() {
    _inFixedStep = true;
    _fixedTime += _fixedDeltaTime;
    // The tolerance can grant a step slightly early, hence the clamp at 0.
    _fixedAccumulator = std::max(0.0, _fixedAccumulator - _fixedDeltaTime);
}

void FrameTime::EndFixedStep() {
    _inFixedStep = false;
}

}  // namespace Engine
