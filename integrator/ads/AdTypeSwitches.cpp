/*
 * Maps an ad kind to its on/off flag, for reading by value and for writing through a pointer. Both
 * switches must cover the same kinds, or a kind could be set but not read.
 */
#include "integrator/ads/AdTypeSwitches.h"

#include <string>

#include "integrator/ads/AdsContracts.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"

namespace Orvina::Integrator {

bool AdTypeSwitches::IsSwitchedOn(AdType adType) const {
    switch (adType) {
        case AdType::Banner:
            return _bannerEnabled;
        case AdType::Rewarded:
            return _rewardedEnabled;
        case AdType::Interstitial:
            return _interstitialEnabled;
        // Unknown and values outside the enum count as off.
        default:
            return false;
    }
}

// The pointer leads into this object, so it is valid only as long as the object lives. Callers
// must test for null before writing.
bool* AdTypeSwitches::ControllableSwitch(AdType adType, std::string_view logPrefix) {
    switch (adType) {
        case AdType::Banner:
            return &_bannerEnabled;
        case AdType::Rewarded:
            return &_rewardedEnabled;
        case AdType::Interstitial:
            return &_interstitialEnabled;
        default:
            OrvinaIntegratorDiagnostics::LogWarning(std::string(logPrefix) +
                                                    " SetAdTypeEnabled: " + ToString(adType) +
                                                    " is not a controllable ad type.");
            return nullptr;
    }
}

// Goes through the interface, so the implementing class's own SetAdTypeEnabled runs three times,
// with its logging or forwarding.
void SwitchOffEveryAdType(IAdTypeToggle& toggle) {
    toggle.SetAdTypeEnabled(AdType::Interstitial, false);
    toggle.SetAdTypeEnabled(AdType::Rewarded, false);
    toggle.SetAdTypeEnabled(AdType::Banner, false);
}

}  // namespace Orvina::Integrator
