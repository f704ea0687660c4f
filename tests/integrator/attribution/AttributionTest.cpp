#include <gtest/gtest.h>

#include "integrator/attribution/MockAttributionAdapter.h"
#include "platform/Log.h"

namespace Orvina::Integrator {
namespace {

// The event keeps the caller's map rather than a copy, so building it changes that map: "adId"
// goes from "old" to "new" but stays second, between its neighbours.
TEST(AttributionEventTest, UsesTheGivenMapAndOverwritesAdIdInPlace) {
    auto map = std::make_shared<ParameterMap>(
        ParameterMap{{"trackerToken", "t"}, {"adId", "old"}, {"network", "n"}});
    const AttributionEvent event("new", map);
    EXPECT_EQ(event.Name(), "attribution");
    EXPECT_EQ(&event.Parameters(), map.get());
    std::vector<std::string> keys;
    for (const auto& [key, value] : *map)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"trackerToken", "adId", "network"}));
    EXPECT_EQ(*map->Find("adId"), Value("new"));

    // Without a map the event makes its own, holding just adId.
    const AttributionEvent own("id");
    EXPECT_EQ(own.Parameters().Size(), 1u);
}

// An absent message becomes an empty string, and a result other than success carries no
// attribution object.
TEST(AttributionProviderResultTest, Factories) {
    const auto timeout = AttributionProviderResult::Timeout(std::nullopt);
    EXPECT_EQ(timeout.Status, AttributionProviderStatus::Timeout);
    EXPECT_EQ(timeout.Message, "");
    EXPECT_FALSE(timeout.IsSuccess());
    EXPECT_EQ(timeout.Attribution, nullptr);

    auto event = std::make_shared<const AttributionEvent>("id");
    const auto success = AttributionProviderResult::Success(event);
    EXPECT_TRUE(success.IsSuccess());
    EXPECT_EQ(success.Attribution, event);
}

// The five-second limit is not waited out; the task is complete on return.
TEST(UnavailableAttributionProviderTest, AnswersAtOnce) {
    UnavailableAttributionProvider provider;
    Platform::CancellationSource source;
    auto live = provider.GetAttributionAsync(std::chrono::seconds(5), source.Token());
    ASSERT_TRUE(live.IsCompletedSuccessfully());
    EXPECT_EQ(live.Result().Status, AttributionProviderStatus::Unavailable);
    EXPECT_EQ(live.Result().Message, "Attribution provider is not configured.");

    // A cancelled token takes precedence over Unavailable and yields an empty message.
    source.Cancel();
    auto cancelled = provider.GetAttributionAsync(std::chrono::seconds(5), source.Token());
    ASSERT_TRUE(cancelled.IsCompletedSuccessfully());
    EXPECT_EQ(cancelled.Result().Status, AttributionProviderStatus::Cancelled);
    EXPECT_EQ(cancelled.Result().Message, "");
}

TEST(MockAttributionAdapterTest, LogsTheAdId) {
    Platform::LogCapture capture;
    MockAttributionAdapter adapter;
    adapter.SendAttributionEvent(AttributionEvent("abc"));
    // A missing id is accepted and logged as blank after "adId=".
    adapter.SendAttributionEvent(AttributionEvent(std::nullopt));
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Info),
              (std::vector<std::string>{"[MockAttribution] SendAttributionEvent: adId=abc",
                                        "[MockAttribution] SendAttributionEvent: adId="}));
}

}  // namespace
}  // namespace Orvina::Integrator
