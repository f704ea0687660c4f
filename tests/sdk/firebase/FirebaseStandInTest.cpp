#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "sdk/firebase/FirebaseStandIn.h"

namespace Sdk {
namespace {

using Orvina::Integrator::DependencyStatus;
using Orvina::Integrator::FirebaseParameter;
using Orvina::Integrator::MapList;
using Orvina::Integrator::ParameterMap;

TEST(FirebaseStandInTest, AppendsEveryEventAsAJsonLine) {
    const auto file = std::filesystem::path(GRAVLEN_BINARY_DIR) / "test-data" / "firebase-standin" /
                      "events.jsonl";
    std::filesystem::remove_all(file.parent_path());
    {
        FirebaseStandIn sdk(file);
        sdk.LogEvent("ad_impression", {{"value", 0.25}, {"ad_format", std::string("Rewarded")}});
    }
    FirebaseStandIn sdk(file);  // a later run appends
    auto nested = std::make_shared<const ParameterMap>(ParameterMap{{"a", 1}, {"b", "x"}});
    auto list = std::make_shared<const MapList>(MapList{ParameterMap{{"c", true}}});
    sdk.LogEvent("technical", {{"elapsed_ms", std::int64_t{42}}, {"map", nested}, {"list", list}});

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        nlohmann::json::parse(
            R"({"event":"ad_impression","parameters":{"value":0.25,"ad_format":"Rewarded"}})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"event":"technical","parameters":{
        "elapsed_ms":42,"map":{"a":1,"b":"x"},"list":[{"c":true}]}})"));
    // The file holds both events, but this instance logged just one: the list in memory is per
    // instance and is not filled from the file.
    EXPECT_EQ(sdk.Events().size(), 1u);
}

TEST(FirebaseStandInTest, KeepsTheMostRecentEvents) {
    FirebaseStandIn sdk;
    const std::size_t limit = RecentRecords<LoggedFirebaseEvent>::DefaultLimit;
    // Runs limit + 1 times, one event more than is kept, so only e0 drops out. With a limit of 3,
    // e0 to e3 would leave e1 to e3.
    for (std::size_t i = 0; i <= limit; ++i)
        sdk.LogEvent("e" + std::to_string(i), {});
    const auto events = sdk.Events();
    ASSERT_EQ(events.size(), limit);
    EXPECT_EQ(events.front().Name, "e1");
    EXPECT_EQ(events.back().Name, "e" + std::to_string(limit));
}

TEST(FirebaseStandInTest, DependencyCheckCompletesWithItsStatus) {
    FirebaseStandIn sdk;
    sdk.SetDependencyStatus(DependencyStatus::UnavailableDisabled);
    EXPECT_EQ(sdk.CheckAndFixDependenciesAsync().Result(), DependencyStatus::UnavailableDisabled);

    sdk.HoldChecks(true);
    auto held = sdk.CheckAndFixDependenciesAsync();
    EXPECT_FALSE(held.IsCompleted());
    // Changed while the check is pending: a held check must take the status current at its
    // completion, not the one at its call.
    sdk.SetDependencyStatus(DependencyStatus::Available);
    sdk.CompleteChecks();
    EXPECT_EQ(held.Result(), DependencyStatus::Available);
    EXPECT_EQ(sdk.CheckCount(), 2);
}

}  // namespace
}  // namespace Sdk
