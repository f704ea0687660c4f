#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "integrator/ads/AdEventSource.h"
#include "integrator/ads/AdTypeSwitches.h"
#include "integrator/ads/AdsContracts.h"
#include "integrator/context/IntegrationAdapterAttribute.h"
#include "integrator/core/ClassName.h"
#include "integrator/core/Disposable.h"
#include "integrator/integrations/applovin/MaxSdk.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"

namespace Orvina::Integrator {

// Ads over the AppLovin MAX SDK: an interstitial unit, a rewarded unit and an optional
// banner unit. Loads once the SDK is initialised and after every close or display failure,
// retries failed loads with a growing delay, keeps an optional interstitial cooldown, runs at
// most one rewarded ad at a time and turns revenue reports into AdRevenueInfo records.
// Main thread only; SDK callbacks that arrive elsewhere are moved to the main thread.
class AppLovinAdsAdapter final : public AdEventSource<IAdsAdapter>,
                                 public IAdTypeToggle,
                                 private AdTypeSwitches,
                                 public IInterstitialAvailability,
                                 public IDisposable,
                                 public INamedClass {
public:
    static constexpr IntegrationAdapterAttribute IntegrationAdapter{
        IntegrationCategory::Ads, {}, "AppLovin MAX"};

    // The persistent main-thread object that runs the delayed reloads of every adapter.
    class AppLovinRetryRunner final : public Engine::Component {
    public:
        static constexpr std::string_view ObjectName = "[Orvina.Integrator] AppLovin Retry Runner";
        // The live host, created in the running world first when there is none.
        static AppLovinRetryRunner& Instance();
        static bool HasInstance() { return static_cast<bool>(_instance); }

    protected:
        void OnDestroy() override;

    private:
        inline static Engine::Handle<AppLovinRetryRunner> _instance;
    };

    // config null: the shipped settings asset. Null (after an error line) when the asset or
    // an ad unit id is missing.
    static std::shared_ptr<AppLovinAdsAdapter> FromConfig(OrvinaIntegratorRuntimeConfig* config);

    // An empty banner unit means no banner.
    AppLovinAdsAdapter(std::string interstitialAdUnitId, std::string rewardedAdUnitId,
                       std::string bannerAdUnitId, std::string bannerPlacement,
                       MaxColor bannerBackgroundColor);
    // Disposes, so that no SDK callback or reload reaches a gone adapter.
    ~AppLovinAdsAdapter() override;
    AppLovinAdsAdapter(const AppLovinAdsAdapter&) = delete;
    AppLovinAdsAdapter& operator=(const AppLovinAdsAdapter&) = delete;

    bool IsRewardedAdReady() const override;
    bool ShowRewarded(const NullableString& placement,
                      RewardedAdReceivedHandler onRewardReceived) override;
    bool ShowInterstitial(const NullableString& placement) override;
    bool ShowBannerAd(const NullableString& placement) override;
    // 0 or less: no cooldown.
    void SetInterstitialCooldown(int seconds) override { _interstitialCooldown = seconds; }
    void DisableAds() override;
    void SetAdTypeEnabled(AdType adType, bool enabled) override;
    bool IsAdTypeEnabled(AdType adType) const override;
    bool IsInterstitialReady() const override;
    // Effective once.
    void Dispose() override;

    // 2, 4, 8, 16, 32, then 64 seconds for the n-th failed load in a row.
    static double GetRetryDelay(int attempt);

    std::string_view ClassName() const noexcept override { return "AppLovinAdsAdapter"; }

private:
    void OnSdkReadyForLoading();
    void LoadAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ApplyBannerVisibility();
    bool IsInterstitialCoolingDown() const;
    bool HasBanner() const { return !_bannerAdUnitId.empty(); }

    void SubscribeEvents();
    void UnsubscribeEvents();
    // Wraps a handler: ignores other units and disposed adapters, runs on the main thread.
    template <class... Args>
    std::function<void(const std::string&, Args...)> ForUnit(
        const std::string& adUnitId, void (AppLovinAdsAdapter::*handler)(Args...));

    void OnInterstitialLoaded(const MaxAdInfo* adInfo);
    void OnInterstitialLoadFailed(const MaxErrorInfo& error);
    void OnInterstitialDisplayed(const MaxAdInfo* adInfo);
    void OnInterstitialClicked(const MaxAdInfo* adInfo);
    void OnInterstitialHidden(const MaxAdInfo* adInfo);
    void OnInterstitialDisplayFailed(const MaxErrorInfo& error, const MaxAdInfo* adInfo);
    void OnInterstitialRevenuePaid(const MaxAdInfo* adInfo);
    void OnRewardedLoaded(const MaxAdInfo* adInfo);
    void OnRewardedLoadFailed(const MaxErrorInfo& error);
    void OnRewardedDisplayed(const MaxAdInfo* adInfo);
    void OnRewardedClicked(const MaxAdInfo* adInfo);
    void OnRewardedHidden(const MaxAdInfo* adInfo);
    void OnRewardedDisplayFailed(const MaxErrorInfo& error, const MaxAdInfo* adInfo);
    void OnRewardedReceivedReward(const MaxReward& reward, const MaxAdInfo* adInfo);
    void OnRewardedRevenuePaid(const MaxAdInfo* adInfo);
    void OnBannerClicked(const MaxAdInfo* adInfo);
    void OnBannerRevenuePaid(const MaxAdInfo* adInfo);

    NullableString GetInterstitialPlacement(const MaxAdInfo* adInfo) const;
    NullableString GetRewardedPlacement(const MaxAdInfo* adInfo) const;
    NullableString GetBannerPlacement(const MaxAdInfo* adInfo) const;
    void ClearPendingRewarded();
    void RaiseAdRevenuePaid(const MaxAdInfo* adInfo, AdType adType);

    void RetryInterstitial();
    void RetryRewarded();
    void StartRetry(Engine::RoutineHandle& routine, int attempt,
                    void (AppLovinAdsAdapter::*load)());
    static void StopRetry(Engine::RoutineHandle& routine);
    static Engine::Routine RunRetry(double delay, std::function<void()> load);

    const std::shared_ptr<MaxSdk> _sdk;
    const std::string _interstitialAdUnitId;
    const std::string _rewardedAdUnitId;
    const std::string _bannerAdUnitId;
    const std::string _bannerPlacement;
    const MaxColor _bannerBackgroundColor;
    int _interstitialCooldown = 0;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    float _lastInterstitialTime = std::numeric_limits<float>::lowest();
    bool _bannerRequested = false;
    bool _bannerCreated = false;
    bool _disposed = false;
    bool _rewardedInFlight = false;
    NullableString _pendingInterstitialPlacement;
    NullableString _pendingRewardedPlacement;
    NullableString _pendingBannerPlacement;
    RewardedAdReceivedHandler _pendingRewardedCallback;
    Engine::RoutineHandle _interstitialRetryRoutine;
    Engine::RoutineHandle _rewardedRetryRoutine;
    // Expires with the adapter, so that callbacks already queued for the main thread find
    // it gone.
    std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
};

}  // namespace Orvina::Integrator
