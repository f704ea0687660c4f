/*
 * Supplies time from the system or from a counter set by hand. SystemClock measures elapsed time
 * on the steady clock, so changes to the wall clock don't affect it, and reads the wall clock only
 * for UtcNow. ManualClock derives its three readings from one nanosecond counter under a mutex, so
 * they move together.
 */
#include "Clock.h"

#include <cmath>

namespace Platform {

SystemClock::SystemClock() : _start(std::chrono::steady_clock::now()) {}

double SystemClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

std::int64_t SystemClock::MonotonicMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 _start)
        .count();
}

std::chrono::system_clock::time_point SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

SystemClock& SystemClock::Shared() {
    // Built once, even with concurrent first callers; its elapsed time counts from the first call,
    // not from process start.
    static SystemClock clock;
    return clock;
}

ManualClock::ManualClock(std::chrono::system_clock::time_point utcStart) : _utcStart(utcStart) {}

double ManualClock::RealtimeSinceStartup() const {
    std::lock_guard lock(_mutex);
    return static_cast<double>(_nanoseconds) / 1e9;
}

std::int64_t ManualClock::MonotonicMs() const {
    std::lock_guard lock(_mutex);
    // Whole milliseconds, with the rest cut off: 1,999,999 ns reads as 1.
    return _nanoseconds / 1'000'000;
}

std::chrono::system_clock::time_point ManualClock::UtcNow() const {
    std::lock_guard lock(_mutex);
    return _utcStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::nanoseconds(_nanoseconds));
}

void ManualClock::AdvanceSeconds(double seconds) {
    std::lock_guard lock(_mutex);
    // Rounds to the nearest nanosecond, since a step such as 0.1 has no exact binary value and
    // truncation could lose one.
    _nanoseconds += std::llround(seconds * 1e9);
}

void ManualClock::AdvanceMs(std::int64_t ms) {
    std::lock_guard lock(_mutex);
    _nanoseconds += ms * 1'000'000;
}

void ManualClock::SetSeconds(double seconds) {
    std::lock_guard lock(_mutex);
    // Replaces the counter instead of adding to it, so this can also move the clock backwards,
    // UtcNow included.
    _nanoseconds = std::llround(seconds * 1e9);
}

}  // namespace Platform
