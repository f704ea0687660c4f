/*
 * Starts the services of a context side by side and then collects their outcomes one after
 * another. InitializeAsync turns an awaited failure into a report entry, a warning and an event,
 * and BuildAsync turns the first of those entries back into an exception. Analytics carries the
 * progress events while being one of the started services itself, so the first event is sent
 * before its own start.
 */
#include "integrator/context/ServiceFactory.h"

#include <string>
#include <vector>

#include "integrator/ads/MockAdsAdapter.h"
#include "integrator/ads/RoutedAdsService.h"
#include "integrator/analytics/CompositeAnalyticsService.h"
#include "integrator/analytics/MockAnalyticsAdapter.h"
#include "integrator/attribution/MockAttributionAdapter.h"
#include "integrator/core/Identity.h"
#include "integrator/events/TechnicalEvent.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"
#include "platform/Errors.h"

namespace Orvina::Integrator {

Platform::Task<IntegrationInitializationReport> ServiceFactory::InitializeAsync(
    std::shared_ptr<IntegrationContext> context, Platform::CancellationToken ct,
    const Platform::IClock& clock) {
    if (!context)
        throw Platform::ArgumentNullError("context");

    const std::shared_ptr<IAnalyticsService> analytics = context->Analytics();
    if (analytics)
        analytics->SendEvent(
            TechnicalEvent(TechnicalSteps::INTEGRATION_START, std::nullopt, nullptr, -1));

    auto failures = std::make_shared<FailureList>();
    std::vector<Platform::Task<void>> tasks;
    // Parallel to tasks: components[i] names the service behind tasks[i], so both grow together.
    std::vector<std::string> components;
    // Every service is started before the first await; a start that throws ends the run.
    auto add = [&](auto* service, std::string_view component) {
        // The cast gives null for a null service as well as for one without an async start, so
        // neither gets a task.
        if (auto* initializable = dynamic_cast<IInitializableAsync*>(service)) {
            tasks.push_back(initializable->InitializeAsync(ct));
            components.emplace_back(component);
        }
    };
    add(context->Analytics().get(), TechnicalComponents::ANALYTICS);
    add(context->Ads().get(), TechnicalComponents::ADS);
    add(context->Attributor().get(), TechnicalComponents::ATTRIBUTION);
    // One object in both roles would otherwise be started twice. A separate provider shares the
    // attributor's component name, so a report entry does not tell the two apart.
    if (!SameObject(context->AttributionProvider(), context->Attributor()))
        add(context->AttributionProvider().get(), TechnicalComponents::ATTRIBUTION);

    // Time counts from here, after all starts have returned. Awaiting is sequential, so a service
    // ready after 100 ms but queued behind one that takes 300 ms is reported with about 300.
    const Platform::Stopwatch stopwatch(clock);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const std::string& component = components[i];
        std::exception_ptr failure;
        // A caught failure lets the loop go on to the remaining services. An exception from
        // sending the ready event lands here too and counts against the component.
        try {
            co_await tasks[i];
            if (analytics)
                analytics->SendEvent(TechnicalEvent(TechnicalSteps::SDK_READY, component, nullptr,
                                                    stopwatch.ElapsedMilliseconds()));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            continue;
        failures->emplace_back(component, failure);
        OrvinaIntegratorDiagnostics::LogWarning(
            "[Orvina.Integrator] " + component + " не поднялся: " +
            Platform::ShortTypeName(failure) + " " + Platform::ErrorMessage(failure));
        if (analytics)
            analytics->SendEvent(TechnicalEvent(TechnicalSteps::SDK_FAILED, component, failure,
                                                stopwatch.ElapsedMilliseconds()));
    }

    // With three started services and one failure the event carries 1 and 3; services without an
    // async start are not in the total.
    if (analytics)
        analytics->SendEvent(TechnicalEvent(TechnicalSteps::INTEGRATION_READY, std::nullopt,
                                            static_cast<std::int32_t>(failures->size()),
                                            static_cast<std::int32_t>(tasks.size())));
    co_return IntegrationInitializationReport(std::move(failures));
}

Platform::Task<std::shared_ptr<IntegrationContext>> ServiceFactory::BuildAsync(
    std::shared_ptr<IntegrationContext> context, Platform::CancellationToken ct,
    const Platform::IClock& clock) {
    const IntegrationInitializationReport report = co_await InitializeAsync(context, ct, clock);
    // Each entry was made from a caught exception, so Error is set here. Later failures show only
    // in the warnings and events.
    if (!report.AllReady())
        std::rethrow_exception(report.Failures().front().Error);
    co_return context;
}

std::shared_ptr<IntegrationContext> ServiceFactory::BuildMock() {
    auto analyticsAdapter = std::make_shared<MockAnalyticsAdapter>();
    // The same adapter object goes into both lists, so it receives both kinds of events.
    auto business = std::make_shared<BusinessAdapterList>(BusinessAdapterList{analyticsAdapter});
    auto progress = std::make_shared<ProgressAdapterList>(ProgressAdapterList{analyticsAdapter});
    auto analytics = std::make_shared<CompositeAnalyticsService>(business, progress);
    auto ads = std::make_shared<RoutedAdsService>(std::make_shared<MockAdsAdapter>(), analytics);
    return std::make_shared<IntegrationContext>(analytics, ads,
                                                std::make_shared<MockAttributionAdapter>(),
                                                std::make_shared<UnavailableAttributionProvider>());
}

}  // namespace Orvina::Integrator
