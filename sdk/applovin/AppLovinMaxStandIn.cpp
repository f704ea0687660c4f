/*
 * Plays the part of an ad mediation SDK: it logs the calls made to it, keeps per-unit ad and
 * banner state under a mutex, and raises the SDK's events through the dispatcher. A full-screen ad
 * goes from Load, which may mark its unit ready, to Show, which uses that readiness up and hands
 * the ad to the presenter, whose close callback leads to the reward and hidden events. Banner
 * calls change stored state and then push the combined result to the presenter. Events and
 * presenter calls happen with the mutex released, so handlers can call straight back in.
 */
#include "sdk/applovin/AppLovinMaxStandIn.h"

namespace Sdk {

using Orvina::Integrator::MaxErrorInfo;
using Orvina::Integrator::MaxReward;
using Orvina::Integrator::MaxSdkConfiguration;

namespace {
const MaxErrorInfo NoFill{204, "No Fill"};
const MaxErrorInfo NotReady{-24, "Ad not ready"};
const MaxErrorInfo DisplayFailure{-23, "Display failed"};
const MaxReward StandInReward{"coins", 1};

// Builds the log text for a call. A null pointer means the call takes no placement, while a
// pointer to an empty placement is written as null: "ShowBanner(a)", "ShowInterstitial(a, menu)",
// "ShowInterstitial(a, null)".
std::string Describe(std::string_view name, const std::string& adUnitId,
                     const Orvina::Integrator::NullableString* placement = nullptr) {
    std::string text = std::string(name) + "(" + adUnitId;
    if (placement)
        text += ", " + (*placement ? **placement : std::string("null"));
    return text + ")";
}
}  // namespace

// Without a presenter, ads are timed on the same dispatcher that carries the events.
AppLovinMaxStandIn::AppLovinMaxStandIn(Platform::MainThreadDispatcher& dispatcher,
                                       std::shared_ptr<IAdPresenter> presenter)
    : _dispatcher(&dispatcher),
      _presenter(presenter ? std::move(presenter)
                           : std::make_shared<TimedAdPresenter>(dispatcher)) {}

AppLovinMaxStandIn::~AppLovinMaxStandIn() = default;

void AppLovinMaxStandIn::Record(std::string call) {
    // Takes the lock itself, so callers log before they lock.
    std::lock_guard lock(_mutex);
    _calls.Add(std::move(call));
}

void AppLovinMaxStandIn::Deliver(std::int64_t delayMs, std::function<void()> work) {
    std::weak_ptr<const void> life = _lifetime;
    auto guarded = [life, work = std::move(work)] {
        if (!life.expired())
            work();
    };
    if (delayMs > 0)
        _dispatcher->PostAfter(delayMs, std::move(guarded));
    else
        _dispatcher->Post(std::move(guarded));
}

// ---- Initialisation ---------------------------------------------------------------------

void AppLovinMaxStandIn::InitializeSdk(const std::vector<std::string>& adUnitIds) {
    // The log keeps the number of ad units, not their names: two ids give "InitializeSdk(2)".
    Record("InitializeSdk(" + std::to_string(adUnitIds.size()) + ")");
    std::optional<std::int64_t> delay;
    MaxSdkConfiguration configuration;
    {
        std::lock_guard lock(_mutex);
        delay = _initializeDelayMs;
        // Copied now, so a country code set while the delay runs does not reach this event.
        configuration.CountryCode = _countryCode;
    }
    // No delay value means that initialisation never completes: the call is logged and no event
    // follows.
    if (!delay)
        return;
    Deliver(*delay, [this, configuration] { OnSdkInitializedEvent.Raise(configuration); });
}

// ---- Full-screen ads ----------------------------------------------------------------------

bool AppLovinMaxStandIn::IsReady(const std::string& adUnitId) {
    std::lock_guard lock(_mutex);
    // A lookup with find, so that asking about an unknown unit does not create it. Readiness
    // belongs to the ad unit id alone; the format it was loaded with is not compared.
    auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.Ready;
}

bool AppLovinMaxStandIn::IsInterstitialReady(const std::string& adUnitId) {
    Record(Describe("IsInterstitialReady", adUnitId));
    return IsReady(adUnitId);
}

bool AppLovinMaxStandIn::IsRewardedAdReady(const std::string& adUnitId) {
    Record(Describe("IsRewardedAdReady", adUnitId));
    return IsReady(adUnitId);
}

void AppLovinMaxStandIn::LoadInterstitial(const std::string& adUnitId) {
    Record(Describe("LoadInterstitial", adUnitId));
    Load(AdFormat::Interstitial, adUnitId);
}

void AppLovinMaxStandIn::LoadRewardedAd(const std::string& adUnitId) {
    Record(Describe("LoadRewardedAd", adUnitId));
    Load(AdFormat::Rewarded, adUnitId);
}

void AppLovinMaxStandIn::Load(AdFormat format, const std::string& adUnitId) {
    std::int64_t delay;
    {
        std::lock_guard lock(_mutex);
        delay = _loadDelayMs;
    }
    // The delay is fixed when the load is asked for, but fill is decided when the work runs. A
    // SetFill made in between therefore changes the outcome of a load already under way.
    Deliver(delay, [this, format, adUnitId] {
        bool fill;
        {
            std::lock_guard lock(_mutex);
            Unit& unit = _units[adUnitId];
            unit.Format = format;
            // A unit's own setting wins over the general one: after SetFill(false) and
            // SetFill("a", true), unit a fills and units without a setting of their own do not.
            fill = unit.Fill.value_or(_fill);
            // A load without fill does not take away an ad that is already waiting: the
            // load-failed event is raised, yet the unit stays ready.
            unit.Ready = unit.Ready || fill;
        }
        const bool interstitial = format == AdFormat::Interstitial;
        if (fill) {
            // AdInfo locks too, so it comes after the block above. No placement is known at load
            // time.
            const MaxAdInfo info = AdInfo(adUnitId, std::nullopt);
            (interstitial ? OnInterstitialLoadedEvent : OnRewardedAdLoadedEvent)
                .Raise(adUnitId, &info);
        } else {
            (interstitial ? OnInterstitialLoadFailedEvent : OnRewardedAdLoadFailedEvent)
                .Raise(adUnitId, NoFill);
        }
    });
}

void AppLovinMaxStandIn::ShowInterstitial(const std::string& adUnitId,
                                          const NullableString& placement, const NullableString&) {
    Record(Describe("ShowInterstitial", adUnitId, &placement));
    Show(AdFormat::Interstitial, adUnitId, placement);
}

void AppLovinMaxStandIn::ShowRewardedAd(const std::string& adUnitId,
                                        const NullableString& placement, const NullableString&) {
    Record(Describe("ShowRewardedAd", adUnitId, &placement));
    Show(AdFormat::Rewarded, adUnitId, placement);
}

// Decides the outcome under the lock, then reports it. A failure ends in a single
// failed-to-display event and the presenter is not called.
void AppLovinMaxStandIn::Show(AdFormat format, const std::string& adUnitId,
                              const NullableString& placement) {
    const bool interstitial = format == AdFormat::Interstitial;
    const MaxErrorInfo* failure = nullptr;
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[adUnitId];
        // Checked before the forced failure, so showing a unit that is not ready leaves
        // FailNextDisplay armed for the next ready ad.
        if (!unit.Ready) {
            failure = &NotReady;
        } else if (unit.FailNextDisplay) {
            // A forced failure uses up both the flag and the ad, so the unit must be loaded again
            // before another show can succeed.
            failure = &DisplayFailure;
            unit.FailNextDisplay = false;
            unit.Ready = false;
        } else {
            // One load pays for one show. The count goes up here, so IsAdOnScreen is already true
            // before the displayed event is raised.
            unit.Ready = false;
            unit.ShownPlacement = placement;
            ++_adsOnScreen;
        }
    }
    // Taken once and carried by all events of this show, so a revenue or echo setting changed
    // while the ad is up does not alter its hidden or reward event.
    const MaxAdInfo info = AdInfo(adUnitId, placement);
    if (failure) {
        const MaxErrorInfo error = *failure;
        Deliver(0, [this, interstitial, adUnitId, error, info] {
            (interstitial ? OnInterstitialAdFailedToDisplayEvent : OnRewardedAdFailedToDisplayEvent)
                .Raise(adUnitId, error, &info);
        });
        return;
    }
    // Queued before the presenter is called, so even a presenter that closes at once has its
    // closing events queued after these.
    Deliver(0, [this, interstitial, adUnitId, info] {
        (interstitial ? OnInterstitialDisplayedEvent : OnRewardedAdDisplayedEvent)
            .Raise(adUnitId, &info);
        (interstitial ? OnInterstitialAdRevenuePaidEvent : OnRewardedAdRevenuePaidEvent)
            .Raise(adUnitId, &info);
    });
    std::weak_ptr<const void> life = _lifetime;
    _presenter->Present(
        format, adUnitId, placement, [this, life, interstitial, adUnitId, info](bool rewardEarned) {
            if (life.expired())
                return;
            {
                std::lock_guard lock(_mutex);
                // Undoes the increment made in Show, which is why a presenter must call back
                // exactly once per ad. The placement is cleared with it, so a later click carries
                // none.
                --_adsOnScreen;
                _units[adUnitId].ShownPlacement.reset();
            }
            Deliver(0, [this, interstitial, adUnitId, info, rewardEarned] {
                // The reward comes before the hidden event, so a listener knows the result by the
                // time the ad is reported gone. An interstitial gives no reward even when it
                // stayed up to its end.
                if (!interstitial && rewardEarned)
                    OnRewardedAdReceivedRewardEvent.Raise(adUnitId, StandInReward, &info);
                (interstitial ? OnInterstitialHiddenEvent : OnRewardedAdHiddenEvent)
                    .Raise(adUnitId, &info);
            });
        });
}

// Describes an ad from the current settings. It locks, so callers must have released the mutex.
// With echo off the placement is empty whatever was passed in.
Orvina::Integrator::MaxAdInfo AppLovinMaxStandIn::AdInfo(const std::string& adUnitId,
                                                         const NullableString& placement) const {
    std::lock_guard lock(_mutex);
    MaxAdInfo info;
    info.Placement = _echoPlacement ? placement : std::nullopt;
    info.NetworkName = std::string(NetworkName);
    info.AdUnitIdentifier = adUnitId;
    info.Revenue = _revenue;
    return info;
}

// ---- Banner -----------------------------------------------------------------------------

void AppLovinMaxStandIn::CreateBanner(const std::string& adUnitId,
                                      Orvina::Integrator::MaxBannerPosition position) {
    Record(Describe(position == Orvina::Integrator::MaxBannerPosition::BottomCenter
                        ? "CreateBanner[BottomCenter]"
                        : "CreateBanner[TopCenter]",
                    adUnitId));
    {
        std::lock_guard lock(_mutex);
        // The entry may already exist, because colour, placement and visibility can be set before
        // the banner is created; those values are kept.
        _banners[adUnitId].Created = true;
    }
    ApplyBanner(adUnitId);
}

void AppLovinMaxStandIn::SetBannerPlacement(const std::string& adUnitId,
                                            const NullableString& placement) {
    Record(Describe("SetBannerPlacement", adUnitId, &placement));
    std::lock_guard lock(_mutex);
    // Nothing on screen depends on the placement, so the presenter is not told. Click and
    // PayBannerRevenue read it later.
    _banners[adUnitId].Placement = placement;
}

void AppLovinMaxStandIn::SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) {
    Record(Describe("SetBannerBackgroundColor", adUnitId));
    {
        std::lock_guard lock(_mutex);
        _banners[adUnitId].Color = color;
    }
    ApplyBanner(adUnitId);
}

void AppLovinMaxStandIn::ShowBanner(const std::string& adUnitId) {
    Record(Describe("ShowBanner", adUnitId));
    {
        std::lock_guard lock(_mutex);
        _banners[adUnitId].Visible = true;
    }
    ApplyBanner(adUnitId);
}

void AppLovinMaxStandIn::HideBanner(const std::string& adUnitId) {
    Record(Describe("HideBanner", adUnitId));
    {
        std::lock_guard lock(_mutex);
        _banners[adUnitId].Visible = false;
    }
    ApplyBanner(adUnitId);
}

// Works out what should be on screen from the stored state and passes it on in full, so the
// setters can run in whatever order. Values are copied out under the lock and the presenter is
// called after it, directly on the caller's thread and not through the dispatcher.
void AppLovinMaxStandIn::ApplyBanner(const std::string& adUnitId) {
    bool visible;
    MaxColor color;
    {
        std::lock_guard lock(_mutex);
        const Banner& banner = _banners[adUnitId];
        // Both are needed: ShowBanner before CreateBanner puts nothing on screen, but it is
        // remembered and takes effect when the banner is created.
        visible = banner.Created && banner.Visible;
        color = banner.Color.value_or(MaxColor{});
    }
    _presenter->SetBannerVisible(adUnitId, visible, color);
}

// ---- Controls -----------------------------------------------------------------------------

void AppLovinMaxStandIn::SetCountryCode(std::string countryCode) {
    std::lock_guard lock(_mutex);
    _countryCode = std::move(countryCode);
}

void AppLovinMaxStandIn::SetInitializeDelayMs(std::optional<std::int64_t> delayMs) {
    std::lock_guard lock(_mutex);
    _initializeDelayMs = delayMs;
}

void AppLovinMaxStandIn::SetFill(bool fill) {
    std::lock_guard lock(_mutex);
    _fill = fill;
}

void AppLovinMaxStandIn::SetFill(const std::string& adUnitId, bool fill) {
    std::lock_guard lock(_mutex);
    // Creates the unit if needed, so fill can be set before its first load.
    _units[adUnitId].Fill = fill;
}

void AppLovinMaxStandIn::SetLoadDelayMs(std::int64_t delayMs) {
    std::lock_guard lock(_mutex);
    _loadDelayMs = delayMs;
}

void AppLovinMaxStandIn::FailNextDisplay(const std::string& adUnitId) {
    std::lock_guard lock(_mutex);
    // Stays armed until a show finds the unit ready, however many shows fail as not ready before
    // that.
    _units[adUnitId].FailNextDisplay = true;
}

void AppLovinMaxStandIn::SetRevenue(double revenue) {
    std::lock_guard lock(_mutex);
    _revenue = revenue;
}

void AppLovinMaxStandIn::SetEchoPlacement(bool echo) {
    std::lock_guard lock(_mutex);
    _echoPlacement = echo;
}

// Simulates a tap and picks the event from what is known about the id. An id that is neither a
// created banner nor a known unit is reported as an interstitial click without a placement.
void AppLovinMaxStandIn::Click(const std::string& adUnitId) {
    NullableString placement;
    bool banner = false;
    AdFormat format = AdFormat::Interstitial;
    {
        std::lock_guard lock(_mutex);
        // A created banner is looked at first, so it wins if a full-screen unit has the same id.
        if (auto it = _banners.find(adUnitId); it != _banners.end() && it->second.Created) {
            banner = true;
            placement = it->second.Placement;
        } else if (auto unit = _units.find(adUnitId); unit != _units.end()) {
            // Holds a value while the ad is up; with no ad showing, the click is still raised,
            // with an empty placement.
            placement = unit->second.ShownPlacement;
            format = unit->second.Format;
        }
    }
    const MaxAdInfo info = AdInfo(adUnitId, placement);
    Deliver(0, [this, adUnitId, info, banner, format] {
        if (banner)
            OnBannerAdClickedEvent.Raise(adUnitId, &info);
        else if (format == AdFormat::Rewarded)
            OnRewardedAdClickedEvent.Raise(adUnitId, &info);
        else
            OnInterstitialClickedEvent.Raise(adUnitId, &info);
    });
}

void AppLovinMaxStandIn::PayBannerRevenue(const std::string& adUnitId) {
    NullableString placement;
    {
        std::lock_guard lock(_mutex);
        // Visibility and creation are not checked: the event is raised for whatever id is given,
        // with the placement set so far.
        placement = _banners[adUnitId].Placement;
    }
    const MaxAdInfo info = AdInfo(adUnitId, placement);
    Deliver(0, [this, adUnitId, info] { OnBannerAdRevenuePaidEvent.Raise(adUnitId, &info); });
}

// ---- Inspection ---------------------------------------------------------------------------

std::vector<std::string> AppLovinMaxStandIn::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls.All();
}

void AppLovinMaxStandIn::ClearCalls() {
    std::lock_guard lock(_mutex);
    _calls.Clear();
}

void AppLovinMaxStandIn::KeepAllCalls() {
    std::lock_guard lock(_mutex);
    _calls.KeepAll();
}

bool AppLovinMaxStandIn::IsBannerCreated(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto it = _banners.find(adUnitId);
    return it != _banners.end() && it->second.Created;
}

bool AppLovinMaxStandIn::IsBannerVisible(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto it = _banners.find(adUnitId);
    // Follows the same rule as ApplyBanner, but answers from the stored state without asking the
    // presenter.
    return it != _banners.end() && it->second.Created && it->second.Visible;
}

Orvina::Integrator::NullableString AppLovinMaxStandIn::BannerPlacement(
    const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto it = _banners.find(adUnitId);
    // Empty both for an unknown banner and for one without a placement; IsBannerCreated tells the
    // two apart.
    return it == _banners.end() ? std::nullopt : it->second.Placement;
}

std::optional<Orvina::Integrator::MaxColor> AppLovinMaxStandIn::BannerBackgroundColor(
    const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto it = _banners.find(adUnitId);
    return it == _banners.end() ? std::nullopt : it->second.Color;
}

bool AppLovinMaxStandIn::IsAdOnScreen() const {
    std::lock_guard lock(_mutex);
    // A count rather than a flag, since ads of different units can overlap: with two up, closing
    // one leaves 1 and the answer stays true.
    return _adsOnScreen > 0;
}

}  // namespace Sdk
