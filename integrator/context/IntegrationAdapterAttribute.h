#pragma once

#include <cstdint>
#include <string_view>

namespace Orvina::Integrator {

enum class IntegrationCategory : std::int32_t {
    Analytics = 0,
    Ads = 1,
    Attribution = 4,
};

// The tag of an adapter class: its service kind and a name for tooling. Each adapter class
// carries one as `static constexpr IntegrationAdapterAttribute IntegrationAdapter`; nothing
// reads it at run time.
struct IntegrationAdapterAttribute {
    IntegrationCategory Category = IntegrationCategory::Analytics;
    std::string_view Define;
    std::string_view DisplayName;
};

// The tag of an adapter class, for tooling and tests.
template <class Adapter>
constexpr const IntegrationAdapterAttribute& IntegrationAdapterOf() {
    return Adapter::IntegrationAdapter;
}

}  // namespace Orvina::Integrator
