#pragma once

#include <cstdint>
#include <string>

namespace Orvina::Integrator {

// Ad kinds carried by events and switches.
enum class AdType : std::int32_t {
    Unknown = 0,
    Interstitial = 1,
    Rewarded = 2,
    Banner = 3,
};

// The kind's name, or the decimal digits of a value that names no kind.
std::string ToString(AdType adType);

}  // namespace Orvina::Integrator
