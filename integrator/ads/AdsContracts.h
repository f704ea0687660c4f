#pragma once

#include <functional>

#include "integrator/ads/AdRevenueInfo.h"
#include "integrator/ads/AdType.h"
#include "integrator/core/EventAccessor.h"
#include "integrator/core/NullableString.h"

namespace Orvina::Integrator {

using AdShownHandler = std::function<void(AdType adType, const NullableString& placement)>;
using AdHiddenHandler = std::function<void(AdType adType, const NullableString& placement)>;
using AdClickedHandler = std::function<void(AdType adType, const NullableString& placement)>;
// Also the one-shot callback of ShowRewarded; an empty function stands for none.
using RewardedAdReceivedHandler = std::function<void(const NullableString& placement)>;
using AdRevenuePaidHandler = std::function<void(const AdRevenueInfo& adRevenueInfo)>;

// The event lists behind the handler types.
using AdShownEvent = Platform::EventList<AdType, const NullableString&>;
using AdHiddenEvent = Platform::EventList<AdType, const NullableString&>;
using AdClickedEvent = Platform::EventList<AdType, const NullableString&>;
using RewardedAdReceivedEvent = Platform::EventList<const NullableString&>;
using AdRevenuePaidEvent = Platform::EventList<const AdRevenueInfo&>;

using AdEventAccessor = EventAccessor<AdType, const NullableString&>;
using RewardedAdReceivedAccessor = EventAccessor<const NullableString&>;
using AdRevenuePaidAccessor = EventAccessor<const AdRevenueInfo&>;

// An ad network adapter.
class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;

    virtual AdEventAccessor OnAdShowed() = 0;
    virtual AdEventAccessor OnAdHidden() = 0;
    virtual AdEventAccessor OnAdClicked() = 0;
    virtual RewardedAdReceivedAccessor OnRewardReceived() = 0;
    virtual AdRevenuePaidAccessor OnAdRevenuePaid() = 0;

    // A rewarded ad can be shown now.
    virtual bool IsRewardedAdReady() const = 0;
    // Returns whether the show was accepted; onRewardReceived, when given, runs once with
    // the placement when the reward is earned.
    virtual bool ShowRewarded(const NullableString& placement,
                              RewardedAdReceivedHandler onRewardReceived) = 0;
    virtual bool ShowInterstitial(const NullableString& placement) = 0;
    virtual bool ShowBannerAd(const NullableString& placement) = 0;
    // Minimum time between two interstitials.
    virtual void SetInterstitialCooldown(int seconds) = 0;
    // Deprecated: switches rewarded ads off as well. Switch kinds one by one with
    // IAdTypeToggle::SetAdTypeEnabled instead.
    virtual void DisableAds() = 0;
};

// Per-kind switches.
class IAdTypeToggle {
public:
    virtual ~IAdTypeToggle() = default;
    virtual void SetAdTypeEnabled(AdType adType, bool enabled) = 0;
    virtual bool IsAdTypeEnabled(AdType adType) const = 0;
};

class IInterstitialAvailability {
public:
    virtual ~IInterstitialAvailability() = default;
    // An interstitial could be shown now.
    virtual bool IsInterstitialReady() const = 0;
};

// The ads service the application holds.
class IAdsService : public IAdsAdapter, public IAdTypeToggle {};

}  // namespace Orvina::Integrator
