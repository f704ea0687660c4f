/*
 * Turns each analytics call into a single log entry, with event parameters and profile attributes
 * laid out one pair per line. The anonymous helpers build the text, and the methods only add the
 * prefix and call name.
 */
#include "integrator/analytics/DebugAnalyticsAdapter.h"

#include <string>

#include "platform/Log.h"

namespace Orvina::Integrator {

namespace {

constexpr std::string_view LineBreak = "\n";

// Passes "null" as the fallback text, so an absent value stays visible in the log.
std::string Formatted(const Value& value) {
    return FormatInvariant(value, "null");
}

// Each pair starts with its own line break, so the comma ends the line before it: a=1 and b=2 give
// a break, "    a = 1, ", a break and "    b = 2". A null map gives the same empty text as an
// empty one.
std::string PairList(const ParameterMap* map) {
    std::string out;
    if (!map)
        return out;
    bool first = true;
    for (const auto& [key, value] : *map) {
        if (!first)
            out += ", ";
        first = false;
        out += std::string(LineBreak) + "    " + key + " = " + Formatted(value);
    }
    return out;
}

}  // namespace

void DebugAnalyticsAdapter::SendEvent(const Event& event) {
    Platform::Log::Info(std::string(PREFIX) + " SendEvent name = " + std::string(event.Name()) +
                        std::string(LineBreak) + " parameters = {" + PairList(&event.Parameters()) +
                        std::string(LineBreak) + "}");
}

void DebugAnalyticsAdapter::SetUserProfile(const ParameterMap* attributes) {
    Platform::Log::Info(std::string(PREFIX) + " SetUserProfile attributes = {" +
                        PairList(attributes) + std::string(LineBreak) + "}");
}

void DebugAnalyticsAdapter::SendEventsBuffer() {
    Platform::Log::Info(std::string(PREFIX) + " SendEventsBuffer");
}

void DebugAnalyticsAdapter::SendAdRevenue(const AdRevenueInfo& info) {
    // The placement is wrapped in a Value to get the same null handling as event parameters; the
    // other text fields are joined as they are.
    Platform::Log::Info(std::string(PREFIX) + " SendAdRevenue adType=" + ToString(info.AdType) +
                        " placement=" + Formatted(Value(info.Placement)) +
                        " adPlatform=" + info.AdPlatform + " adSource=" + info.AdSource +
                        " adUnitName=" + info.AdUnitName + " revenue=" + info.Revenue.ToString() +
                        " currency=" + info.Currency);
}

}  // namespace Orvina::Integrator
