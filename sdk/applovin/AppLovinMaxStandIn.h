#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "integrator/integrations/applovin/MaxSdk.h"
#include "platform/MainThreadDispatcher.h"
#include "sdk/RecentRecords.h"
#include "sdk/applovin/AdPresenter.h"

namespace Sdk {

// A stand-in for the AppLovin MAX SDK that serves ads of its own. Every callback is
// delivered on the main thread through the dispatcher's queue, never inside the call that
// caused it. Each load gives one loaded or load-failed callback; each show gives displayed,
// revenue paid, then (rewarded) the reward and hidden once the presenter closes the ad, or
// display failed. The controls below let tests and the developer build steer it.
class AppLovinMaxStandIn final : public Orvina::Integrator::MaxSdk {
public:
    using NullableString = Orvina::Integrator::NullableString;
    using MaxAdInfo = Orvina::Integrator::MaxAdInfo;
    using MaxColor = Orvina::Integrator::MaxColor;

    static constexpr std::string_view NetworkName = "Gravlen House Ads";

    // presenter null: a TimedAdPresenter on dispatcher. Both must outlive the stand-in.
    explicit AppLovinMaxStandIn(Platform::MainThreadDispatcher& dispatcher,
                                std::shared_ptr<IAdPresenter> presenter = nullptr);
    ~AppLovinMaxStandIn() override;

    void InitializeSdk(const std::vector<std::string>& adUnitIds) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const NullableString& placement,
                          const NullableString& customData) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const NullableString& placement,
                        const NullableString& customData) override;
    void CreateBanner(const std::string& adUnitId,
                      Orvina::Integrator::MaxBannerPosition position) override;
    void SetBannerPlacement(const std::string& adUnitId, const NullableString& placement) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // ---- Controls ----
    // Reported with the initialised notification; may be empty.
    void SetCountryCode(std::string countryCode);
    // Time until the initialised notification; none: the SDK never reports it.
    void SetInitializeDelayMs(std::optional<std::int64_t> delayMs);
    // Whether loads of the unit (of every unit without one) find an ad.
    void SetFill(bool fill);
    void SetFill(const std::string& adUnitId, bool fill);
    void SetLoadDelayMs(std::int64_t delayMs);
    // The next show of the unit fails to display.
    void FailNextDisplay(const std::string& adUnitId);
    // Revenue of every impression; any double, NaN and negatives included.
    void SetRevenue(double revenue);
    // Whether the ad info of callbacks carries the placement given to the show.
    void SetEchoPlacement(bool echo);
    // Clicks the ad of the unit (a shown ad or the banner).
    void Click(const std::string& adUnitId);
    // A banner impression's revenue report.
    void PayBannerRevenue(const std::string& adUnitId);

    // ---- Inspection ----
    // The most recent SDK calls (all of them after KeepAllCalls), in order, as
    // "Name(unit[, placement])".
    std::vector<std::string> Calls() const;
    void ClearCalls();
    void KeepAllCalls();
    bool IsBannerCreated(const std::string& adUnitId) const;
    bool IsBannerVisible(const std::string& adUnitId) const;
    NullableString BannerPlacement(const std::string& adUnitId) const;
    std::optional<MaxColor> BannerBackgroundColor(const std::string& adUnitId) const;
    bool IsAdOnScreen() const;

private:
    struct Unit {
        bool Ready = false;
        bool FailNextDisplay = false;
        AdFormat Format = AdFormat::Interstitial;
        std::optional<bool> Fill;
        NullableString ShownPlacement;
    };
    struct Banner {
        bool Created = false;
        bool Visible = false;
        NullableString Placement;
        std::optional<MaxColor> Color;
    };

    void Record(std::string call);
    void Deliver(std::int64_t delayMs, std::function<void()> work);
    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const NullableString& placement);
    bool IsReady(const std::string& adUnitId);
    MaxAdInfo AdInfo(const std::string& adUnitId, const NullableString& placement) const;
    void ApplyBanner(const std::string& adUnitId);

    Platform::MainThreadDispatcher* _dispatcher;
    std::shared_ptr<IAdPresenter> _presenter;
    mutable std::mutex _mutex;
    RecentRecords<std::string> _calls;
    std::map<std::string, Unit> _units;
    std::map<std::string, Banner> _banners;
    std::string _countryCode;
    std::optional<std::int64_t> _initializeDelayMs = 0;
    bool _fill = true;
    std::int64_t _loadDelayMs = 0;
    double _revenue = 0.002;
    bool _echoPlacement = true;
    int _adsOnScreen = 0;
    // Expires with the stand-in, so that work still queued finds it gone.
    std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
};

}  // namespace Sdk
