#pragma once

#include "integrator/ads/AdsContracts.h"

namespace Orvina::Integrator {

// The five ad event lists that every ads class raises, with the accessors that subscribers
// reach them through. Interface is the ads interface the class implements.
template <class Interface>
class AdEventSource : public Interface {
public:
    AdEventAccessor OnAdShowed() override { return AdEventAccessor(_onAdShowed); }
    AdEventAccessor OnAdHidden() override { return AdEventAccessor(_onAdHidden); }
    AdEventAccessor OnAdClicked() override { return AdEventAccessor(_onAdClicked); }
    RewardedAdReceivedAccessor OnRewardReceived() override {
        return RewardedAdReceivedAccessor(_onRewardReceived);
    }
    AdRevenuePaidAccessor OnAdRevenuePaid() override {
        return AdRevenuePaidAccessor(_onAdRevenuePaid);
    }

protected:
    AdShownEvent _onAdShowed;
    AdHiddenEvent _onAdHidden;
    AdClickedEvent _onAdClicked;
    RewardedAdReceivedEvent _onRewardReceived;
    AdRevenuePaidEvent _onAdRevenuePaid;
};

}  // namespace Orvina::Integrator
