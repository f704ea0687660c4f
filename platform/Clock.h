#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

namespace Platform {

// Time sources; everything that reads time takes one, so tests can use ManualClock.
class IClock {
public:
    virtual ~IClock() = default;
    // Real seconds since the clock started.
    virtual double RealtimeSinceStartup() const = 0;
    // Monotonic milliseconds (stopwatches, timers).
    virtual std::int64_t MonotonicMs() const = 0;
    // Wall-clock UTC.
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

class SystemClock final : public IClock {
public:
    SystemClock();
    double RealtimeSinceStartup() const override;
    std::int64_t MonotonicMs() const override;
    std::chrono::system_clock::time_point UtcNow() const override;

    // A process-wide instance for code that is handed no clock.
    static SystemClock& Shared();

private:
    std::chrono::steady_clock::time_point _start;
};

// A clock that moves only when told to. Thread-safe.
class ManualClock final : public IClock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point utcStart = {});
    double RealtimeSinceStartup() const override;
    std::int64_t MonotonicMs() const override;
    std::chrono::system_clock::time_point UtcNow() const override;

    void AdvanceSeconds(double seconds);
    void AdvanceMs(std::int64_t ms);
    void SetSeconds(double seconds);

private:
    mutable std::mutex _mutex;
    // Whole nanoseconds, so many small steps add up exactly.
    std::int64_t _nanoseconds = 0;
    std::chrono::system_clock::time_point _utcStart;
};

// Measures elapsed whole milliseconds on a clock.
class Stopwatch {
public:
    explicit Stopwatch(const IClock& clock) : _clock(&clock), _startMs(clock.MonotonicMs()) {}
    std::int64_t ElapsedMilliseconds() const { return _clock->MonotonicMs() - _startMs; }
    void Restart() { _startMs = _clock->MonotonicMs(); }

private:
    const IClock* _clock;
    std::int64_t _startMs;
};

}  // namespace Platform
