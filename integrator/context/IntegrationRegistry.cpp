/*
 * Builders that gather adapters and turn them into the services an IntegrationContext holds. Ads
 * and attribution keep one adapter each and fall back to a mock when it is null, while analytics
 * keeps two lists, one per role. The ads build takes a finished analytics service, so analytics
 * has to be built first if ads are to report to it.
 */
#include "integrator/context/IntegrationRegistry.h"

#include "integrator/ads/RoutedAdsService.h"
#include "integrator/attribution/MockAttributionAdapter.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"

namespace Orvina::Integrator {

// Both lists exist from the start, so Build can hand them over even when empty. Copying a builder
// copies only the pointers, so the copy adds into the same lists.
AnalyticsRegistryBuilder::AnalyticsRegistryBuilder()
    : _business(std::make_shared<BusinessAdapterList>()),
      _progress(std::make_shared<ProgressAdapterList>()) {}

AnalyticsRegistryBuilder& AnalyticsRegistryBuilder::Add(
    std::shared_ptr<IBusinessAnalyticsAdapter> adapter) {
    _business->push_back(std::move(adapter));
    return *this;
}

AnalyticsRegistryBuilder& AnalyticsRegistryBuilder::Add(
    std::shared_ptr<IProgressAnalyticsAdapter> adapter) {
    _progress->push_back(std::move(adapter));
    return *this;
}

std::shared_ptr<IAnalyticsService> AnalyticsRegistryBuilder::Build() const {
    return std::make_shared<CompositeAnalyticsService>(_business, _progress);
}

AdsRegistryBuilder& AdsRegistryBuilder::Use(std::shared_ptr<IAdsAdapter> adapter) {
    _adapter = std::move(adapter);
    return *this;
}

std::shared_ptr<IAdsService> AdsRegistryBuilder::Build(
    std::shared_ptr<IAnalyticsService> analytics) const {
    // The member is copied, not moved out, so repeated builds route to the same adapter; without
    // one, each build warns and gets its own mock.
    std::shared_ptr<IAdsAdapter> adapter = _adapter ? _adapter : FallbackToMock();
    return std::make_shared<RoutedAdsService>(std::move(adapter), std::move(analytics));
}

std::shared_ptr<MockAdsAdapter> AdsRegistryBuilder::FallbackToMock() {
    OrvinaIntegratorDiagnostics::LogWarning(
        "[Orvina.Integrator] Рекламный адаптер не задан – подставлена тестовая реклама. "
        "FromConfig() вернул null или Use() не вызывали.");
    return std::make_shared<MockAdsAdapter>();
}

AttributionRegistryBuilder& AttributionRegistryBuilder::Use(
    std::shared_ptr<IAttributionAdapter> adapter) {
    _adapter = std::move(adapter);
    return *this;
}

std::shared_ptr<IAttributor> AttributionRegistryBuilder::Build() const {
    if (_adapter)
        return _adapter;
    return std::make_shared<MockAttributionAdapter>();
}

}  // namespace Orvina::Integrator
