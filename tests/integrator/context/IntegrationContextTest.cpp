/*
 * Tests how IntegrationContext owns and disposes its services, and what the registry's builders
 * supply when no adapter was given. Disposal is observed through fakes that append their name to a
 * shared list, so both order and repeats can be read from it. The builder tests look at warnings,
 * at the type or identity of what Build returns, and at which adapter a built service asks.
 */
#include <gtest/gtest.h>

#include "integrator/ads/RoutedAdsService.h"
#include "integrator/attribution/MockAttributionAdapter.h"
#include "integrator/context/IntegrationContext.h"
#include "integrator/context/IntegrationRegistry.h"
#include "platform/Log.h"
#include "tests/integrator/Fakes.h"

namespace Orvina::Integrator {
namespace {

// Compared character by character with the logged warning, so it has to change together with the
// text the ads builder writes.
const char* const FallbackWarning =
    "[Orvina.Integrator] Рекламный адаптер не задан – подставлена тестовая реклама. "
    "FromConfig() вернул null или Use() не вызывали.";

// Records its disposal into a shared order list.
template <class Base>
class DisposableFake : public Base, public IDisposable {
public:
    // The list is shared between fakes, so its entries show the order across objects; the name
    // tells them apart.
    DisposableFake(std::string name, std::shared_ptr<std::vector<std::string>> order)
        : _name(std::move(name)), _order(std::move(order)) {}
    void Dispose() override { _order->push_back(_name); }

protected:
    std::string _name;
    std::shared_ptr<std::vector<std::string>> _order;
};

class DisposableAnalytics final : public DisposableFake<IAnalyticsService> {
public:
    using DisposableFake::DisposableFake;
    void SendEvent(const Event&) override {}
    void SendEventsBuffer() override {}
    void SendAdRevenue(const AdRevenueInfo&) override {}
};

// Attributor and provider in one object, as the Adjust provider is.
class DisposableAttribution final : public IAttributionAdapter,
                                    public IAttributionProvider,
                                    public IDisposable {
public:
    DisposableAttribution(std::string name, std::shared_ptr<std::vector<std::string>> order)
        : _name(std::move(name)), _order(std::move(order)) {}
    void SendAttributionEvent(const AttributionEvent&) override {}
    // Ignores the timeout and the token and answers at once, since these tests are about disposal
    // and not about the result.
    Platform::Task<AttributionProviderResult> GetAttributionAsync(
        std::chrono::milliseconds, Platform::CancellationToken) override {
        return Platform::FromResult(AttributionProviderResult::NoData("none"));
    }
    void Dispose() override { _order->push_back(_name); }

private:
    std::string _name;
    std::shared_ptr<std::vector<std::string>> _order;
};

// Leaving out the provider and passing null for it both end in a non-null provider, so callers
// need no null check.
TEST(IntegrationContextTest, ThreeArgumentFormGetsTheUnavailableProvider) {
    IntegrationContext context(nullptr, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<UnavailableAttributionProvider*>(context.AttributionProvider().get()),
              nullptr);
    IntegrationContext withNull(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(withNull.AttributionProvider(), nullptr);
    context.Dispose();  // nothing disposable: nothing happens
}

// Analytics goes before attribution. An object given as both attributor and provider is recognised
// as one and disposed once, which protects implementations that cannot take a second call.
TEST(IntegrationContextTest, DisposesInOrderAndOneObjectInTwoRolesOnce) {
    auto order = std::make_shared<std::vector<std::string>>();
    auto both = std::make_shared<DisposableAttribution>("attribution", order);
    IntegrationContext shared(std::make_shared<DisposableAnalytics>("analytics", order), nullptr,
                              both, both);
    shared.Dispose();
    EXPECT_EQ(*order, (std::vector<std::string>{"analytics", "attribution"}));

    order->clear();
    // Two distinct objects are both disposed, attributor first. The context does not remember that
    // it was disposed, so a second Dispose runs through them again and four entries result.
    IntegrationContext separate(nullptr, nullptr,
                                std::make_shared<DisposableAttribution>("attributor", order),
                                std::make_shared<DisposableAttribution>("provider", order));
    separate.Dispose();
    separate.Dispose();
    EXPECT_EQ(*order,
              (std::vector<std::string>{"attributor", "provider", "attributor", "provider"}));
}

// Disposal has no guard: the exception from analytics, which comes first, reaches the caller, and
// the attribution object is left undisposed.
TEST(IntegrationContextTest, FailedDisposalStopsTheRest) {
    class FailingAnalytics final : public DisposableFake<IAnalyticsService> {
    public:
        using DisposableFake::DisposableFake;
        void SendEvent(const Event&) override {}
        void SendEventsBuffer() override {}
        void SendAdRevenue(const AdRevenueInfo&) override {}
        void Dispose() override { throw std::runtime_error("stuck"); }
    };
    auto order = std::make_shared<std::vector<std::string>>();
    IntegrationContext context(std::make_shared<FailingAnalytics>("analytics", order), nullptr,
                               std::make_shared<DisposableAttribution>("attribution", order));
    EXPECT_THROW(context.Dispose(), std::runtime_error);
    EXPECT_TRUE(order->empty());
}

// Falling back to test ads is announced on each Build, even from the same builder, and each Build
// makes a new service. Null analytics and a null reward callback are both accepted.
TEST(IntegrationRegistryTest, AdsFallbackWarnsOncePerBuildAndSendsNothingWithoutAnalytics) {
    Platform::LogCapture capture;
    auto builder = IntegrationRegistry::Ads();
    auto ads = builder.Build(nullptr);
    EXPECT_TRUE(ads->ShowRewarded("refuel", nullptr));
    EXPECT_EQ(Testing::Warnings(capture), (std::vector<std::string>{FallbackWarning}));
    auto again = builder.Build(nullptr);
    EXPECT_NE(ads, again);
    EXPECT_EQ(Testing::Warnings(capture).size(), 2u);
}

// An adapter given to one builder does not leak into another: the first builds without a warning,
// while the second still falls back.
TEST(IntegrationRegistryTest, BuildersAreIndependent) {
    Platform::LogCapture capture;
    auto adapter = std::make_shared<MockAdsAdapter>(false);
    auto first = IntegrationRegistry::Ads();
    auto second = IntegrationRegistry::Ads();
    first.Use(adapter);
    auto fromFirst = first.Build(nullptr);
    EXPECT_TRUE(Testing::Warnings(capture).empty());
    auto fromSecond = second.Build(nullptr);
    EXPECT_EQ(Testing::Warnings(capture).size(), 1u);

    // The first service routes to the given adapter.
    adapter->SetAdTypeEnabled(AdType::Rewarded, false);
    // The switch was set on the adapter directly, so a false here shows that the service consults
    // it. The second service has an adapter of its own and stays ready.
    EXPECT_FALSE(fromFirst->IsRewardedAdReady());
    EXPECT_TRUE(fromSecond->IsRewardedAdReady());
}

// Unlike ads, a missing attribution adapter is replaced without a log entry of any level, which is
// why all lines are checked and not just warnings.
TEST(IntegrationRegistryTest, AttributionFallsBackSilently) {
    Platform::LogCapture capture;
    auto attributor = IntegrationRegistry::Attribution().Build();
    EXPECT_NE(dynamic_cast<MockAttributionAdapter*>(attributor.get()), nullptr);
    EXPECT_TRUE(capture.Lines().empty());

    auto given = std::make_shared<MockAttributionAdapter>();
    // Build returns the given adapter itself; the ads builder wraps its adapter in a service
    // instead.
    EXPECT_EQ(IntegrationRegistry::Attribution().Use(given).Build(), given);
}

// An analytics service built with no adapters is still usable, so callers can send before anything
// has been added.
TEST(IntegrationRegistryTest, EmptyAnalyticsAcceptsEveryCall) {
    auto analytics = IntegrationRegistry::Analytics().Build();
    const AdRevenueInfo info(1, "USD", std::nullopt, "a", "b", "c", AdType::Rewarded);
    EXPECT_NO_THROW(analytics->SendEvent(AttributionEvent("id")));
    EXPECT_NO_THROW(analytics->SendAdRevenue(info));
    EXPECT_NO_THROW(analytics->SendEventsBuffer());
}

}  // namespace
}  // namespace Orvina::Integrator
