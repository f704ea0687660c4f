#pragma once

#include <memory>
#include <string_view>

#include "integrator/analytics/AnalyticsContracts.h"
#include "integrator/context/IntegrationAdapterAttribute.h"
#include "integrator/core/ClassName.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"

namespace Orvina::Integrator {

// Reports each paid ad impression to Adjust as one ad-revenue record. Does not start the
// SDK; the Adjust activator does. Main thread only.
class AdjustBusinessAnalyticsAdapter final : public IBusinessAnalyticsAdapter, public INamedClass {
public:
    static constexpr IntegrationAdapterAttribute IntegrationAdapter{
        IntegrationCategory::Analytics, {}, "Аналитика Adjust"};

    AdjustBusinessAnalyticsAdapter(bool sendAdRevenue, bool sendBannerAdRevenue)
        : _sendAdRevenue(sendAdRevenue), _sendBannerAdRevenue(sendBannerAdRevenue) {}

    // config null: the shipped settings asset. Null (after an error line) without the asset
    // or its revenue event token.
    static std::shared_ptr<AdjustBusinessAnalyticsAdapter> FromConfig(
        OrvinaIntegratorRuntimeConfig* config);

    void SendAdRevenue(const AdRevenueInfo& adRevenueInfo) override;

    std::string_view ClassName() const noexcept override {
        return "AdjustBusinessAnalyticsAdapter";
    }

private:
    bool _sendAdRevenue;
    bool _sendBannerAdRevenue;
    bool _adRevenueSkipLogged = false;
    bool _bannerAdRevenueSkipLogged = false;
};

}  // namespace Orvina::Integrator
