/*
 * Builds technical and ad events directly and checks their names, the order of their keys and the
 * kinds of their values; nothing is sent. Keys reduces an event to its key order, which shows what
 * was left out, while the values are looked up one at a time. The two families treat missing input
 * differently: a technical event drops the key, an ad event keeps it with a none value.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "integrator/events/AdEvents.h"
#include "integrator/events/TechnicalEvent.h"
#include "tests/integrator/Fakes.h"

namespace Orvina::Integrator {
namespace {

// Lists the keys in map order, so one comparison catches a missing, an extra or a misplaced
// parameter.
std::vector<std::string> Keys(const Event& event) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.Parameters())
        keys.push_back(key);
    return keys;
}

TEST(TechnicalEventTest, ParametersInOrder) {
    using Keys_ = std::vector<std::string>;
    const auto error = Testing::StartError("boom");
    struct Case {
        TechnicalEvent Event;
        Keys_ Expected;
    };
    // The type of the third argument picks the form: an error or null is followed by elapsed
    // milliseconds, an integer is the failed count and is followed by the total. A missing or
    // empty component is left out, and so is an elapsed time of -1, while 0 is kept. A null error
    // drops both error keys. In the counting form the component moves to the end.
    const Case cases[] = {
        {TechnicalEvent("integration_start", std::nullopt, nullptr, -1), Keys_{"step"}},
        {TechnicalEvent("sdk_ready", "", nullptr, 0), Keys_{"step", "elapsed_ms"}},
        {TechnicalEvent("sdk_ready", "ads", nullptr, 12), Keys_{"step", "component", "elapsed_ms"}},
        {TechnicalEvent("sdk_failed", "ads", error, -1),
         Keys_{"step", "component", "error_type", "error"}},
        {TechnicalEvent("sdk_failed", "ads", error, 5),
         Keys_{"step", "component", "elapsed_ms", "error_type", "error"}},
        {TechnicalEvent("integration_ready", std::nullopt, 1, 2), Keys_{"step", "failed", "total"}},
        {TechnicalEvent("integration_ready", "x", 1, 2),
         Keys_{"step", "failed", "total", "component"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keys(c.Event), c.Expected);
}

TEST(TechnicalEventTest, ValuesKeepTheirKinds) {
    const TechnicalEvent timed("sdk_failed", "ads", Testing::StartError("boom"), 42);
    EXPECT_EQ(timed.Name(), "technical");
    // Elapsed time is a 64-bit value and the counts below are 32-bit. Values of different widths
    // are not equal, so the casts are part of the check.
    EXPECT_EQ(*timed.Parameters().Find("elapsed_ms"), Value(std::int64_t{42}));
    EXPECT_EQ(*timed.Parameters().Find("error_type"), Value("AdapterStartError"));
    EXPECT_EQ(*timed.Parameters().Find("error"), Value("boom"));

    const TechnicalEvent counts("integration_ready", std::nullopt, 1, 3);
    EXPECT_EQ(*counts.Parameters().Find("failed"), Value(std::int32_t{1}));
    EXPECT_EQ(*counts.Parameters().Find("total"), Value(std::int32_t{3}));
}

TEST(TechnicalEventTest, LongErrorIsCutAndEmptyMessageKept) {
    const TechnicalEvent longError(
        "sdk_failed", "ads", std::make_exception_ptr(std::runtime_error(std::string(250, 'x'))),
        -1);
    // The message is cut from 250 characters to 200.
    EXPECT_EQ(*longError.Parameters().Find("error"), Value(std::string(200, 'x')));
    // The type name is given without its namespace.
    EXPECT_EQ(*longError.Parameters().Find("error_type"), Value("runtime_error"));

    const TechnicalEvent emptyMessage("sdk_failed", "ads",
                                      std::make_exception_ptr(std::runtime_error("")), -1);
    // An empty message keeps its key; only a null error leaves it out.
    EXPECT_EQ(*emptyMessage.Parameters().Find("error"), Value(""));
}

TEST(AdEventsTest, NamesAndParameters) {
    const AdStartedEvent started(AdType::Rewarded, "refuel");
    EXPECT_EQ(started.Name(), "video_ads_started");
    EXPECT_EQ(Keys(started), (std::vector<std::string>{"ad_type", "placement"}));
    // The ad type is stored as the enum value, not as its name; the text is made only when the
    // value is formatted.
    EXPECT_EQ(*started.Parameters().Find("ad_type"), Value(AdType::Rewarded));

    const AdWatchedEvent watched(AdType::Banner, std::nullopt, AdEventResults::Closed);
    EXPECT_EQ(watched.Name(), "video_ads_watch");
    EXPECT_EQ(Keys(watched), (std::vector<std::string>{"ad_type", "placement", "result"}));
    // A missing placement keeps its key and holds none, so the key list is the same with or
    // without a placement.
    EXPECT_TRUE(watched.Parameters().Find("placement")->IsNone());
    EXPECT_EQ(*watched.Parameters().Find("result"), Value("closed"));

    const AdAvailableEvent available(AdType::Interstitial, "", AdEventResults::NotAvailable);
    EXPECT_EQ(available.Name(), "video_ads_available");
    // An empty placement stays an empty text and is not turned into none.
    EXPECT_EQ(*available.Parameters().Find("placement"), Value(""));
    EXPECT_EQ(*available.Parameters().Find("result"), Value("not_available"));
}

}  // namespace
}  // namespace Orvina::Integrator
