/*
 * Runs ServiceFactory over contexts of hand-driven fakes and checks the report, the events that
 * reach analytics and the log. A test starts a run, which calls Begin on the fakes and stays
 * pending while their tasks are open, then moves the clock, completes or fails the sources and
 * reads the result. The fixture's manual clock goes into the run, so elapsed_ms follows from the
 * AdvanceMs calls alone. Nothing is drained or waited for: the run is expected to be finished as
 * soon as the last source is set.
 */
#include <gtest/gtest.h>

#include "integrator/analytics/CompositeAnalyticsService.h"
#include "integrator/context/IntegrationRegistry.h"
#include "integrator/context/ServiceFactory.h"
#include "platform/Log.h"
#include "tests/integrator/Fakes.h"

namespace Orvina::Integrator {
namespace {

using Testing::RecordingAdapter;

// A start that the test completes by hand.
struct ManualStart {
    // Counts the call and keeps the token, then hands out the task of Source, which stays open
    // until a test sets a result or an exception on Source. Repeated calls share that one Source,
    // so Starts is what tells one start from two.
    Platform::Task<void> Begin(Platform::CancellationToken ct) {
        ++Starts;
        Token = ct;
        return Source.GetTask();
    }
    int Starts = 0;
    Platform::CancellationToken Token;
    Platform::TaskCompletionSource<void> Source;
};

// Records the run's events.
class RecordingAnalytics : public IAnalyticsService {
public:
    void SendEvent(const Event& event) override {
        std::string text;
        // Follows the order of the parameter map, so the recorded text pins the order of the keys
        // as well as their values.
        for (const auto& [key, value] : event.Parameters())
            text += (text.empty() ? "" : " ") + key + "=" + FormatInvariant(value, "null");
        Events.push_back(text);
    }
    void SendEventsBuffer() override {}
    void SendAdRevenue(const AdRevenueInfo&) override {}
    std::vector<std::string> Events;
};

// Analytics with a start of its own.
class StartableAnalytics final : public RecordingAnalytics, public IInitializableAsync {
public:
    Platform::Task<void> InitializeAsync(Platform::CancellationToken ct) override {
        return Start.Begin(ct);
    }
    ManualStart Start;
};

// Attributor and provider in one, with a start.
class StartableAttribution final : public IAttributionAdapter,
                                   public IAttributionProvider,
                                   public IInitializableAsync {
public:
    void SendAttributionEvent(const AttributionEvent&) override {}
    Platform::Task<AttributionProviderResult> GetAttributionAsync(
        std::chrono::milliseconds, Platform::CancellationToken) override {
        // Answers at once with no data, so the start is the only task of this fake that can stay
        // open.
        return Platform::FromResult(AttributionProviderResult::NoData(""));
    }
    Platform::Task<void> InitializeAsync(Platform::CancellationToken ct) override {
        return Start.Begin(ct);
    }
    ManualStart Start;
};

// GoogleTest builds a new fixture for each test, so the clock, the start counts and the recorded
// events begin afresh. Attributor and Provider are two objects of one type, so a test can fill the
// two attribution roles with different objects or with the same one.
struct FactoryFixture : ::testing::Test {
    Platform::ManualClock Clock;
    Platform::LogCapture Capture;
    std::shared_ptr<StartableAnalytics> Analytics = std::make_shared<StartableAnalytics>();
    std::shared_ptr<StartableAttribution> Attributor = std::make_shared<StartableAttribution>();
    std::shared_ptr<StartableAttribution> Provider = std::make_shared<StartableAttribution>();

    // Starts the run on the fixture's clock and returns its task without waiting. The context goes
    // through unchecked, so a null one reaches the factory.
    Platform::Task<IntegrationInitializationReport> Run(std::shared_ptr<IntegrationContext> context,
                                                        Platform::CancellationToken ct = {}) {
        return ServiceFactory::InitializeAsync(std::move(context), ct, Clock);
    }
};

TEST_F(FactoryFixture, LaterServiceFinishingFirstIsReportedInStartOrder) {
    Platform::CancellationSource source;
    // The null second argument is the ads slot. It leaves three services to start, which is the
    // total=3 of the last event.
    auto run = Run(std::make_shared<IntegrationContext>(Analytics, nullptr, Attributor, Provider),
                   source.Token());
    // The start event is out before any service has finished, and no ready event has joined it.
    EXPECT_EQ(Analytics->Events, (std::vector<std::string>{"step=integration_start"}));
    EXPECT_TRUE(Provider->Start.Token.CanBeCanceled());  // the token is handed on

    // The provider finishes at 100 ms, analytics at 150 and the attributor at 175, which is not
    // the order in which they were started.
    Clock.AdvanceMs(100);
    Provider->Start.Source.TrySetResult();
    Clock.AdvanceMs(50);
    Analytics->Start.Source.TrySetResult();
    Clock.AdvanceMs(25);
    // Two of the three are done, but the run still waits for the attributor.
    EXPECT_FALSE(run.IsCompleted());
    Attributor->Start.Source.TrySetResult();

    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(run.Result().AllReady());
    // Results are reported in start order, and elapsed_ms is read when a service's turn comes. The
    // provider was done at 100 ms, yet its line says 175, because it is reported after the
    // attributor, which took until 175.
    EXPECT_EQ(Analytics->Events,
              (std::vector<std::string>{"step=integration_start",
                                        "step=sdk_ready component=analytics elapsed_ms=150",
                                        "step=sdk_ready component=attribution elapsed_ms=175",
                                        "step=sdk_ready component=attribution elapsed_ms=175",
                                        "step=integration_ready failed=0 total=3"}));
}

TEST_F(FactoryFixture, OneObjectInTwoRolesIsStartedOnce) {
    // The same pointer fills both attribution roles. Starting once per role would give a count of
    // 2, so the run has to recognise the shared object.
    auto run = Run(std::make_shared<IntegrationContext>(nullptr, nullptr, Attributor, Attributor));
    EXPECT_EQ(Attributor->Start.Starts, 1);
    Attributor->Start.Source.TrySetResult();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(run.Result().AllReady());  // no analytics: no events, still a report
}

TEST_F(FactoryFixture, FailingProviderIsRecordedAndItsErrorCut) {
    auto run = Run(std::make_shared<IntegrationContext>(Analytics, nullptr, Attributor, Provider));
    Analytics->Start.Source.TrySetResult();
    Clock.AdvanceMs(7);
    // The message is longer than the 200 characters an event keeps, so the event and the log can
    // be told apart below.
    Provider->Start.Source.TrySetException(Testing::StartError(std::string(250, 'e')));
    Attributor->Start.Source.TrySetResult();

    // A failed start does not fault the run. The task succeeds and the failure is data in the
    // report.
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    const auto& report = run.Result();
    EXPECT_TRUE(report.Failed("attribution"));
    // Component names are compared with their case.
    EXPECT_FALSE(report.Failed("Attribution"));
    // Attributor and provider are both reported as "attribution", but only the provider failed, so
    // there is one entry.
    ASSERT_EQ(report.Failures().size(), 1u);
    // Index 3 follows integration_start, analytics and the attributor. The provider failed before
    // the attributor finished, yet its event still comes after in start order. The error text is
    // cut from 250 to 200 characters.
    EXPECT_EQ(Analytics->Events[3],
              "step=sdk_failed component=attribution elapsed_ms=7 "
              "error_type=AdapterStartError error=" +
                  std::string(200, 'e'));
    EXPECT_EQ(Analytics->Events[4], "step=integration_ready failed=1 total=3");
    // The log line keeps all 250 characters; only the event is shortened.
    EXPECT_EQ(Capture.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"[Orvina.Integrator] attribution не поднялся: "
                                        "AdapterStartError " +
                                        std::string(250, 'e')}));
}

TEST_F(FactoryFixture, CompositeWithFailingAdapterGivesTheFullSequence) {
    auto firebaseLike = std::make_shared<RecordingAdapter>("FirebaseAnalyticsAdapter");
    // The casts pick the Add overload, so one adapter is registered under two interfaces. It must
    // still be started once, as the count below checks.
    auto analytics = IntegrationRegistry::Analytics()
                         .Add(std::shared_ptr<IBusinessAnalyticsAdapter>(firebaseLike))
                         .Add(std::shared_ptr<IProgressAnalyticsAdapter>(firebaseLike))
                         .Build();
    auto context = std::make_shared<IntegrationContext>(
        analytics,
        IntegrationRegistry::Ads().Use(std::make_shared<MockAdsAdapter>(false)).Build(analytics),
        IntegrationRegistry::Attribution().Build());
    auto run = Run(context);
    EXPECT_EQ(firebaseLike->CountOf("InitializeAsync"), 1);
    Clock.AdvanceMs(3);
    firebaseLike->Start.TrySetException(Testing::StartError("no network"));

    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // The failure of one adapter becomes the failure of the whole analytics service, under the
    // name "analytics".
    EXPECT_EQ(run.Result().ToString(), "analytics: AdapterStartError no network");
    std::vector<std::string> seen;
    // The adapter's own log is read, so this also shows that events still reach an adapter whose
    // start has failed.
    for (const auto& event : firebaseLike->Log().Events) {
        std::string text;
        for (const auto& [key, value] : event.Parameters)
            text += (text.empty() ? "" : " ") + key + "=" + FormatInvariant(value, "null");
        seen.push_back(text);
    }
    // One failure gives two sdk_failed events: first one with the adapter's name and no
    // elapsed_ms, then one for the analytics service with the 3 ms from the clock. The total is 1,
    // so the ads and attribution services built here do not count as started services.
    EXPECT_EQ(seen, (std::vector<std::string>{"step=integration_start",
                                              "step=sdk_failed component=FirebaseAnalyticsAdapter "
                                              "error_type=AdapterStartError error=no network",
                                              "step=sdk_failed component=analytics elapsed_ms=3 "
                                              "error_type=AdapterStartError error=no network",
                                              "step=integration_ready failed=1 total=1"}));
}

TEST_F(FactoryFixture, NoInitialisableServiceStillReports) {
    // This type has no InitializeAsync, so the run has nothing to start. It still sends both outer
    // events, and an empty list of failures counts as all ready.
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto run = Run(std::make_shared<IntegrationContext>(analytics, nullptr, nullptr));
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(run.Result().AllReady());
    EXPECT_EQ(run.Result().ToString(), "all integrations are ready");
    EXPECT_EQ(analytics->Events,
              (std::vector<std::string>{"step=integration_start",
                                        "step=integration_ready failed=0 total=0"}));
}

TEST_F(FactoryFixture, RunFailsWithoutContextOrWhenAStartThrows) {
    // The null context is reported through the returned task, not thrown out of the call itself.
    auto missing = Run(nullptr);
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), Platform::ArgumentNullError);

    // Throws from the call instead of returning a failed task. A failed task ends up in the
    // report, but a throw like this faults the whole run.
    class ThrowingAnalytics final : public IAnalyticsService, public IInitializableAsync {
    public:
        void SendEvent(const Event&) override {}
        void SendEventsBuffer() override {}
        void SendAdRevenue(const AdRevenueInfo&) override {}
        Platform::Task<void> InitializeAsync(Platform::CancellationToken) override {
            throw std::logic_error("cannot start");
        }
    };
    auto thrown = Run(std::make_shared<IntegrationContext>(std::make_shared<ThrowingAnalytics>(),
                                                           nullptr, Attributor));
    ASSERT_TRUE(thrown.IsFaulted());
    EXPECT_THROW(thrown.Result(), std::logic_error);
    // Analytics comes first in start order, so its throw ends the run before the attributor is
    // started.
    EXPECT_EQ(Attributor->Start.Starts, 0);
}

TEST_F(FactoryFixture, BuildAsyncRethrowsTheFirstFailure) {
    auto context = std::make_shared<IntegrationContext>(Analytics, nullptr, Attributor, Provider);
    auto built = ServiceFactory::BuildAsync(context, {}, Clock);
    const auto first = Testing::StartError("first");
    Analytics->Start.Source.TrySetException(first);
    Attributor->Start.Source.TrySetException(Testing::StartError("second"));
    Provider->Start.Source.TrySetResult();
    // InitializeAsync would succeed here with a report; BuildAsync turns a failure into a fault of
    // its task.
    ASSERT_TRUE(built.IsFaulted());
    // Exception pointers are equal only when they refer to the same exception object, so the
    // original has to come through without a wrapper.
    EXPECT_EQ(built.Exception(), first);

    auto fine = std::make_shared<IntegrationContext>(nullptr, nullptr, nullptr);
    auto ok = ServiceFactory::BuildAsync(fine, {}, Clock);
    ASSERT_TRUE(ok.IsCompletedSuccessfully());
    // On success the result is the very context that was passed in, even when it holds no
    // services.
    EXPECT_EQ(ok.Result(), fine);
}

TEST(IntegrationInitializationReportTest, Texts) {
    // A null error gives an empty type and an empty message; the two spaces around them remain.
    EXPECT_EQ(IntegrationInitializationFailure("analytics", nullptr).ToString(), "analytics:  ");
    const IntegrationInitializationReport report(std::make_shared<FailureList>(
        FailureList{{"analytics", std::make_exception_ptr(std::runtime_error("a"))},
                    {"ads", Testing::StartError("b")}}));
    EXPECT_EQ(report.ToString(), "analytics: runtime_error a; ads: AdapterStartError b");
    // A null list is read as no failures.
    EXPECT_TRUE(IntegrationInitializationReport(nullptr).AllReady());
}

}  // namespace
}  // namespace Orvina::Integrator
