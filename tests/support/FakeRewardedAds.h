#pragma once

#include <string>
#include <vector>

#include "game/src/startup/RewardedAds.h"
#include "integrator/ads/AdsContracts.h"

namespace Gravlen::Testing {

// An ads service whose rewarded ad is ready while Ready is set; a shown ad keeps its
// reward callback until the test pays it out (Watch) or drops it (the ad closed early).
// Route() is the game's rewarded-ad route over it.
class FakeRewardedAds final : public Orvina::Integrator::IAdsService {
public:
    using NullableString = Orvina::Integrator::NullableString;

    bool Ready = true;
    mutable int ReadyQuestions = 0;  // calls of IsRewardedAdReady
    bool Accepts = true;
    std::vector<std::string> Shown;
    Orvina::Integrator::RewardedAdReceivedHandler Pending;

    RewardedAds Route() {
        return RewardedAds([this] { return this; });
    }

    // The ad ran to its end: its reward is paid.
    void Watch() {
        auto reward = std::move(Pending);
        Pending = nullptr;
        if (reward)
            reward(Shown.empty() ? NullableString() : NullableString(Shown.back()));
    }

    Orvina::Integrator::AdEventAccessor OnAdShowed() override {
        return Orvina::Integrator::AdEventAccessor(_events);
    }
    Orvina::Integrator::AdEventAccessor OnAdHidden() override {
        return Orvina::Integrator::AdEventAccessor(_events);
    }
    Orvina::Integrator::AdEventAccessor OnAdClicked() override {
        return Orvina::Integrator::AdEventAccessor(_events);
    }
    Orvina::Integrator::RewardedAdReceivedAccessor OnRewardReceived() override {
        return Orvina::Integrator::RewardedAdReceivedAccessor(_rewards);
    }
    Orvina::Integrator::AdRevenuePaidAccessor OnAdRevenuePaid() override {
        return Orvina::Integrator::AdRevenuePaidAccessor(_revenue);
    }
    bool IsRewardedAdReady() const override {
        ++ReadyQuestions;
        return Ready;
    }
    bool ShowRewarded(const NullableString& placement,
                      Orvina::Integrator::RewardedAdReceivedHandler onRewardReceived) override {
        if (!Ready || !Accepts)
            return false;
        Shown.push_back(placement.value_or(""));
        Pending = std::move(onRewardReceived);
        return true;
    }
    bool ShowInterstitial(const NullableString&) override { return false; }
    bool ShowBannerAd(const NullableString&) override { return false; }
    void SetInterstitialCooldown(int) override {}
    void DisableAds() override {}
    void SetAdTypeEnabled(Orvina::Integrator::AdType, bool) override {}
    bool IsAdTypeEnabled(Orvina::Integrator::AdType) const override { return true; }

private:
    Orvina::Integrator::AdShownEvent _events;
    Orvina::Integrator::RewardedAdReceivedEvent _rewards;
    Orvina::Integrator::AdRevenuePaidEvent _revenue;
};

}  // namespace Gravlen::Testing
