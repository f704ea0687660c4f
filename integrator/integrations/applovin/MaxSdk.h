#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "integrator/core/NullableString.h"
#include "integrator/integrations/SdkBinding.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"
#include "platform/EventList.h"

namespace Orvina::Integrator {

// What the AppLovin MAX SDK reports with its initialised notification.
struct MaxSdkConfiguration {
    std::string CountryCode;
};

// One ad as the SDK describes it in its callbacks.
struct MaxAdInfo {
    NullableString Placement;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    double Revenue = 0.0;
};

struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
};

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

enum class MaxBannerPosition { TopCenter, BottomCenter };

using MaxColor = OrvinaIntegratorRuntimeConfig::Color;

// Every ad callback names its ad unit first; the ad info may be absent.
using MaxSdkInitializedEvent = Platform::EventList<const MaxSdkConfiguration&>;
using MaxAdInfoEvent = Platform::EventList<const std::string&, const MaxAdInfo*>;
using MaxLoadFailedEvent = Platform::EventList<const std::string&, const MaxErrorInfo&>;
using MaxDisplayFailedEvent =
    Platform::EventList<const std::string&, const MaxErrorInfo&, const MaxAdInfo*>;
using MaxRewardEvent = Platform::EventList<const std::string&, const MaxReward&, const MaxAdInfo*>;

// The AppLovin MAX ad mediation SDK as the adapters use it. Each load gives one loaded or
// load-failed callback for its unit; each show gives displayed, (rewarded) reward and
// hidden, or display failed.
class MaxSdk : public SdkBinding<MaxSdk> {
public:
    static constexpr std::string_view SdkName = "AppLovin MAX SDK";

    virtual ~MaxSdk() = default;

    virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;

    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const NullableString& placement,
                                  const NullableString& customData) = 0;

    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const NullableString& placement,
                                const NullableString& customData) = 0;

    virtual void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
    virtual void SetBannerPlacement(const std::string& adUnitId,
                                    const NullableString& placement) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    MaxSdkInitializedEvent OnSdkInitializedEvent;

    MaxAdInfoEvent OnInterstitialLoadedEvent;
    MaxLoadFailedEvent OnInterstitialLoadFailedEvent;
    MaxAdInfoEvent OnInterstitialDisplayedEvent;
    MaxAdInfoEvent OnInterstitialClickedEvent;
    MaxAdInfoEvent OnInterstitialHiddenEvent;
    MaxDisplayFailedEvent OnInterstitialAdFailedToDisplayEvent;
    MaxAdInfoEvent OnInterstitialAdRevenuePaidEvent;

    MaxAdInfoEvent OnRewardedAdLoadedEvent;
    MaxLoadFailedEvent OnRewardedAdLoadFailedEvent;
    MaxAdInfoEvent OnRewardedAdDisplayedEvent;
    MaxAdInfoEvent OnRewardedAdClickedEvent;
    MaxAdInfoEvent OnRewardedAdHiddenEvent;
    MaxDisplayFailedEvent OnRewardedAdFailedToDisplayEvent;
    MaxRewardEvent OnRewardedAdReceivedRewardEvent;
    MaxAdInfoEvent OnRewardedAdRevenuePaidEvent;

    MaxAdInfoEvent OnBannerAdClickedEvent;
    MaxAdInfoEvent OnBannerAdRevenuePaidEvent;
};

}  // namespace Orvina::Integrator
