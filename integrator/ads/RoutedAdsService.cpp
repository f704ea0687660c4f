/*
 * Stands between the application and one ads adapter, adding a switch per ad kind, analytics and a
 * one-shot reward callback. Show calls go down to the adapter if the kind is switched on, and each
 * attempt is reported as available or not. Events come back up through relays added in the
 * constructor: each handler first tells analytics, then raises this service's own event. The
 * pending callback links the two directions, as ShowRewarded stores it and HandleRewardReceived
 * uses it up. Analytics may be null, in which case only the reporting is left out.
 */
#include "integrator/ads/RoutedAdsService.h"

#include <string>

#include "integrator/events/AdEvents.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"
#include "platform/Errors.h"

namespace Orvina::Integrator {

RoutedAdsService::RoutedAdsService(std::shared_ptr<IAdsAdapter> adapter,
                                   std::shared_ptr<IAnalyticsService> analytics)
    : _adapter(std::move(adapter)), _analytics(std::move(analytics)) {
    // Checked before any relay is added, since the destructor does not run when a constructor
    // throws.
    if (!_adapter)
        throw Platform::ArgumentNullError("adapter");
    // One key serves all five lists, so RemoveRelays can take the relays out without storing them.
    // The lambdas capture this and the adapter is shared, so it may outlive the service; a relay
    // left behind would then call into a dead object.
    const void* key = this;
    _adapter->OnAdShowed().Add(key,
                               [this](AdType t, const NullableString& p) { HandleAdShowed(t, p); });
    _adapter->OnAdHidden().Add(key,
                               [this](AdType t, const NullableString& p) { HandleAdHidden(t, p); });
    _adapter->OnAdClicked().Add(
        key, [this](AdType t, const NullableString& p) { HandleAdClicked(t, p); });
    _adapter->OnRewardReceived().Add(key,
                                     [this](const NullableString& p) { HandleRewardReceived(p); });
    _adapter->OnAdRevenuePaid().Add(key,
                                    [this](const AdRevenueInfo& i) { HandleAdRevenuePaid(i); });
}

RoutedAdsService::~RoutedAdsService() {
    RemoveRelays();
}

// Called by both Dispose and the destructor, so a disposed service comes through here twice and
// the second pass finds its keys already gone. Any relay added to the constructor needs its
// removal here.
void RoutedAdsService::RemoveRelays() {
    const void* key = this;
    _adapter->OnAdShowed().Remove(key);
    _adapter->OnAdHidden().Remove(key);
    _adapter->OnAdClicked().Remove(key);
    _adapter->OnRewardReceived().Remove(key);
    _adapter->OnAdRevenuePaid().Remove(key);
}

bool RoutedAdsService::IsRewardedAdReady() const {
    return _rewardedEnabled && _adapter->IsRewardedAdReady();
}

// The placement is not looked at: every placement gets the same answer.
bool RoutedAdsService::IsRewardedAvailable(const NullableString&) const {
    return IsRewardedAdReady();
}

bool RoutedAdsService::IsInterstitialReady() const {
    if (!_interstitialEnabled)
        return false;
    if (const auto* availability = dynamic_cast<const IInterstitialAvailability*>(_adapter.get()))
        return availability->IsInterstitialReady();
    // An adapter that cannot report readiness counts as ready while the switch is on.
    return true;
}

bool RoutedAdsService::ShowRewarded(const NullableString& placement,
                                    RewardedAdReceivedHandler onRewardReceived) {
    // Kept so that a refused show does not lose the callback of an earlier one. If a show with
    // callback A was accepted and its reward is still due, a refused show with B puts A back; an
    // accepted one replaces it.
    RewardedAdReceivedHandler previous = _pendingRewardedCallback;
    // Set first: an adapter may earn the reward inside its show call.
    _pendingRewardedCallback = std::move(onRewardReceived);
    if (_rewardedEnabled) {
        // The reward comes back through the adapter's event, never through its callback.
        const bool accepted = _adapter->ShowRewarded(placement, nullptr);
        // Sent once the adapter has answered. An adapter that plays the ad inside its show call
        // has therefore already triggered the started and watched events by now.
        SendAvailable(AdType::Rewarded, placement, accepted);
        if (accepted)
            return true;
    } else {
        SendAvailable(AdType::Rewarded, placement, false);
    }
    _pendingRewardedCallback = std::move(previous);
    return false;
}

bool RoutedAdsService::ShowInterstitial(const NullableString& placement) {
    // With the switch off the adapter is not asked at all, but the attempt is still reported as
    // not available.
    const bool accepted = _interstitialEnabled && _adapter->ShowInterstitial(placement);
    SendAvailable(AdType::Interstitial, placement, accepted);
    return accepted;
}

bool RoutedAdsService::ShowBannerAd(const NullableString& placement) {
    const bool accepted = _bannerEnabled && _adapter->ShowBannerAd(placement);
    SendAvailable(AdType::Banner, placement, accepted);
    return accepted;
}

void RoutedAdsService::SetInterstitialCooldown(int seconds) {
    _adapter->SetInterstitialCooldown(seconds);
}

void RoutedAdsService::SetAdTypeEnabled(AdType adType, bool enabled) {
    // Null for a kind without a switch, in which case the adapter is not told either.
    bool* const adTypeSwitch = ControllableSwitch(adType, "[Orvina.Integrator]");
    if (!adTypeSwitch)
        return;
    *adTypeSwitch = enabled;
    // The service's own flag is already set, so new shows are blocked even when the adapter has no
    // switches. Forwarding lets an adapter that has them act on the change itself.
    if (auto* toggle = dynamic_cast<IAdTypeToggle*>(_adapter.get())) {
        toggle->SetAdTypeEnabled(adType, enabled);
    } else if (adType == AdType::Banner && !enabled) {
        OrvinaIntegratorDiagnostics::LogWarning(
            "[Orvina.Integrator] Ads adapter does not implement IAdTypeToggle: new banner "
            "requests are blocked, but a banner already on screen stays there.");
    }
}

bool RoutedAdsService::IsAdTypeEnabled(AdType adType) const {
    return IsSwitchedOn(adType);
}

void RoutedAdsService::DisableAds() {
    SwitchOffEveryAdType(*this);
    // An adapter with switches has just been told about each kind through SetAdTypeEnabled; only
    // one without them needs the single call.
    if (!dynamic_cast<IAdTypeToggle*>(_adapter.get()))
        _adapter->DisableAds();
}

void RoutedAdsService::Dispose() {
    // The relays go first, so events the adapter raises while it is being disposed no longer reach
    // this service.
    RemoveRelays();
    DisposeIfDisposable(_adapter);
}

// Reports the outcome of a show request, unlike the handlers below, which report what happened to
// the ad itself.
void RoutedAdsService::SendAvailable(AdType adType, const NullableString& placement, bool success) {
    if (!_analytics)
        return;
    _analytics->SendEvent(AdAvailableEvent(
        adType, placement, success ? AdEventResults::Success : AdEventResults::NotAvailable));
}

void RoutedAdsService::HandleAdShowed(AdType adType, const NullableString& placement) {
    if (_analytics)
        _analytics->SendEvent(AdStartedEvent(adType, placement));
    _onAdShowed.Raise(adType, placement);
}

void RoutedAdsService::HandleAdHidden(AdType adType, const NullableString& placement) {
    // Closing, clicking and earning the reward all send the same event type and differ only in the
    // result, so one rewarded ad can produce several of them.
    if (_analytics)
        _analytics->SendEvent(AdWatchedEvent(adType, placement, AdEventResults::Closed));
    _onAdHidden.Raise(adType, placement);
}

void RoutedAdsService::HandleAdClicked(AdType adType, const NullableString& placement) {
    if (_analytics)
        _analytics->SendEvent(AdWatchedEvent(adType, placement, AdEventResults::Clicked));
    _onAdClicked.Raise(adType, placement);
}

// The order is analytics, the one-shot callback, then the event for general subscribers. A reward
// that arrives with no callback pending still reaches analytics and the subscribers.
void RoutedAdsService::HandleRewardReceived(const NullableString& placement) {
    if (_analytics)
        _analytics->SendEvent(AdWatchedEvent(AdType::Rewarded, placement, AdEventResults::Watched));
    // Taken before the call, so a callback that shows the next ad sets a fresh one.
    RewardedAdReceivedHandler callback = std::exchange(_pendingRewardedCallback, nullptr);
    if (callback)
        callback(placement);
    _onRewardReceived.Raise(placement);
}

void RoutedAdsService::HandleAdRevenuePaid(const AdRevenueInfo& adRevenueInfo) {
    // Passes on revenue of every kind, banners included; no banner rule is applied at this point.
    if (_analytics)
        _analytics->SendAdRevenue(adRevenueInfo);
    _onAdRevenuePaid.Raise(adRevenueInfo);
}

}  // namespace Orvina::Integrator
