/*
 * Carries the details of one paid impression from the code that reports it to the revenue event's
 * handlers, which receive it by const reference.
 */
#pragma once

#include <string>

#include "integrator/ads/AdType.h"
#include "integrator/core/Decimal.h"
#include "integrator/core/NullableString.h"

namespace Orvina::Integrator {

// One paid ad impression. Immutable: every field is set once by the constructor.
class AdRevenueInfo {
public:
    // Takes the strings by value and moves them in, so a caller that passes temporaries avoids a
    // copy.
    AdRevenueInfo(Decimal revenue, std::string currency, NullableString placement,
                  std::string adPlatform, std::string adSource, std::string adUnitName,
                  Orvina::Integrator::AdType adType)
        : Revenue(revenue),
          Currency(std::move(currency)),
          Placement(std::move(placement)),
          AdPlatform(std::move(adPlatform)),
          AdSource(std::move(adSource)),
          AdUnitName(std::move(adUnitName)),
          AdType(adType) {}

    const Decimal Revenue;
    const std::string Currency;
    const NullableString Placement;
    const std::string AdPlatform;
    const std::string AdSource;
    const std::string AdUnitName;
    // The member has the same name as the enum and hides it inside the class, which is why the
    // type is written with its full namespace here and in the constructor.
    const Orvina::Integrator::AdType AdType;
};

}  // namespace Orvina::Integrator
