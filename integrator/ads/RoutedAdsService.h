#pragma once

#include <memory>
#include <string_view>

#include "integrator/ads/AdEventSource.h"
#include "integrator/ads/AdTypeSwitches.h"
#include "integrator/ads/AdsContracts.h"
#include "integrator/analytics/AnalyticsContracts.h"
#include "integrator/core/ClassName.h"
#include "integrator/core/Disposable.h"

namespace Orvina::Integrator {

// The ads service the application holds: wraps one adapter, keeps a switch per ad kind,
// keeps the caller's reward callback while a rewarded ad runs, reports ad events and
// revenue to analytics and relays the adapter's events to its own subscribers.
class RoutedAdsService final : public AdEventSource<IAdsService>,
                               public IInterstitialAvailability,
                               private AdTypeSwitches,
                               public IDisposable,
                               public INamedClass {
public:
    // analytics may be null: then no events are sent and no revenue is forwarded.
    RoutedAdsService(std::shared_ptr<IAdsAdapter> adapter,
                     std::shared_ptr<IAnalyticsService> analytics);
    // Takes the relays off the adapter, which may outlive this service.
    ~RoutedAdsService() override;
    RoutedAdsService(const RoutedAdsService&) = delete;
    RoutedAdsService& operator=(const RoutedAdsService&) = delete;

    bool IsRewardedAdReady() const override;
    // The placement does not change the answer.
    bool IsRewardedAvailable(const NullableString& placement) const;
    bool ShowRewarded(const NullableString& placement,
                      RewardedAdReceivedHandler onRewardReceived) override;
    bool ShowInterstitial(const NullableString& placement) override;
    bool ShowBannerAd(const NullableString& placement) override;
    void SetInterstitialCooldown(int seconds) override;
    void DisableAds() override;
    void SetAdTypeEnabled(AdType adType, bool enabled) override;
    bool IsAdTypeEnabled(AdType adType) const override;
    bool IsInterstitialReady() const override;
    // Removes the relays and disposes the adapter when it is disposable; may run again.
    void Dispose() override;

    std::string_view ClassName() const noexcept override { return "RoutedAdsService"; }

private:
    void SendAvailable(AdType adType, const NullableString& placement, bool success);
    void HandleAdShowed(AdType adType, const NullableString& placement);
    void HandleAdHidden(AdType adType, const NullableString& placement);
    void HandleAdClicked(AdType adType, const NullableString& placement);
    void HandleRewardReceived(const NullableString& placement);
    void HandleAdRevenuePaid(const AdRevenueInfo& adRevenueInfo);
    void RemoveRelays();

    const std::shared_ptr<IAdsAdapter> _adapter;
    const std::shared_ptr<IAnalyticsService> _analytics;
    RewardedAdReceivedHandler _pendingRewardedCallback;
};

}  // namespace Orvina::Integrator
