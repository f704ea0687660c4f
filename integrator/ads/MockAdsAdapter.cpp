/*
 * Imitates an ad network by raising the events of a show synchronously, before the show method
 * returns. Each show first checks its kind's switch; when that is off it logs, raises nothing and
 * returns false. Clicks and revenue come only from the Simulate methods, which feed the same event
 * lists that subscribers use.
 */
#include "integrator/ads/MockAdsAdapter.h"

#include <string>

#include "platform/Log.h"

namespace Orvina::Integrator {

MockAdsAdapter::MockAdsAdapter(bool isReleaseBuild) {
    if (isReleaseBuild) {
        Platform::Log::Warning(
            "[MockAds] Тестовая реклама в релизной сборке: показы имитируются, награда "
            "выдаётся, дохода нет. Проверьте ключи в окне настроек.");
    }
}

bool MockAdsAdapter::ShowRewarded(const NullableString& placement,
                                  RewardedAdReceivedHandler onRewardReceived) {
    // A refused show also drops the callback without calling it.
    if (!_rewardedEnabled) {
        Platform::Log::Info("[MockAds] ShowRewarded skipped, rewarded ads are disabled: " +
                            TextOrEmpty(placement));
        return false;
    }
    Platform::Log::Info("[MockAds] ShowRewarded: " + TextOrEmpty(placement));
    // Handlers see a fixed order: shown, the one-shot callback, the reward event, hidden. All of
    // them have run before the caller gets true, so a caller must set up its state before the
    // call.
    _onAdShowed.Raise(AdType::Rewarded, placement);
    // Calling an empty std::function throws, and an empty one is the agreed sign for no callback.
    if (onRewardReceived)
        onRewardReceived(placement);
    _onRewardReceived.Raise(placement);
    _onAdHidden.Raise(AdType::Rewarded, placement);
    return true;
}

bool MockAdsAdapter::ShowInterstitial(const NullableString& placement) {
    if (!_interstitialEnabled) {
        Platform::Log::Info("[MockAds] ShowInterstitial skipped, interstitial ads are disabled: " +
                            TextOrEmpty(placement));
        return false;
    }
    Platform::Log::Info("[MockAds] ShowInterstitial: " + TextOrEmpty(placement));
    // Shown and hidden follow each other directly, with no reward in between.
    _onAdShowed.Raise(AdType::Interstitial, placement);
    _onAdHidden.Raise(AdType::Interstitial, placement);
    return true;
}

bool MockAdsAdapter::ShowBannerAd(const NullableString& placement) {
    if (!_bannerEnabled) {
        Platform::Log::Info("[MockAds] ShowBannerAd skipped, banner ads are disabled: " +
                            TextOrEmpty(placement));
        return false;
    }
    Platform::Log::Info("[MockAds] ShowBannerAd: " + TextOrEmpty(placement));
    // The simulated banner stays on screen: no hidden event.
    _onAdShowed.Raise(AdType::Banner, placement);
    return true;
}

void MockAdsAdapter::DisableAds() {
    // Uses this class's own SetAdTypeEnabled, so each kind logs its change.
    SwitchOffEveryAdType(*this);
}

void MockAdsAdapter::SetAdTypeEnabled(AdType adType, bool enabled) {
    // Null means the kind has no switch; the warning is already logged and no flag changes.
    bool* const adTypeSwitch = ControllableSwitch(adType, "[MockAds]");
    if (!adTypeSwitch)
        return;
    *adTypeSwitch = enabled;
    Platform::Log::Info("[MockAds] SetAdTypeEnabled: " + ToString(adType) + " = " +
                        (enabled ? "True" : "False"));
}

bool MockAdsAdapter::IsAdTypeEnabled(AdType adType) const {
    return IsSwitchedOn(adType);
}

// Raises the event whatever the switches say and without a show before it.
void MockAdsAdapter::SimulateAdClick(AdType adType, const NullableString& placement) {
    _onAdClicked.Raise(adType, placement);
}

void MockAdsAdapter::SimulateAdRevenue(Decimal revenue, const std::string& currency, AdType adType,
                                       const NullableString& placement) {
    // The record lives only for this call, so a handler that needs it later must copy it.
    const AdRevenueInfo info(revenue, currency, placement, "mock", "mock", "mock_unit", adType);
    _onAdRevenuePaid.Raise(info);
}

}  // namespace Orvina::Integrator
