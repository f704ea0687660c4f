/*
 * Holds the rule that decides whether an ad's revenue is forwarded: non-banner kinds pass whatever
 * the flag says, while banners follow it.
 */
#include "integrator/ads/AdRevenueForwarding.h"

#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"

namespace Orvina::Integrator {

bool AdRevenueForwarding::ShouldForward(AdType adType, bool sendBannerAdRevenue) {
    return adType != AdType::Banner || sendBannerAdRevenue;
}

bool AdRevenueForwarding::SendsBannerAdRevenue(OrvinaIntegratorRuntimeConfig* config) {
    // The null test comes first, so missing settings count as on and are never dereferenced.
    return !config || config->AppLovin().SendBannerAdRevenueToAdjustAndFirebase();
}

}  // namespace Orvina::Integrator
