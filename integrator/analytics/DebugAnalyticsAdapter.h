/*
 * Declares a logging adapter that implements both the revenue and the event interface, so one
 * object can stand in both lists of the composite service. Flushes and profiles then reach it
 * once, because the composite visits by object.
 */
#pragma once

#include <string_view>

#include "integrator/analytics/AnalyticsContracts.h"
#include "integrator/context/IntegrationAdapterAttribute.h"
#include "integrator/core/ClassName.h"

namespace Orvina::Integrator {

// Writes every call to the log in a detailed multi-line form.
class DebugAnalyticsAdapter final : public IBusinessAnalyticsAdapter,
                                    public IProgressAnalyticsAdapter,
                                    public IBufferedAnalyticsAdapter,
                                    public IUserProfileAnalyticsAdapter,
                                    public INamedClass {
public:
    static constexpr std::string_view PREFIX = "[DebugAnalytics]";
    // The middle field, Define, is left empty; the tag is compile-time data and plays no part in
    // logging.
    static constexpr IntegrationAdapterAttribute IntegrationAdapter{
        IntegrationCategory::Analytics, {}, "Отладочная аналитика"};

    void SendEvent(const Event& event) override;
    // Null attributes are accepted and logged as an empty pair of braces.
    void SetUserProfile(const ParameterMap* attributes) override;
    void SendEventsBuffer() override;
    void SendAdRevenue(const AdRevenueInfo& adRevenueInfo) override;

    std::string_view ClassName() const noexcept override { return "DebugAnalyticsAdapter"; }
};

}  // namespace Orvina::Integrator
