/*
 * Logs each analytics call as a compact line, joining parameters with the Pairs helper. Unlike the
 * other methods, SetUserProfile has a precondition and throws before logging when it is not met.
 */
#include "integrator/analytics/MockAnalyticsAdapter.h"

#include <string>

#include "platform/Errors.h"
#include "platform/Log.h"

namespace Orvina::Integrator {

namespace {

// Gives "a=1, b=2" for two entries and an empty string for an empty map. The fallback text is
// empty, so an absent value leaves nothing after the equals sign.
std::string Pairs(const ParameterMap& map) {
    std::string out;
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first)
            out += ", ";
        first = false;
        out += key + "=" + FormatInvariant(value, "");
    }
    return out;
}

}  // namespace

void MockAnalyticsAdapter::SendEvent(const Event& event) {
    Platform::Log::Info("[MockAnalytics] SendEvent: " + std::string(event.Name()) + "  {" +
                        Pairs(event.Parameters()) + "}");
}

void MockAnalyticsAdapter::SetUserProfile(const ParameterMap* attributes) {
    // Under the composite service this throw is caught by Guard and becomes a warning, so the
    // other adapters still get their call.
    if (!attributes)
        throw Platform::ArgumentNullError("attributes");
    Platform::Log::Info("[MockAnalytics] SetUserProfile: {" + Pairs(*attributes) + "}");
}

void MockAnalyticsAdapter::SendEventsBuffer() {
    Platform::Log::Info("[MockAnalytics] SendEventsBuffer");
}

void MockAnalyticsAdapter::SendAdRevenue(const AdRevenueInfo& info) {
    Platform::Log::Info("[MockAnalytics] SendAdRevenue: " + ToString(info.AdType) +
                        " placement=" + TextOrEmpty(info.Placement) +
                        "  revenue=" + info.Revenue.ToString() + " " + info.Currency);
}

}  // namespace Orvina::Integrator
