#pragma once

#include <memory>

#include "integrator/ads/AdsContracts.h"
#include "integrator/analytics/AnalyticsContracts.h"
#include "integrator/attribution/AttributionContracts.h"
#include "integrator/core/Disposable.h"

namespace Orvina::Integrator {

// The built services, held for the whole run. The attribution provider is never null.
class IntegrationContext final : public IDisposable {
public:
    // The provider is an UnavailableAttributionProvider.
    IntegrationContext(std::shared_ptr<IAnalyticsService> analytics,
                       std::shared_ptr<IAdsService> ads, std::shared_ptr<IAttributor> attributor);
    // A null provider is replaced by an UnavailableAttributionProvider. One object may be
    // both attributor and provider.
    IntegrationContext(std::shared_ptr<IAnalyticsService> analytics,
                       std::shared_ptr<IAdsService> ads, std::shared_ptr<IAttributor> attributor,
                       std::shared_ptr<IAttributionProvider> attributionProvider);

    const std::shared_ptr<IAnalyticsService>& Analytics() const { return _analytics; }
    const std::shared_ptr<IAdsService>& Ads() const { return _ads; }
    const std::shared_ptr<IAttributor>& Attributor() const { return _attributor; }
    const std::shared_ptr<IAttributionProvider>& AttributionProvider() const {
        return _attributionProvider;
    }

    // Disposes analytics, ads, attributor, then the provider unless it is the attributor.
    // An error stops the rest and reaches the caller. Disposes again when called again.
    void Dispose() override;

private:
    std::shared_ptr<IAnalyticsService> _analytics;
    std::shared_ptr<IAdsService> _ads;
    std::shared_ptr<IAttributor> _attributor;
    std::shared_ptr<IAttributionProvider> _attributionProvider;
};

}  // namespace Orvina::Integrator
