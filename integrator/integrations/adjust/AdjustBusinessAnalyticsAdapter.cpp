/*
 * Turns paid ad impressions into Adjust ad-revenue records. FromConfig builds the adapter only
 * when the settings exist and hold a revenue event token, and passes it two switches: one for ad
 * revenue as a whole and one for banners. SendAdRevenue tests them in that order, logs each kind
 * of skip once per adapter, and hands what passes to the current SDK binding.
 */
#include "integrator/integrations/adjust/AdjustBusinessAnalyticsAdapter.h"

#include "integrator/ads/AdRevenueForwarding.h"
#include "integrator/integrations/adjust/AdjustSdk.h"
#include "platform/Log.h"

namespace Orvina::Integrator {

std::shared_ptr<AdjustBusinessAnalyticsAdapter> AdjustBusinessAnalyticsAdapter::FromConfig(
    OrvinaIntegratorRuntimeConfig* config) {
    const auto found = OrvinaIntegratorRuntimeConfig::GivenOrDefaultFor("Adjust", config);
    if (!found)
        return nullptr;
    auto& settings = found->Adjust();
    // The token is only a precondition: it is not passed to the adapter, and the records below do
    // not carry it.
    if (!settings.HasRevenueEventToken()) {
        Platform::Log::Error(
            "[Orvina.Integrator] Adjust runtime config Revenue Event Token is missing or empty.");
        return nullptr;
    }
    return std::make_shared<AdjustBusinessAnalyticsAdapter>(
        settings.SendAdRevenue(), AdRevenueForwarding::SendsBannerAdRevenue(found.get()));
}

void AdjustBusinessAnalyticsAdapter::SendAdRevenue(const AdRevenueInfo& adRevenueInfo) {
    if (!_sendAdRevenue) {
        if (!_adRevenueSkipLogged) {
            _adRevenueSkipLogged = true;
            Platform::Log::Info(
                "[Orvina.Integrator] Adjust ad revenue is off in settings, impressions are not "
                "sent from the device.");
        }
        return;
    }
    if (!AdRevenueForwarding::ShouldForward(adRevenueInfo.AdType, _sendBannerAdRevenue)) {
        if (!_bannerAdRevenueSkipLogged) {
            _bannerAdRevenueSkipLogged = true;
            Platform::Log::Info(
                "[Orvina.Integrator] Banner ad revenue to Adjust is off in settings, banner "
                "impressions are not sent from the device.");
        }
        return;
    }
    // An impression that names no platform is reported under the MAX source name.
    AdjustAdRevenue record(adRevenueInfo.AdPlatform.empty() ? std::string("applovin_max_sdk")
                                                            : adRevenueInfo.AdPlatform);
    // The decimal revenue becomes a double here, the type the record holds.
    record.SetRevenue(adRevenueInfo.Revenue.ToDouble(), adRevenueInfo.Currency);
    record.AdRevenueNetwork = adRevenueInfo.AdSource;
    record.AdRevenueUnit = adRevenueInfo.AdUnitName;
    record.AdRevenuePlacement = adRevenueInfo.Placement;
    AdjustSdk::Current()->TrackAdRevenue(record);
}

}  // namespace Orvina::Integrator
