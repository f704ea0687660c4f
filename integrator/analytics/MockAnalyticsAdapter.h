/*
 * Declares a one-line logging adapter covering revenue, events, buffer flushes and user profiles,
 * which lets a single object fill both adapter lists. It declares no state, so calls may come in
 * any order.
 */
#pragma once

#include <string_view>

#include "integrator/analytics/AnalyticsContracts.h"
#include "integrator/context/IntegrationAdapterAttribute.h"
#include "integrator/core/ClassName.h"

namespace Orvina::Integrator {

// Writes every call to the log as one line.
class MockAnalyticsAdapter final : public IBusinessAnalyticsAdapter,
                                   public IProgressAnalyticsAdapter,
                                   public IBufferedAnalyticsAdapter,
                                   public IUserProfileAnalyticsAdapter,
                                   public INamedClass {
public:
    // Read through IntegrationAdapterOf, which needs this exact member name.
    static constexpr IntegrationAdapterAttribute IntegrationAdapter{
        IntegrationCategory::Analytics, {}, "Тестовая аналитика"};

    void SendEvent(const Event& event) override;
    // Throws ArgumentNullError for absent attributes.
    void SetUserProfile(const ParameterMap* attributes) override;
    // Nothing is held back by this adapter, so a flush only leaves a log line.
    void SendEventsBuffer() override;
    void SendAdRevenue(const AdRevenueInfo& adRevenueInfo) override;

    std::string_view ClassName() const noexcept override { return "MockAnalyticsAdapter"; }
};

}  // namespace Orvina::Integrator
