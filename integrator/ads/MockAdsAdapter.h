#pragma once

#include <string_view>

#include "integrator/ads/AdEventSource.h"
#include "integrator/ads/AdTypeSwitches.h"
#include "integrator/ads/AdsContracts.h"
#include "integrator/context/IntegrationAdapterAttribute.h"
#include "integrator/core/ClassName.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"

namespace Orvina::Integrator {

// An ads adapter without a network: every show runs to its end inside the call (the ad
// starts, the reward is granted, the ad closes). Earns revenue only when told to.
class MockAdsAdapter final : public AdEventSource<IAdsAdapter>,
                             public IAdTypeToggle,
                             private AdTypeSwitches,
                             public IInterstitialAvailability,
                             public INamedClass {
public:
    static constexpr IntegrationAdapterAttribute IntegrationAdapter{
        IntegrationCategory::Ads, {}, "Тестовая реклама"};

    // Warns in a release build, since rewards are then granted without an ad.
    MockAdsAdapter() : MockAdsAdapter(!IsDevelopmentBuild) {}
    explicit MockAdsAdapter(bool isReleaseBuild);

    bool IsRewardedAdReady() const override { return _rewardedEnabled; }
    bool ShowRewarded(const NullableString& placement,
                      RewardedAdReceivedHandler onRewardReceived) override;
    bool ShowInterstitial(const NullableString& placement) override;
    bool ShowBannerAd(const NullableString& placement) override;
    // The mock keeps no cooldown.
    void SetInterstitialCooldown(int) override {}
    void DisableAds() override;
    void SetAdTypeEnabled(AdType adType, bool enabled) override;
    bool IsAdTypeEnabled(AdType adType) const override;
    bool IsInterstitialReady() const override { return _interstitialEnabled; }

    void SimulateAdClick(AdType adType, const NullableString& placement);
    void SimulateAdRevenue(Decimal revenue, const std::string& currency, AdType adType,
                           const NullableString& placement);

    std::string_view ClassName() const noexcept override { return "MockAdsAdapter"; }
};

}  // namespace Orvina::Integrator
