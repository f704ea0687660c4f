#pragma once

#include <cstdint>

namespace Engine {

// Time as the game sees it. The world advances it once per frame from the real time of its
// clock; game time is real time times the time scale. Per-frame callbacks run whatever the
// scale; fixed steps run on game time only, so they stop at scale 0.
class FrameTime {
public:
    // Scaled seconds of the current frame (the fixed step while a fixed step runs).
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Game seconds since start at the beginning of this frame (of this step, in a fixed step).
    double Time() const { return _inFixedStep ? _fixedTime : _time; }
    // Unscaled seconds since start at the beginning of this frame.
    double UnscaledTime() const { return _unscaledTime; }
    // Real seconds since start, read from the clock now (moves within a frame).
    double RealtimeSinceStartup() const;
    std::uint64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    // Negative scales count as 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    double FixedTime() const { return _fixedTime; }
    bool InFixedStep() const { return _inFixedStep; }

    // Frames per second the window loop paces itself to; 0 or less runs unpaced.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // The longest a single frame may count as (a stall does not become a burst of steps).
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }

    // -- Driven by the world --
    using RealtimeSource = double (*)(const void* context);
    void SetRealtimeSource(RealtimeSource source, const void* context) {
        _realtime = source;
        _realtimeContext = context;
    }
    // Sets the real time that the first frame's delta counts from.
    void StartAt(double realNow) { _lastReal = realNow; }
    // Starts a frame at real time now; returns the number of fixed steps it owes.
    int BeginFrame(double realNow);
    void BeginFixedStep();
    void EndFixedStep();

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _lastReal = 0.0;
    std::uint64_t _frameCount = 0;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    double _fixedTime = 0.0;
    double _fixedAccumulator = 0.0;
    bool _inFixedStep = false;
    int _targetFrameRate = 60;
    float _maximumDeltaTime = 1.0f / 3.0f;
    RealtimeSource _realtime = nullptr;
    const void* _realtimeContext = nullptr;
};

}  // namespace Engine
