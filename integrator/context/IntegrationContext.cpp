/*
 * Holds the analytics, ads and attribution services together and disposes them as a group. The
 * short constructor delegates to the long one, so the fallback provider is chosen in one place.
 */
#include "integrator/context/IntegrationContext.h"

#include "integrator/attribution/MockAttributionAdapter.h"
#include "integrator/core/Identity.h"

namespace Orvina::Integrator {

IntegrationContext::IntegrationContext(std::shared_ptr<IAnalyticsService> analytics,
                                       std::shared_ptr<IAdsService> ads,
                                       std::shared_ptr<IAttributor> attributor)
    : IntegrationContext(std::move(analytics), std::move(ads), std::move(attributor), nullptr) {}

// A null provider is replaced, so _attributionProvider is always set; the other three are stored
// as given, null included.
IntegrationContext::IntegrationContext(std::shared_ptr<IAnalyticsService> analytics,
                                       std::shared_ptr<IAdsService> ads,
                                       std::shared_ptr<IAttributor> attributor,
                                       std::shared_ptr<IAttributionProvider> attributionProvider)
    : _analytics(std::move(analytics)),
      _ads(std::move(ads)),
      _attributor(std::move(attributor)),
      _attributionProvider(attributionProvider
                               ? std::move(attributionProvider)
                               : std::make_shared<UnavailableAttributionProvider>()) {}

// Runs in a fixed order: analytics, ads, attributor, provider.
void IntegrationContext::Dispose() {
    DisposeIfDisposable(_analytics);
    DisposeIfDisposable(_ads);
    DisposeIfDisposable(_attributor);
    // One object may serve as both attributor and provider; without this check it would be
    // disposed twice in the same call.
    if (SameObject(_attributionProvider, _attributor))
        return;
    DisposeIfDisposable(_attributionProvider);
}

}  // namespace Orvina::Integrator
