#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sdk/adjust/AdjustStandIn.h"

namespace Sdk {
namespace {

using Orvina::Integrator::AdjustAdRevenue;
using Orvina::Integrator::AdjustAttribution;
using Orvina::Integrator::NullableString;

TEST(AdjustStandInTest, AnswersAsTold) {
    AdjustStandIn sdk;
    sdk.SetAdid("adid-1");
    struct Case {
        AdjustAnswer Answer;
        bool AnsweredInCall;
        bool Throws;
    };
    for (const Case c :
         {Case{AdjustAnswer::Now, true, false}, Case{AdjustAnswer::Never, false, false},
          Case{AdjustAnswer::Fail, false, true}}) {
        sdk.SetAdidAnswer(c.Answer);
        NullableString seen;
        auto read = [&] { sdk.GetAdid([&](const NullableString& adid) { seen = adid; }); };
        if (c.Throws)
            EXPECT_THROW(read(), std::runtime_error);
        else
            read();
        // seen is new in each pass, so both Never and Fail must leave it empty: the throw arrives
        // without a value having been delivered.
        EXPECT_EQ(seen.has_value(), c.AnsweredInCall);
    }
}

TEST(AdjustStandInTest, LaterAnswersComeFromAnotherThreadOnceReleased) {
    AdjustStandIn sdk;
    sdk.SetAttribution(AdjustAttribution{"t", {}, {}, {}, {}, {}, {}});
    sdk.SetAttributionAnswer(AdjustAnswer::Later);
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    sdk.GetAttribution([&](const AdjustAttribution* attribution) {
        // The thread id is a plain variable, so it is written before the atomic flag is set, and
        // the test reads it only after it has checked that flag.
        answeredOn = std::this_thread::get_id();
        answered = attribution && attribution->TrackerToken == "t";
    });
    EXPECT_FALSE(answered);
    sdk.ReleaseLaterAnswers();
    EXPECT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST(AdjustStandInTest, TeardownJoinsThreadsThatStillWait) {
    // Declared outside the block because the waiting threads still add to it while the destructor
    // of sdk runs.
    std::atomic<int> answers{0};
    {
        AdjustStandIn sdk;
        sdk.SetAdidAnswer(AdjustAnswer::Later);
        for (int i = 0; i < 3; ++i)
            sdk.GetAdid([&](const NullableString&) { ++answers; });
    }
    EXPECT_EQ(answers, 3);  // released by the teardown, not left running
}

TEST(AdjustStandInTest, KeepsRevenueTrackedBeforeAndAfterTheStart) {
    AdjustStandIn sdk;
    AdjustAdRevenue early("applovin_max_sdk");
    early.SetRevenue(0.5, "USD");
    sdk.TrackAdRevenue(early);
    sdk.InitSdk({"token", Orvina::Integrator::AdjustEnvironment::Production});
    sdk.TrackAdRevenue(AdjustAdRevenue("mock"));
    auto revenues = sdk.Revenues();
    ASSERT_EQ(revenues.size(), 2u);
    EXPECT_EQ(revenues[0].Revenue, 0.5);
    EXPECT_EQ(revenues[1].Source, "mock");
    EXPECT_EQ(revenues[1].Revenue, std::nullopt);
    EXPECT_EQ(sdk.StartCount(), 1);
}

TEST(AdjustStandInTest, KeepsTheMostRecentRevenueReports) {
    AdjustStandIn sdk;
    const std::size_t limit = RecentRecords<AdjustAdRevenue>::DefaultLimit;
    // Runs limit + 1 times with the sources "0" up to limit, so exactly one report, "0", is pushed
    // out and "1" becomes the oldest.
    for (std::size_t i = 0; i <= limit; ++i)
        sdk.TrackAdRevenue(AdjustAdRevenue(std::to_string(i)));
    const auto revenues = sdk.Revenues();
    ASSERT_EQ(revenues.size(), limit);
    EXPECT_EQ(revenues.front().Source, "1");
    EXPECT_EQ(revenues.back().Source, std::to_string(limit));
}

}  // namespace
}  // namespace Sdk
