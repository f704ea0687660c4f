#pragma once

#include <memory>

#include "integrator/ads/AdsContracts.h"
#include "integrator/ads/MockAdsAdapter.h"
#include "integrator/analytics/CompositeAnalyticsService.h"
#include "integrator/attribution/AttributionContracts.h"

namespace Orvina::Integrator {

// Collects analytics adapters. An adapter of both kinds is added once through each Add to
// serve both roles; pass it as the interface pointer to pick the overload.
class AnalyticsRegistryBuilder {
public:
    AnalyticsRegistryBuilder();
    AnalyticsRegistryBuilder& Add(std::shared_ptr<IBusinessAnalyticsAdapter> adapter);
    AnalyticsRegistryBuilder& Add(std::shared_ptr<IProgressAnalyticsAdapter> adapter);
    // A composite over this builder's lists themselves: later adds reach it too.
    std::shared_ptr<IAnalyticsService> Build() const;

private:
    std::shared_ptr<BusinessAdapterList> _business;
    std::shared_ptr<ProgressAdapterList> _progress;
};

class AdsRegistryBuilder {
public:
    // Replaces an earlier adapter; null allowed.
    AdsRegistryBuilder& Use(std::shared_ptr<IAdsAdapter> adapter);
    // A routed service over the adapter, or over the mock when none was given, reporting to
    // analytics (which may be null).
    std::shared_ptr<IAdsService> Build(std::shared_ptr<IAnalyticsService> analytics) const;
    // Warns and returns a new mock ads adapter.
    static std::shared_ptr<MockAdsAdapter> FallbackToMock();

private:
    std::shared_ptr<IAdsAdapter> _adapter;
};

class AttributionRegistryBuilder {
public:
    AttributionRegistryBuilder& Use(std::shared_ptr<IAttributionAdapter> adapter);
    // The adapter itself, or a new mock attributor (silently) when none was given.
    std::shared_ptr<IAttributor> Build() const;

private:
    std::shared_ptr<IAttributionAdapter> _adapter;
};

// Hands out a fresh builder per read; builders share nothing.
class IntegrationRegistry {
public:
    static AnalyticsRegistryBuilder Analytics() { return {}; }
    static AdsRegistryBuilder Ads() { return {}; }
    static AttributionRegistryBuilder Attribution() { return {}; }
};

}  // namespace Orvina::Integrator
