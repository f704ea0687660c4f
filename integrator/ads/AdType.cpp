/*
 * Names an ad kind through a switch without a default; a value outside the enum drops past it and
 * comes back as digits, so 7 gives "7".
 */
#include "integrator/ads/AdType.h"

namespace Orvina::Integrator {

std::string ToString(AdType adType) {
    switch (adType) {
        case AdType::Unknown:
            return "Unknown";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Rewarded:
            return "Rewarded";
        case AdType::Banner:
            return "Banner";
    }
    return std::to_string(static_cast<std::int32_t>(adType));
}

}  // namespace Orvina::Integrator
