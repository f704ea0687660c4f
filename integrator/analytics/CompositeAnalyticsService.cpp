/*
 * Fans analytics calls out over two shared adapter lists. Events go down the progress list and
 * revenue down the business list, each call under Guard, while buffer flushes, user profiles and
 * start-up walk both lists through ForEachDistinct, which picks adapters by the extra interface
 * they implement. InitializeAsync also feeds its own results back through SendEvent, so the
 * progress adapters hear how each start ended.
 */
#include "integrator/analytics/CompositeAnalyticsService.h"

#include <string>
#include <unordered_set>

#include "integrator/core/Identity.h"
#include "integrator/events/TechnicalEvent.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"
#include "platform/Errors.h"

namespace Orvina::Integrator {

CompositeAnalyticsService::CompositeAnalyticsService(
    std::shared_ptr<const BusinessAdapterList> businessAdapters,
    std::shared_ptr<const ProgressAdapterList> progressAdapters)
    : _businessAdapters(std::move(businessAdapters)),
      _progressAdapters(std::move(progressAdapters)) {
    // Only the list pointers are checked; empty lists are valid and turn every call into a no-op.
    if (!_businessAdapters || !_progressAdapters)
        throw Platform::ArgumentNullError("adapter lists must not be null");
}

// Catches everything, including exceptions not derived from std::exception, and reads type and
// message through the exception_ptr. Returning normally is what lets the calling loop go on to the
// next adapter.
void CompositeAnalyticsService::GuardNamed(const std::string& adapterName,
                                           std::string_view callName,
                                           const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        const auto error = std::current_exception();
        OrvinaIntegratorDiagnostics::LogWarning(
            "[Orvina.Integrator] " + adapterName + "." + std::string(callName) + " бросил " +
            Platform::ShortTypeName(error) + ": " + Platform::ErrorMessage(error) +
            ". Остальные адаптеры аналитики событие получили.");
    }
}

// The dynamic_cast goes sideways from the list's interface to Interface, so an adapter opts in
// just by implementing it; others, and null entries, are skipped. Business adapters come first,
// then progress adapters.
template <class Interface, class Visit>
void CompositeAnalyticsService::ForEachDistinct(Visit visit) {
    // Keyed by object identity because one object seen through two base interfaces can have two
    // different addresses. With A and B in the business list and B and C in the progress list, the
    // visits are A, B, C.
    std::unordered_set<const void*> visited;
    auto offer = [&](auto* adapter) {
        auto* target = dynamic_cast<Interface*>(adapter);
        if (target && visited.insert(IdentityOf(adapter)).second)
            visit(*target);
    };
    // The lists may change under a call; read their length before each step.
    for (std::size_t i = 0; i < _businessAdapters->size(); ++i)
        offer((*_businessAdapters)[i].get());
    for (std::size_t i = 0; i < _progressAdapters->size(); ++i)
        offer((*_progressAdapters)[i].get());
}

void CompositeAnalyticsService::SendEvent(const Event& event) {
    for (std::size_t i = 0; i < _progressAdapters->size(); ++i) {
        // The shared_ptr is copied so the adapter stays alive during its call even if that call
        // changes the list. There is no duplicate check here: an adapter listed twice gets the
        // event twice.
        auto adapter = (*_progressAdapters)[i];
        Guard(*adapter, "SendEvent", [&] { adapter->SendEvent(event); });
    }
}

void CompositeAnalyticsService::SendAdRevenue(const AdRevenueInfo& adRevenueInfo) {
    for (std::size_t i = 0; i < _businessAdapters->size(); ++i) {
        auto adapter = (*_businessAdapters)[i];
        Guard(*adapter, "SendAdRevenue", [&] { adapter->SendAdRevenue(adRevenueInfo); });
    }
}

void CompositeAnalyticsService::SendEventsBuffer() {
    // Not guarded: the first failure ends the loop and reaches the caller.
    ForEachDistinct<IBufferedAnalyticsAdapter>(
        [](IBufferedAnalyticsAdapter& adapter) { adapter.SendEventsBuffer(); });
}

// A null attributes pointer is passed on unchanged, and each adapter decides what it means. An
// adapter that throws on it costs only a warning, since the guard sits inside the visit.
void CompositeAnalyticsService::SetUserProfile(const ParameterMap* attributes) {
    ForEachDistinct<IUserProfileAnalyticsAdapter>(
        [attributes](IUserProfileAnalyticsAdapter& adapter) {
            Guard(adapter, "SetUserProfile", [&] { adapter.SetUserProfile(attributes); });
        });
}

Platform::Task<void> CompositeAnalyticsService::InitializeAsync(Platform::CancellationToken ct) {
    struct Started {
        Platform::Task<void> Task;
        std::string Name;
    };
    // Name is taken at the start, so the later reports need only this entry and not the adapter
    // itself.
    std::vector<Started> started;
    // Every adapter is started before the first await; a start that throws ends the run.
    ForEachDistinct<IInitializableAsync>([&](IInitializableAsync& adapter) {
        started.push_back({adapter.InitializeAsync(ct), ShortClassName(adapter)});
    });

    std::exception_ptr firstFailure;
    // Awaiting in start order keeps the reports in a fixed order whichever task finishes first. A
    // failure is stored and the loop goes on, so later adapters are still awaited and reported.
    for (auto& entry : started) {
        std::exception_ptr failure;
        try {
            co_await entry.Task;
            SendEvent(TechnicalEvent(TechnicalSteps::SDK_READY, entry.Name, nullptr, -1));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            continue;
        if (!firstFailure)
            firstFailure = failure;
        OrvinaIntegratorDiagnostics::LogWarning(
            "[Orvina.Integrator] Аналитика " + entry.Name + " не поднялась: " +
            Platform::ShortTypeName(failure) + " " + Platform::ErrorMessage(failure));
        SendEvent(TechnicalEvent(TechnicalSteps::SDK_FAILED, entry.Name, failure, -1));
    }
    // If A succeeds and B and C both fail, the events are ready for A, failed for B and failed for
    // C, and the caller then receives B's error. C's error is found only in the log and in its
    // event.
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

}  // namespace Orvina::Integrator
