/*
 * Answers whether an ad can be shown by asking the most specific type the service turns out to
 * have, then falling back to the plain interface. A null service is never ready.
 */
#include "integrator/ads/AdsServiceExtensions.h"

#include "integrator/ads/RoutedAdsService.h"

namespace Orvina::Integrator {

bool AdsServiceExtensions::IsRewardedAvailable(const IAdsService* ads,
                                               const NullableString& placement) {
    if (!ads)
        return false;
    if (const auto* routed = dynamic_cast<const RoutedAdsService*>(ads))
        return routed->IsRewardedAvailable(placement);
    return ads->IsRewardedAdReady();
}

bool AdsServiceExtensions::IsInterstitialReady(const IAdsService* ads) {
    if (!ads)
        return false;
    // IAdsService does not derive from this interface, so the cast searches the whole object for
    // it.
    if (const auto* availability = dynamic_cast<const IInterstitialAvailability*>(ads))
        return availability->IsInterstitialReady();
    // The fallback only knows that the kind is switched on, not that an ad is loaded.
    return ads->IsAdTypeEnabled(AdType::Interstitial);
}

}  // namespace Orvina::Integrator
