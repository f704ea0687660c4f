#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "integrator/analytics/Event.h"
#include "integrator/core/NullableString.h"

namespace Orvina::Integrator {

// Step names of the start-up events.
struct TechnicalSteps {
    static constexpr std::string_view INTEGRATION_START = "integration_start";
    static constexpr std::string_view SDK_READY = "sdk_ready";
    static constexpr std::string_view SDK_FAILED = "sdk_failed";
    static constexpr std::string_view INTEGRATION_READY = "integration_ready";
};

// Component names of the start-up events.
struct TechnicalComponents {
    static constexpr std::string_view ANALYTICS = "analytics";
    static constexpr std::string_view ADS = "ads";
    static constexpr std::string_view ATTRIBUTION = "attribution";
};

// The library's start-up event.
class TechnicalEvent final : public Event {
public:
    // Longest "error" parameter, in UTF-16 code units.
    static constexpr std::size_t ERROR_LIMIT = 200;

    // "step"; "component" unless empty; "elapsed_ms" when elapsedMs >= 0; with an error,
    // "error_type" and the message cut to ERROR_LIMIT as "error".
    TechnicalEvent(std::string_view step, const NullableString& component, std::exception_ptr error,
                   std::int64_t elapsedMs);
    // "step", "failed", "total", then "component" unless empty.
    TechnicalEvent(std::string_view step, const NullableString& component, std::int32_t failed,
                   std::int32_t total);

    std::string_view Name() const override { return "technical"; }
};

}  // namespace Orvina::Integrator
