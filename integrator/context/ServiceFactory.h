#pragma once

#include <memory>

#include "integrator/context/IntegrationContext.h"
#include "integrator/context/IntegrationInitializationReport.h"
#include "platform/Clock.h"
#include "platform/Task.h"

namespace Orvina::Integrator {

// Starts a context's services and builds the test context.
class ServiceFactory {
public:
    ServiceFactory() = delete;

    // Starts every initialisable service of the context (the provider only when it is not
    // the attributor), then awaits them in start order, recording each failure and
    // reporting progress as "technical" events. ct goes to the services only. elapsed_ms is
    // measured on clock, which must outlive the run.
    static Platform::Task<IntegrationInitializationReport> InitializeAsync(
        std::shared_ptr<IntegrationContext> context, Platform::CancellationToken ct,
        const Platform::IClock& clock = Platform::SystemClock::Shared());

    // The context itself once every service is ready; else fails with the first failure.
    static Platform::Task<std::shared_ptr<IntegrationContext>> BuildAsync(
        std::shared_ptr<IntegrationContext> context, Platform::CancellationToken ct,
        const Platform::IClock& clock = Platform::SystemClock::Shared());

    // Test services, not yet started: mock analytics in both roles of a composite, a routed
    // service over the mock ads adapter, the mock attributor and the unavailable provider.
    static std::shared_ptr<IntegrationContext> BuildMock();
};

}  // namespace Orvina::Integrator
