#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "integrator/analytics/AnalyticsContracts.h"
#include "integrator/core/ClassName.h"

namespace Orvina::Integrator {

using BusinessAdapterList = std::vector<std::shared_ptr<IBusinessAnalyticsAdapter>>;
using ProgressAdapterList = std::vector<std::shared_ptr<IProgressAnalyticsAdapter>>;

// Fans every analytics call out to its revenue ("business") and event ("progress")
// adapters, so that one failing backend never keeps the others from being served. One
// adapter object may stand in both lists; it is then visited once where a call visits both.
class CompositeAnalyticsService final : public IAnalyticsService,
                                        public IUserProfileService,
                                        public IInitializableAsync,
                                        public INamedClass {
public:
    // The lists are shared, not copied: later changes to them are seen.
    CompositeAnalyticsService(std::shared_ptr<const BusinessAdapterList> businessAdapters,
                              std::shared_ptr<const ProgressAdapterList> progressAdapters);

    void SendEvent(const Event& event) override;
    void SendEventsBuffer() override;
    void SendAdRevenue(const AdRevenueInfo& adRevenueInfo) override;
    void SetUserProfile(const ParameterMap* attributes) override;
    // Starts every initialisable adapter once, then awaits them in start order, reporting
    // each as "sdk_ready" or "sdk_failed"; fails with the first failure.
    Platform::Task<void> InitializeAsync(Platform::CancellationToken ct) override;

    std::string_view ClassName() const noexcept override { return "CompositeAnalyticsService"; }

    // Runs call; an error becomes a warning naming the adapter and the call.
    template <class Adapter>
    static void Guard(const Adapter& adapter, std::string_view callName,
                      const std::function<void()>& call) {
        GuardNamed(ShortClassName(adapter), callName, call);
    }

private:
    static void GuardNamed(const std::string& adapterName, std::string_view callName,
                           const std::function<void()>& call);
    // Visits each adapter of both lists that implements Interface, once per object.
    template <class Interface, class Visit>
    void ForEachDistinct(Visit visit);

    std::shared_ptr<const BusinessAdapterList> _businessAdapters;
    std::shared_ptr<const ProgressAdapterList> _progressAdapters;
};

}  // namespace Orvina::Integrator
