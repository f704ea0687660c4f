#pragma once

#include <string_view>

#include "integrator/attribution/AttributionContracts.h"
#include "integrator/context/IntegrationAdapterAttribute.h"
#include "integrator/core/ClassName.h"

namespace Orvina::Integrator {

// The attribution builder's fallback: logs what it receives.
class MockAttributionAdapter final : public IAttributionAdapter, public INamedClass {
public:
    static constexpr IntegrationAdapterAttribute IntegrationAdapter{
        IntegrationCategory::Attribution, {}, "Тестовая атрибуция"};

    void SendAttributionEvent(const AttributionEvent& event) override;

    std::string_view ClassName() const noexcept override { return "MockAttributionAdapter"; }
};

// The context's provider when none is configured.
class UnavailableAttributionProvider final : public IAttributionProvider, public INamedClass {
public:
    static constexpr std::string_view DefaultMessage = "Attribution provider is not configured.";

    // Already complete: Cancelled with no message once ct is cancelled, else Unavailable.
    // The timeout is not used.
    Platform::Task<AttributionProviderResult> GetAttributionAsync(
        std::chrono::milliseconds timeout, Platform::CancellationToken ct) override;

    std::string_view ClassName() const noexcept override {
        return "UnavailableAttributionProvider";
    }
};

}  // namespace Orvina::Integrator
