/*
 * Runs interstitial, rewarded and banner ads on the MAX SDK and translates its callbacks into the
 * adapter's own events. The constructor subscribes, then loads at once or waits for the
 * initialised notification. Ad callbacks pass through ForUnit, which filters by ad unit and moves
 * them to the main thread, where handlers read and clear the pending state stored by the show
 * methods. A closed or failed display asks for the next ad, while a failed load schedules a
 * delayed retry on a shared host object. Dispose ends the subscriptions, hides the banner and
 * stops the retries.
 */
#include "integrator/integrations/applovin/AppLovinAdsAdapter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>

#include "engine/core/World.h"
#include "integrator/core/Decimal.h"
#include "integrator/integrations/MainThreadGate.h"
#include "integrator/integrations/RealTime.h"
#include "integrator/integrations/applovin/AppLovinActivator.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Orvina::Integrator {

namespace {

// A callback argument kept by value while the call waits for the main thread; the ad info
// pointer is only valid during the SDK's call.
template <class T>
struct Owned {
    using Type = std::decay_t<T>;
    static Type Take(const Type& value) { return value; }
    static const Type& Pass(const Type& value) { return value; }
};

// Copies the ad info itself rather than its address. A null pointer becomes an empty optional and
// turns back into null when passed on, so handlers still have to expect null.
template <>
struct Owned<const MaxAdInfo*> {
    using Type = std::optional<MaxAdInfo>;
    static Type Take(const MaxAdInfo* info) { return info ? Type(*info) : std::nullopt; }
    // The pointer refers to the stored copy, so a handler must not keep it after it returns.
    static const MaxAdInfo* Pass(const Type& info) { return info ? &*info : nullptr; }
};

// The placement reported by the SDK wins; otherwise the one remembered from the show call is used.
// With a null ad info and a pending "shop" the result is "shop"; when both are missing, so is the
// result.
NullableString PlacementOr(const MaxAdInfo* adInfo, const NullableString& pending) {
    if (adInfo && !IsNullOrEmpty(adInfo->Placement))
        return adInfo->Placement;
    return pending;
}

}  // namespace

// ---- Retry host ----------------------------------------------------------------------

AppLovinAdsAdapter::AppLovinRetryRunner& AppLovinAdsAdapter::AppLovinRetryRunner::Instance() {
    if (_instance)
        return *_instance;
    Engine::World* world = Engine::World::Current();
    // StartRetry is the adapter's only path here without a host, because StopRetry asks
    // HasInstance first.
    if (!world)
        throw Platform::InvalidOperationError("the AppLovin retry host needs a running world");
    Engine::GameObject& host = world->CreateObject(std::string(ObjectName));
    // A reload may wait for up to 64 seconds, so its host has to outlive a change of scene.
    world->DontDestroyOnLoad(host);
    auto& runner = host.AddComponent<AppLovinRetryRunner>();
    _instance = &runner;
    return runner;
}

void AppLovinAdsAdapter::AppLovinRetryRunner::OnDestroy() {
    // Only the registered host clears the handle; the end of any other runner leaves the live one
    // registered.
    if (_instance.Get() == this)
        _instance = nullptr;
}

// ---- Construction ----------------------------------------------------------------------

std::shared_ptr<AppLovinAdsAdapter> AppLovinAdsAdapter::FromConfig(
    OrvinaIntegratorRuntimeConfig* config) {
    const auto found = OrvinaIntegratorRuntimeConfig::GivenOrDefaultFor("AppLovin", config);
    if (!found)
        return nullptr;
    OrvinaIntegratorRuntimeConfig::AppLovinSettings* settings = nullptr;
    if (!found->TryGetAppLovin(settings)) {
        Platform::Log::Error(
            "[Orvina.Integrator] AppLovin runtime config required fields are missing or empty.");
        return nullptr;
    }
    return std::make_shared<AppLovinAdsAdapter>(
        settings->InterstitialAdUnitId(), settings->RewardedAdUnitId(), settings->BannerAdUnitId(),
        settings->BannerPlacement(), settings->BannerBackgroundColor());
}

AppLovinAdsAdapter::AppLovinAdsAdapter(std::string interstitialAdUnitId,
                                       std::string rewardedAdUnitId, std::string bannerAdUnitId,
                                       std::string bannerPlacement, MaxColor bannerBackgroundColor)
    : _sdk(MaxSdk::Current()),
      _interstitialAdUnitId(std::move(interstitialAdUnitId)),
      _rewardedAdUnitId(std::move(rewardedAdUnitId)),
      _bannerAdUnitId(std::move(bannerAdUnitId)),
      _bannerPlacement(std::move(bannerPlacement)),
      _bannerBackgroundColor(bannerBackgroundColor) {
    // Subscribing comes before any load, so that the result of the first load reaches the
    // handlers.
    SubscribeEvents();
    if (AppLovinActivator::IsInitialized()) {
        LoadAds();
    } else {
        // The adapter may be destroyed between the notification and the queued call. The lambda
        // therefore tests this weak token before it touches the adapter, and the subscription does
        // not keep the adapter's lifetime token alive.
        std::weak_ptr<const void> life = _lifetime;
        _sdk->OnSdkInitializedEvent.Add(this, [this, life](const MaxSdkConfiguration&) {
            MainThreadGate::Run([this, life] {
                if (!life.expired())
                    OnSdkReadyForLoading();
            });
        });
    }
}

AppLovinAdsAdapter::~AppLovinAdsAdapter() {
    Dispose();
}

void AppLovinAdsAdapter::OnSdkReadyForLoading() {
    // Loading has to start only once, so the handler removes itself first. The _disposed test
    // covers a call that was queued before Dispose while the adapter object still exists.
    _sdk->OnSdkInitializedEvent.Remove(this);
    if (!_disposed)
        LoadAds();
}

// ---- Loading ----------------------------------------------------------------------------

void AppLovinAdsAdapter::LoadAds() {
    // Both full-screen loads come before the banner check, so an adapter without a banner unit
    // still gets them.
    LoadInterstitial();
    LoadRewardedAd();
    if (!HasBanner())
        return;
    _sdk->CreateBanner(_bannerAdUnitId, MaxBannerPosition::BottomCenter);
    // A placement left by a ShowBannerAd call made before the banner existed takes precedence over
    // the configured one.
    NullableString placement = IsNullOrEmpty(_pendingBannerPlacement)
                                   ? NullableString(_bannerPlacement)
                                   : _pendingBannerPlacement;
    if (!IsNullOrEmpty(placement))
        _sdk->SetBannerPlacement(_bannerAdUnitId, placement);
    _sdk->SetBannerBackgroundColor(_bannerAdUnitId, _bannerBackgroundColor);
    // Must be set before ApplyBannerVisibility, which does nothing until the banner exists. That
    // call then shows the banner if it was requested earlier and hides it otherwise.
    _bannerCreated = true;
    ApplyBannerVisibility();
}

// Serves the first load, the reload after a display and the delayed retry alike. The checks are
// made on each call, so a retry that fires after the type was switched off, or when an ad is
// already waiting, asks for nothing.
void AppLovinAdsAdapter::LoadInterstitial() {
    if (_interstitialEnabled && !_interstitialAdUnitId.empty() &&
        !_sdk->IsInterstitialReady(_interstitialAdUnitId))
        _sdk->LoadInterstitial(_interstitialAdUnitId);
}

void AppLovinAdsAdapter::LoadRewardedAd() {
    if (_rewardedEnabled && !_rewardedAdUnitId.empty() &&
        !_sdk->IsRewardedAdReady(_rewardedAdUnitId))
        _sdk->LoadRewardedAd(_rewardedAdUnitId);
}

// The banner is visible only while its type is enabled and it has been requested. Switching the
// type off keeps _bannerRequested, so switching it back on shows the banner without another
// ShowBannerAd call.
void AppLovinAdsAdapter::ApplyBannerVisibility() {
    if (!HasBanner() || !_bannerCreated)
        return;
    if (_bannerEnabled && _bannerRequested)
        _sdk->ShowBanner(_bannerAdUnitId);
    else
        _sdk->HideBanner(_bannerAdUnitId);
}

// ---- Readiness and shows ----------------------------------------------------------------

bool AppLovinAdsAdapter::IsRewardedAdReady() const {
    // The in-flight flag is set by ShowRewarded and cleared when the ad is hidden or fails to
    // display. In between, this returns false, which is how a second rewarded show is refused.
    if (_disposed || !_rewardedEnabled || _rewardedInFlight || _rewardedAdUnitId.empty())
        return false;
    return _sdk->IsRewardedAdReady(_rewardedAdUnitId);
}

bool AppLovinAdsAdapter::ShowRewarded(const NullableString& placement,
                                      RewardedAdReceivedHandler onRewardReceived) {
    if (!IsRewardedAdReady())
        return false;
    // The pending state is stored before the SDK call, so a callback raised during that call
    // already finds the placement and the reward handler.
    _rewardedInFlight = true;
    _pendingRewardedPlacement = placement;
    _pendingRewardedCallback = std::move(onRewardReceived);
    _sdk->ShowRewardedAd(_rewardedAdUnitId, placement, std::nullopt);
    return true;
}

bool AppLovinAdsAdapter::IsInterstitialCoolingDown() const {
    if (_interstitialCooldown < 1)
        return false;
    // With a cooldown of 30 and a show at second 100, second 120 gives 20 < 30 and blocks, while
    // second 130 gives 30 and allows the show. Before the first show the stored time is the lowest
    // float, so the difference is huge and nothing is blocked.
    const float elapsed = static_cast<float>(RealTime::Unscaled()) - _lastInterstitialTime;
    return elapsed < static_cast<float>(_interstitialCooldown);
}

bool AppLovinAdsAdapter::IsInterstitialReady() const {
    if (_disposed || !_interstitialEnabled || _interstitialAdUnitId.empty() ||
        IsInterstitialCoolingDown())
        return false;
    return _sdk->IsInterstitialReady(_interstitialAdUnitId);
}

bool AppLovinAdsAdapter::ShowInterstitial(const NullableString& placement) {
    if (!IsInterstitialReady())
        return false;
    // Kept as the fallback for callbacks whose ad info carries no placement.
    _pendingInterstitialPlacement = placement;
    _sdk->ShowInterstitial(_interstitialAdUnitId, placement, std::nullopt);
    // The cooldown counts from the show call, not from the close, and a display failure does not
    // take it back.
    _lastInterstitialTime = static_cast<float>(RealTime::Unscaled());
    return true;
}

bool AppLovinAdsAdapter::ShowBannerAd(const NullableString& placement) {
    if (_disposed || !_bannerEnabled || !HasBanner())
        return false;
    NullableString chosen = IsNullOrEmpty(placement) ? NullableString(_bannerPlacement) : placement;
    _pendingBannerPlacement = chosen;
    // The request is remembered even when the banner has not been created yet. True then means
    // accepted: LoadAds creates the banner later and shows it with the placement stored above.
    _bannerRequested = true;
    if (_bannerCreated) {
        if (!IsNullOrEmpty(chosen))
            _sdk->SetBannerPlacement(_bannerAdUnitId, chosen);
        _sdk->ShowBanner(_bannerAdUnitId);
    }
    return true;
}

// ---- Switches ---------------------------------------------------------------------------

void AppLovinAdsAdapter::SetAdTypeEnabled(AdType adType, bool enabled) {
    // Enabling a full-screen type asks for an ad at once, and disabling it cancels a waiting
    // reload. An ad that is already loaded is not discarded; the readiness checks refuse to show
    // it while the type is off.
    switch (adType) {
        case AdType::Banner:
            _bannerEnabled = enabled;
            ApplyBannerVisibility();
            return;
        case AdType::Rewarded:
            _rewardedEnabled = enabled;
            if (enabled)
                LoadRewardedAd();
            else
                StopRetry(_rewardedRetryRoutine);
            return;
        case AdType::Interstitial:
            _interstitialEnabled = enabled;
            if (enabled)
                LoadInterstitial();
            else
                StopRetry(_interstitialRetryRoutine);
            return;
        default:
            OrvinaIntegratorDiagnostics::LogWarning(
                "[Orvina.Integrator] SetAdTypeEnabled: " + ToString(adType) +
                " is not a controllable ad type.");
    }
}

bool AppLovinAdsAdapter::IsAdTypeEnabled(AdType adType) const {
    return IsSwitchedOn(adType);
}

void AppLovinAdsAdapter::DisableAds() {
    SwitchOffEveryAdType(*this);
}

void AppLovinAdsAdapter::Dispose() {
    if (_disposed)
        return;
    // Set before the cleanup, so ad callbacks already queued for the main thread are dropped by
    // ForUnit. It also makes the destructor's call do nothing after an explicit Dispose.
    _disposed = true;
    _sdk->OnSdkInitializedEvent.Remove(this);
    // Releases the reward handler without calling it.
    ClearPendingRewarded();
    if (HasBanner())
        _sdk->HideBanner(_bannerAdUnitId);
    UnsubscribeEvents();
    // A waiting reload holds a plain pointer to this adapter, so it has to be stopped before the
    // adapter goes away.
    StopRetry(_interstitialRetryRoutine);
    StopRetry(_rewardedRetryRoutine);
}

// ---- SDK callbacks ----------------------------------------------------------------------

template <class... Args>
std::function<void(const std::string&, Args...)> AppLovinAdsAdapter::ForUnit(
    const std::string& adUnitId, void (AppLovinAdsAdapter::*handler)(Args...)) {
    // Captured weakly, so that a subscription held by the SDK does not keep the token alive and
    // hide the adapter's end.
    std::weak_ptr<const void> life = _lifetime;
    return [this, adUnitId, handler, life](const std::string& unit, Args... args) {
        // This test may run on an SDK thread, so it compares only the argument with the captured
        // copy of the unit id and reads nothing from the adapter.
        if (unit != adUnitId)
            return;
        // The arguments are copied into the tuple before the SDK's call returns. A const
        // MaxAdInfo* is stored as an optional MaxAdInfo, and an error info as a plain copy.
        MainThreadGate::Run(
            [this, handler, life, owned = std::make_tuple(Owned<Args>::Take(args)...)] {
                // The order matters: _disposed is a member and may be read only once the token has
                // shown that the adapter still exists.
                if (life.expired() || _disposed)
                    return;
                // Unpacks the tuple and turns each stored value back into the type the handler
                // takes, such as a pointer to the copied ad info.
                std::apply(
                    [&](const typename Owned<Args>::Type&... values) {
                        (this->*handler)(Owned<Args>::Pass(values)...);
                    },
                    owned);
            });
    };
}

// The adapter's address is the key of each subscription, so UnsubscribeEvents can remove them
// without keeping the handlers. An event added here needs a matching Remove there.
void AppLovinAdsAdapter::SubscribeEvents() {
    auto& sdk = *_sdk;
    const auto& i = _interstitialAdUnitId;
    const auto& r = _rewardedAdUnitId;
    const auto& b = _bannerAdUnitId;
    sdk.OnInterstitialLoadedEvent.Add(this, ForUnit(i, &AppLovinAdsAdapter::OnInterstitialLoaded));
    sdk.OnInterstitialLoadFailedEvent.Add(
        this, ForUnit(i, &AppLovinAdsAdapter::OnInterstitialLoadFailed));
    sdk.OnInterstitialDisplayedEvent.Add(this,
                                         ForUnit(i, &AppLovinAdsAdapter::OnInterstitialDisplayed));
    sdk.OnInterstitialClickedEvent.Add(this,
                                       ForUnit(i, &AppLovinAdsAdapter::OnInterstitialClicked));
    sdk.OnInterstitialHiddenEvent.Add(this, ForUnit(i, &AppLovinAdsAdapter::OnInterstitialHidden));
    sdk.OnInterstitialAdFailedToDisplayEvent.Add(
        this, ForUnit(i, &AppLovinAdsAdapter::OnInterstitialDisplayFailed));
    sdk.OnInterstitialAdRevenuePaidEvent.Add(
        this, ForUnit(i, &AppLovinAdsAdapter::OnInterstitialRevenuePaid));
    sdk.OnRewardedAdLoadedEvent.Add(this, ForUnit(r, &AppLovinAdsAdapter::OnRewardedLoaded));
    sdk.OnRewardedAdLoadFailedEvent.Add(this,
                                        ForUnit(r, &AppLovinAdsAdapter::OnRewardedLoadFailed));
    sdk.OnRewardedAdDisplayedEvent.Add(this, ForUnit(r, &AppLovinAdsAdapter::OnRewardedDisplayed));
    sdk.OnRewardedAdClickedEvent.Add(this, ForUnit(r, &AppLovinAdsAdapter::OnRewardedClicked));
    sdk.OnRewardedAdHiddenEvent.Add(this, ForUnit(r, &AppLovinAdsAdapter::OnRewardedHidden));
    sdk.OnRewardedAdFailedToDisplayEvent.Add(
        this, ForUnit(r, &AppLovinAdsAdapter::OnRewardedDisplayFailed));
    sdk.OnRewardedAdReceivedRewardEvent.Add(
        this, ForUnit(r, &AppLovinAdsAdapter::OnRewardedReceivedReward));
    sdk.OnRewardedAdRevenuePaidEvent.Add(this,
                                         ForUnit(r, &AppLovinAdsAdapter::OnRewardedRevenuePaid));
    // Banners are followed only for clicks and revenue, so this adapter raises no shown or hidden
    // event for them.
    sdk.OnBannerAdClickedEvent.Add(this, ForUnit(b, &AppLovinAdsAdapter::OnBannerClicked));
    sdk.OnBannerAdRevenuePaidEvent.Add(this, ForUnit(b, &AppLovinAdsAdapter::OnBannerRevenuePaid));
}

void AppLovinAdsAdapter::UnsubscribeEvents() {
    auto& sdk = *_sdk;
    sdk.OnInterstitialLoadedEvent.Remove(this);
    sdk.OnInterstitialLoadFailedEvent.Remove(this);
    sdk.OnInterstitialDisplayedEvent.Remove(this);
    sdk.OnInterstitialClickedEvent.Remove(this);
    sdk.OnInterstitialHiddenEvent.Remove(this);
    sdk.OnInterstitialAdFailedToDisplayEvent.Remove(this);
    sdk.OnInterstitialAdRevenuePaidEvent.Remove(this);
    sdk.OnRewardedAdLoadedEvent.Remove(this);
    sdk.OnRewardedAdLoadFailedEvent.Remove(this);
    sdk.OnRewardedAdDisplayedEvent.Remove(this);
    sdk.OnRewardedAdClickedEvent.Remove(this);
    sdk.OnRewardedAdHiddenEvent.Remove(this);
    sdk.OnRewardedAdFailedToDisplayEvent.Remove(this);
    sdk.OnRewardedAdReceivedRewardEvent.Remove(this);
    sdk.OnRewardedAdRevenuePaidEvent.Remove(this);
    sdk.OnBannerAdClickedEvent.Remove(this);
    sdk.OnBannerAdRevenuePaidEvent.Remove(this);
}

NullableString AppLovinAdsAdapter::GetInterstitialPlacement(const MaxAdInfo* adInfo) const {
    return PlacementOr(adInfo, _pendingInterstitialPlacement);
}
NullableString AppLovinAdsAdapter::GetRewardedPlacement(const MaxAdInfo* adInfo) const {
    return PlacementOr(adInfo, _pendingRewardedPlacement);
}
// The pending banner placement is not cleared by any handler, unlike the other two, because a
// banner has no close callback here and can be clicked repeatedly.
NullableString AppLovinAdsAdapter::GetBannerPlacement(const MaxAdInfo* adInfo) const {
    return PlacementOr(adInfo, _pendingBannerPlacement);
}

void AppLovinAdsAdapter::OnInterstitialLoaded(const MaxAdInfo*) {
    // Ends the row of failures, so the next failed load waits 2 seconds again.
    _interstitialRetryAttempt = 0;
}
void AppLovinAdsAdapter::OnInterstitialLoadFailed(const MaxErrorInfo&) {
    RetryInterstitial();
}
void AppLovinAdsAdapter::OnInterstitialDisplayed(const MaxAdInfo* adInfo) {
    _onAdShowed.Raise(AdType::Interstitial, GetInterstitialPlacement(adInfo));
}
void AppLovinAdsAdapter::OnInterstitialClicked(const MaxAdInfo* adInfo) {
    _onAdClicked.Raise(AdType::Interstitial, GetInterstitialPlacement(adInfo));
}
void AppLovinAdsAdapter::OnInterstitialHidden(const MaxAdInfo* adInfo) {
    // Raised before the reset, because the placement may have to come from the pending value.
    _onAdHidden.Raise(AdType::Interstitial, GetInterstitialPlacement(adInfo));
    _pendingInterstitialPlacement.reset();
    LoadInterstitial();
}
void AppLovinAdsAdapter::OnInterstitialDisplayFailed(const MaxErrorInfo&, const MaxAdInfo*) {
    // A failed display raises no event. The next ad is requested at once, without the retry delay,
    // which applies only to failed loads.
    _pendingInterstitialPlacement.reset();
    LoadInterstitial();
}
void AppLovinAdsAdapter::OnInterstitialRevenuePaid(const MaxAdInfo* adInfo) {
    RaiseAdRevenuePaid(adInfo, AdType::Interstitial);
}

void AppLovinAdsAdapter::OnRewardedLoaded(const MaxAdInfo*) {
    _rewardedRetryAttempt = 0;
}
void AppLovinAdsAdapter::OnRewardedLoadFailed(const MaxErrorInfo&) {
    RetryRewarded();
}
void AppLovinAdsAdapter::OnRewardedDisplayed(const MaxAdInfo* adInfo) {
    _onAdShowed.Raise(AdType::Rewarded, GetRewardedPlacement(adInfo));
}
void AppLovinAdsAdapter::OnRewardedClicked(const MaxAdInfo* adInfo) {
    _onAdClicked.Raise(AdType::Rewarded, GetRewardedPlacement(adInfo));
}
void AppLovinAdsAdapter::OnRewardedHidden(const MaxAdInfo* adInfo) {
    _onAdHidden.Raise(AdType::Rewarded, GetRewardedPlacement(adInfo));
    // Ends the in-flight state, so the next rewarded ad can be shown once it is loaded.
    ClearPendingRewarded();
    LoadRewardedAd();
}
void AppLovinAdsAdapter::OnRewardedDisplayFailed(const MaxErrorInfo&, const MaxAdInfo*) {
    ClearPendingRewarded();
    LoadRewardedAd();
}
void AppLovinAdsAdapter::OnRewardedReceivedReward(const MaxReward&, const MaxAdInfo* adInfo) {
    // Resolved before the handler runs, so the handler and the event below get the same placement
    // whatever the handler changes.
    const NullableString placement = GetRewardedPlacement(adInfo);
    // The exchange empties the stored handler before it is called, so a repeated reward report
    // cannot call it twice. The event below is raised with or without a handler.
    RewardedAdReceivedHandler callback = std::exchange(_pendingRewardedCallback, nullptr);
    if (callback)
        callback(placement);
    _onRewardReceived.Raise(placement);
}
void AppLovinAdsAdapter::OnRewardedRevenuePaid(const MaxAdInfo* adInfo) {
    RaiseAdRevenuePaid(adInfo, AdType::Rewarded);
}

void AppLovinAdsAdapter::OnBannerClicked(const MaxAdInfo* adInfo) {
    _onAdClicked.Raise(AdType::Banner, GetBannerPlacement(adInfo));
}
void AppLovinAdsAdapter::OnBannerRevenuePaid(const MaxAdInfo* adInfo) {
    RaiseAdRevenuePaid(adInfo, AdType::Banner);
}

// These three values belong to one show and are cleared together, so no placement or handler
// carries over to the next ad.
void AppLovinAdsAdapter::ClearPendingRewarded() {
    _rewardedInFlight = false;
    _pendingRewardedPlacement.reset();
    _pendingRewardedCallback = nullptr;
}

void AppLovinAdsAdapter::RaiseAdRevenuePaid(const MaxAdInfo* adInfo, AdType adType) {
    // Missing ad info and negative revenue are dropped without a log line, while zero is still
    // reported. NaN passes this test, since comparing it gives false, and is stopped by the
    // decimal conversion.
    if (!adInfo || adInfo->Revenue < 0.0)
        return;
    // NaN, infinities and magnitudes past the decimal range have no exact form to report.
    const std::optional<Decimal> revenue = Decimal::FromDouble(adInfo->Revenue);
    if (!revenue) {
        OrvinaIntegratorDiagnostics::LogWarning(
            "[Orvina.Integrator] AppLovin MAX revenue " + std::to_string(adInfo->Revenue) +
            " is not a decimal number; the " + ToString(adType) + " revenue report is dropped.");
        return;
    }
    // The placement is taken directly from the ad info, without the pending fallback that the show
    // and click events use. The currency is always USD.
    const AdRevenueInfo info(*revenue, "USD", adInfo->Placement, "applovin_max_sdk",
                             adInfo->NetworkName, adInfo->AdUnitIdentifier, adType);
    _onAdRevenuePaid.Raise(info);
}

// ---- Retries ----------------------------------------------------------------------------

double AppLovinAdsAdapter::GetRetryDelay(int attempt) {
    // The cap is on the exponent: attempt 3 gives 2^3 = 8 seconds, and attempt 9 is cut to 6 and
    // gives 64.
    return std::pow(2.0, std::min(attempt, 6));
}

void AppLovinAdsAdapter::RetryInterstitial() {
    // The counter is raised before it is used, so the first failure is attempt 1 and waits 2
    // seconds, not 1.
    StartRetry(_interstitialRetryRoutine, ++_interstitialRetryAttempt,
               &AppLovinAdsAdapter::LoadInterstitial);
}

void AppLovinAdsAdapter::RetryRewarded() {
    StartRetry(_rewardedRetryRoutine, ++_rewardedRetryAttempt, &AppLovinAdsAdapter::LoadRewardedAd);
}

void AppLovinAdsAdapter::StartRetry(Engine::RoutineHandle& routine, int attempt,
                                    void (AppLovinAdsAdapter::*load)()) {
    // Each full-screen ad type has at most one waiting reload, so a new failure replaces the
    // earlier wait instead of adding a second one.
    StopRetry(routine);
    AppLovinRetryRunner& host = AppLovinRetryRunner::Instance();
    routine =
        host.StartRoutine(RunRetry(GetRetryDelay(attempt), [this, load] { (this->*load)(); }));
}

void AppLovinAdsAdapter::StopRetry(Engine::RoutineHandle& routine) {
    // HasInstance is tested first because Instance would otherwise create a host, or throw without
    // a running world, merely to stop a routine. The destructor reaches this through Dispose,
    // where a throw would end the program.
    if (routine.State() && AppLovinRetryRunner::HasInstance()) {
        AppLovinRetryRunner::Instance().StopRoutine(routine);
        routine = {};
    }
}

// Static, with parameters taken by value, so the suspended coroutine owns its delay and function.
// The function still points to the adapter, which is why StopRetry has to end the wait first.
Engine::Routine AppLovinAdsAdapter::RunRetry(double delay, std::function<void()> load) {
    co_await Engine::WaitForSecondsRealtime{delay};
    load();
}

}  // namespace Orvina::Integrator
