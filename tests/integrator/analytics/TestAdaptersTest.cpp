/*
 * Pins the exact log text of the two logging analytics adapters, one writing multi-line blocks and
 * the other a single line per call. Each test captures the log, makes a series of calls and
 * compares the Info entries in order, so a change in spacing or null formatting fails here. The
 * last test passes null attributes to the mock, first directly and then through the composite.
 */
#include <gtest/gtest.h>

#include "integrator/analytics/CompositeAnalyticsService.h"
#include "integrator/analytics/DebugAnalyticsAdapter.h"
#include "integrator/analytics/MockAnalyticsAdapter.h"
#include "integrator/events/TechnicalEvent.h"
#include "platform/Log.h"

namespace Orvina::Integrator {
namespace {

// Copies the given parameters into its own map in their order, which fixes the order in the
// expected text. Without an argument it has none, covering the empty block.
class PlainEvent final : public Event {
public:
    explicit PlainEvent(ParameterMap parameters = {}) {
        for (const auto& [key, value] : parameters)
            MutableParameters().Set(key, value);
    }
    std::string_view Name() const override { return "plain"; }
};

// The placement is absent on purpose: the debug adapter prints it as "null", the mock adapter as
// nothing.
const AdRevenueInfo HalfRevenue(*Decimal::Parse("0.5"), "USD", std::nullopt, "mock", "src", "unit",
                                AdType::Banner);

// Warnings and errors are filtered out, so they would not show up in these comparisons.
std::vector<std::string> InfoLines(const Platform::LogCapture& capture) {
    return capture.Texts(Platform::LogLevel::Info);
}

TEST(DebugAnalyticsAdapterTest, WritesMultiLineEntries) {
    Platform::LogCapture capture;
    DebugAnalyticsAdapter adapter;
    // The null error and the -1 leave no trace in the output: just step and component are printed.
    adapter.SendEvent(TechnicalEvent("sdk_ready", "analytics", nullptr, -1));
    adapter.SendEvent(PlainEvent());
    adapter.SendEvent(PlainEvent({{"big", std::int64_t{1234567890123}}, {"none", nullptr}}));
    const ParameterMap attributes{{"flag", true}};
    adapter.SetUserProfile(&attributes);
    // Null attributes print the same kind of empty block as a map without entries; this adapter
    // does not throw.
    adapter.SetUserProfile(nullptr);
    adapter.SendEventsBuffer();
    adapter.SendAdRevenue(HalfRevenue);

    // Entries are joined by a comma, a space and a line break, and the last one has no comma.
    // Booleans print as "True".
    EXPECT_EQ(InfoLines(capture),
              (std::vector<std::string>{
                  "[DebugAnalytics] SendEvent name = technical\n parameters = {\n    step = "
                  "sdk_ready, \n    component = analytics\n}",
                  "[DebugAnalytics] SendEvent name = plain\n parameters = {\n}",
                  "[DebugAnalytics] SendEvent name = plain\n parameters = {\n    big = "
                  "1234567890123, \n    none = null\n}",
                  "[DebugAnalytics] SetUserProfile attributes = {\n    flag = True\n}",
                  "[DebugAnalytics] SetUserProfile attributes = {\n}",
                  "[DebugAnalytics] SendEventsBuffer",
                  "[DebugAnalytics] SendAdRevenue adType=Banner placement=null adPlatform=mock "
                  "adSource=src adUnitName=unit revenue=0.5 currency=USD"}));
}

TEST(MockAnalyticsAdapterTest, WritesOneLinePerCall) {
    Platform::LogCapture capture;
    MockAnalyticsAdapter adapter;
    adapter.SendEvent(PlainEvent());
    adapter.SendEvent(PlainEvent({{"ad_type", AdType::Rewarded}, {"placement", nullptr}}));
    const ParameterMap attributes{{"a", 1}, {"b", "x"}};
    adapter.SetUserProfile(&attributes);
    adapter.SendEventsBuffer();
    adapter.SendAdRevenue(HalfRevenue);

    // An event without parameters still prints "{}". Null values leave the text after "=" blank,
    // which is why two spaces precede "revenue".
    EXPECT_EQ(InfoLines(capture),
              (std::vector<std::string>{
                  "[MockAnalytics] SendEvent: plain  {}",
                  "[MockAnalytics] SendEvent: plain  {ad_type=Rewarded, placement=}",
                  "[MockAnalytics] SetUserProfile: {a=1, b=x}", "[MockAnalytics] SendEventsBuffer",
                  "[MockAnalytics] SendAdRevenue: Banner placement=  revenue=0.5 USD"}));
}

// The mock throws on null attributes, while the composite passes null on and turns the exception
// into a warning. A caller of the composite therefore sees no failure.
TEST(MockAnalyticsAdapterTest, AbsentAttributesFailAndTheCompositeGuardsIt) {
    auto adapter = std::make_shared<MockAnalyticsAdapter>();
    EXPECT_THROW(adapter->SetUserProfile(nullptr), Platform::ArgumentNullError);

    Platform::LogCapture capture;
    // The adapter sits in the business list alone, which is enough to receive SetUserProfile.
    CompositeAnalyticsService composite(
        std::make_shared<BusinessAdapterList>(BusinessAdapterList{adapter}),
        std::make_shared<ProgressAdapterList>());
    composite.SetUserProfile(nullptr);
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{
                  "[Orvina.Integrator] MockAnalyticsAdapter.SetUserProfile бросил "
                  "ArgumentNullError: attributes. Остальные адаптеры аналитики событие "
                  "получили."}));
}

}  // namespace
}  // namespace Orvina::Integrator
