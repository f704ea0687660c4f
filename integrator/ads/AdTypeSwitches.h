#pragma once

#include <string_view>

#include "integrator/ads/AdType.h"

namespace Orvina::Integrator {

class IAdTypeToggle;

// The switches of the three ad kinds that can be turned off, all on at first: a base of the
// ads classes that keep a switch per kind.
class AdTypeSwitches {
protected:
    AdTypeSwitches() = default;
    ~AdTypeSwitches() = default;

    // False for a kind without a switch.
    bool IsSwitchedOn(AdType adType) const;
    // The switch of a controllable kind; for any other kind null, after the warning
    // "<logPrefix> SetAdTypeEnabled: <kind> is not a controllable ad type.".
    bool* ControllableSwitch(AdType adType, std::string_view logPrefix);

    bool _interstitialEnabled = true;
    bool _rewardedEnabled = true;
    bool _bannerEnabled = true;
};

// Switches interstitials, rewarded ads and banners off, in that order.
void SwitchOffEveryAdType(IAdTypeToggle& toggle);

}  // namespace Orvina::Integrator
