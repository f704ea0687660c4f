/*
 * Declares the ad events, which differ in their name and in whether they carry a result. Each
 * constructor sets the parameters in one go, and Name returns a view of a string literal, so the
 * view stays valid for the whole run.
 */
#pragma once

#include <string_view>

#include "integrator/ads/AdType.h"
#include "integrator/analytics/Event.h"
#include "integrator/core/NullableString.h"

namespace Orvina::Integrator {

// Values of the "result" parameter of the ad events.
struct AdEventResults {
    static constexpr std::string_view Success = "success";
    static constexpr std::string_view NotAvailable = "not_available";
    static constexpr std::string_view Clicked = "clicked";
    static constexpr std::string_view Closed = "closed";
    static constexpr std::string_view Watched = "watched";
};

// "ad_type", "placement" (none for an absent placement).
class AdStartedEvent final : public Event {
public:
    AdStartedEvent(AdType adType, const NullableString& placement);
    std::string_view Name() const override { return "video_ads_started"; }
};

// "ad_type", "placement", "result".
class AdWatchedEvent final : public Event {
public:
    // The result is copied into the parameters as given and is not checked against AdEventResults,
    // so another text would be sent on unchanged.
    AdWatchedEvent(AdType adType, const NullableString& placement, std::string_view result);
    std::string_view Name() const override { return "video_ads_watch"; }
};

// "ad_type", "placement", "result".
class AdAvailableEvent final : public Event {
public:
    AdAvailableEvent(AdType adType, const NullableString& placement, std::string_view result);
    std::string_view Name() const override { return "video_ads_available"; }
};

}  // namespace Orvina::Integrator
