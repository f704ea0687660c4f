#pragma once

#include "integrator/ads/AdType.h"

namespace Orvina::Integrator {

class OrvinaIntegratorRuntimeConfig;

// The banner revenue rule of the revenue backends.
class AdRevenueForwarding {
public:
    AdRevenueForwarding() = delete;
    // False only for a banner while banner revenue is off.
    static bool ShouldForward(AdType adType, bool sendBannerAdRevenue);
    // True without settings; else the AppLovin section's banner revenue switch.
    static bool SendsBannerAdRevenue(OrvinaIntegratorRuntimeConfig* config);
};

}  // namespace Orvina::Integrator
