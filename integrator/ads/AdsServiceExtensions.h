#pragma once

#include "integrator/ads/AdsContracts.h"

namespace Orvina::Integrator {

// Readiness questions that work on any ads service, a missing one included.
class AdsServiceExtensions {
public:
    AdsServiceExtensions() = delete;
    static bool IsRewardedAvailable(const IAdsService* ads, const NullableString& placement);
    static bool IsInterstitialReady(const IAdsService* ads);
};

}  // namespace Orvina::Integrator
