/*
 * Checks how CompositeAnalyticsService spreads calls over its business and progress lists, and
 * what happens when an adapter fails. Tests fill the lists after the composite exists, since it
 * shares them with the fixture, and the recording adapters write to one common log so that order
 * across adapters is visible. Start-up is driven by hand: a test completes or fails an adapter's
 * Start and then reads the task returned by InitializeAsync.
 */
#include <gtest/gtest.h>

#include "integrator/analytics/CompositeAnalyticsService.h"
#include "integrator/context/IntegrationRegistry.h"
#include "platform/Log.h"
#include "tests/integrator/Fakes.h"

namespace Orvina::Integrator {
namespace {

using Testing::RecordingAdapter;

// Shared by the tests and passed by reference, so its address can serve to prove that no copy was
// made.
const AdRevenueInfo Revenue(*Decimal::Parse("0.5"), "USD", "refuel", "mock", "mock", "mock_unit",
                            AdType::Rewarded);

class TestEvent final : public Event {
public:
    std::string_view Name() const override { return "test_event"; }
};

// A fresh fixture is built for each test, so lists and log start empty. Business and Progress must
// be declared before Composite, which is constructed from them.
struct CompositeFixture : ::testing::Test {
    std::shared_ptr<BusinessAdapterList> Business = std::make_shared<BusinessAdapterList>();
    std::shared_ptr<ProgressAdapterList> Progress = std::make_shared<ProgressAdapterList>();
    CompositeAnalyticsService Composite{Business, Progress};
    std::shared_ptr<Testing::CallLog> Log = std::make_shared<Testing::CallLog>();

    // Puts one object in both lists, the case in which the composite has to avoid calling it
    // twice. All adapters made here share Log.
    std::shared_ptr<RecordingAdapter> InBoth(const std::string& name) {
        auto adapter = std::make_shared<RecordingAdapter>(name, Log);
        Business->push_back(adapter);
        Progress->push_back(adapter);
        return adapter;
    }
};

// With nothing to wait for, the start task is already complete when it is returned, and a null
// profile is accepted.
TEST_F(CompositeFixture, EmptyListsDoNothingAndStartAtOnce) {
    Composite.SendEvent(TestEvent());
    Composite.SendAdRevenue(Revenue);
    Composite.SendEventsBuffer();
    Composite.SetUserProfile(nullptr);
    auto start = Composite.InitializeAsync({});
    EXPECT_TRUE(start.IsCompletedSuccessfully());
}

TEST_F(CompositeFixture, AdapterInBothListsIsVisitedOncePerCall) {
    auto both = InBoth("Both");
    Composite.SendEvent(TestEvent());
    Composite.SendAdRevenue(Revenue);
    Composite.SendEventsBuffer();
    const ParameterMap attributes{{"age", 3}};
    Composite.SetUserProfile(&attributes);
    auto start = Composite.InitializeAsync({});
    // Completing the adapter's start runs the rest of the composite's start-up inside this call,
    // so "sdk_ready" is already logged when the counts are read below.
    both->Start.TrySetResult();

    for (const char* call :
         {"SendEvent", "SendAdRevenue", "SendEventsBuffer", "SetUserProfile", "InitializeAsync"})
        EXPECT_EQ(both->CountOf(call), call == std::string("SendEvent") ? 2 : 1) << call;
    // The second SendEvent is the composite's own "sdk_ready".
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    ASSERT_EQ(both->Revenues.size(), 1u);
    EXPECT_EQ(both->Revenues[0], &Revenue);
}

// The failing adapter is registered first, so the calls counted on the second one prove that the
// loop went on after the exception. The warning names adapter, method, exception type and message.
TEST_F(CompositeFixture, FailingAdapterIsIsolatedWithWarning) {
    Platform::LogCapture capture;
    auto first = InBoth("FirstAdapter");
    auto second = InBoth("SecondAdapter");
    first->FailSendEvent = true;
    first->FailSendAdRevenue = true;

    Composite.SendEvent(TestEvent());
    Composite.SendAdRevenue(Revenue);

    EXPECT_EQ(second->CountOf("SendEvent"), 1);
    EXPECT_EQ(second->CountOf("SendAdRevenue"), 1);
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{
                  "[Orvina.Integrator] FirstAdapter.SendEvent бросил runtime_error: send broke. "
                  "Остальные адаптеры аналитики событие получили.",
                  "[Orvina.Integrator] FirstAdapter.SendAdRevenue бросил runtime_error: revenue "
                  "broke. Остальные адаптеры аналитики событие получили."}));
}

// Unlike SendEvent and SendAdRevenue, a throwing buffer flush reaches the caller and adapters
// further down the list are not visited.
TEST_F(CompositeFixture, BufferFailureIsNotGuarded) {
    auto first = InBoth("First");
    auto second = InBoth("Second");
    first->FailSendEventsBuffer = true;
    EXPECT_THROW(Composite.SendEventsBuffer(), std::runtime_error);
    EXPECT_EQ(second->CountOf("SendEventsBuffer"), 0);
}

TEST_F(CompositeFixture, StartsAllBeforeAwaitingAndReportsEachInStartOrder) {
    Platform::LogCapture capture;
    auto first = InBoth("SameName");
    auto second = InBoth("SameName");
    Platform::CancellationSource source;
    auto start = Composite.InitializeAsync(source.Token());
    EXPECT_EQ(first->CountOf("InitializeAsync"), 2);  // both objects share the name
    EXPECT_TRUE(second->SeenToken.CanBeCanceled());

    // The second adapter fails first, to show that reports follow start order and not completion
    // order. The composite stays incomplete until the first has ended too.
    const auto firstError = Testing::StartError("first down");
    second->Start.TrySetException(Testing::StartError("second down"));
    EXPECT_FALSE(start.IsCompleted());
    first->Start.TrySetException(firstError);

    ASSERT_TRUE(start.IsFaulted());
    // Of the two failures, the task carries the one from the adapter started first.
    EXPECT_EQ(start.Exception(), firstError);
    EXPECT_EQ(
        capture.Texts(Platform::LogLevel::Warning),
        (std::vector<std::string>{
            "[Orvina.Integrator] Аналитика SameName не поднялась: AdapterStartError first down",
            "[Orvina.Integrator] Аналитика SameName не поднялась: AdapterStartError second "
            "down"}));
    // Each failure reaches both progress adapters, in start order.
    ASSERT_EQ(Log->Events.size(), 4u);
    // Two failures sent to two adapters make four events: 0 and 1 carry "first down", 2 and 3
    // "second down". A failure report has no elapsed_ms.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& event = Log->Events[i];
        EXPECT_EQ(event.Name, "technical");
        EXPECT_EQ(*event.Parameters.Find("step"), Value("sdk_failed"));
        EXPECT_EQ(*event.Parameters.Find("component"), Value("SameName"));
        EXPECT_FALSE(event.Parameters.Contains("elapsed_ms"));
        EXPECT_EQ(*event.Parameters.Find("error"), Value(i < 2 ? "first down" : "second down"));
    }
}

// Throwing from InitializeAsync differs from returning a faulted task: the loop ends at once and
// later adapters are not started. The exception is still delivered through the returned task, not
// thrown at the caller.
TEST_F(CompositeFixture, StartThatThrowsAtOnceEndsTheRun) {
    struct ThrowingStart : RecordingAdapter {
        using RecordingAdapter::RecordingAdapter;
        Platform::Task<void> InitializeAsync(Platform::CancellationToken) override {
            throw std::logic_error("no start");
        }
    };
    auto thrower = std::make_shared<ThrowingStart>("Thrower", Log);
    Business->push_back(thrower);
    auto later = InBoth("Later");
    auto start = Composite.InitializeAsync({});
    ASSERT_TRUE(start.IsFaulted());
    EXPECT_THROW(start.Result(), std::logic_error);
    EXPECT_EQ(later->CountOf("InitializeAsync"), 0);
}

// The built service shares its lists with the builder, so an adapter added after Build still
// receives events. Being in the progress list alone is enough for SendEvent.
TEST(AnalyticsRegistryBuilderTest, BuiltCompositeSeesLaterAdds) {
    AnalyticsRegistryBuilder builder;
    auto analytics = builder.Build();
    auto late = std::make_shared<RecordingAdapter>("Late");
    builder.Add(std::shared_ptr<IProgressAnalyticsAdapter>(late));
    analytics->SendEvent(TestEvent());
    EXPECT_EQ(late->CountOf("SendEvent"), 1);
}

}  // namespace
}  // namespace Orvina::Integrator
