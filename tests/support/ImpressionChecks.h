#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "tools/services/ServiceStandIn.h"

namespace Gravlen::Testing {

// After a run that started once and showed one rewarded ad of the house network: the metrics
// stand-in was asked for the country and the configuration once and counted the session and
// the paid impression (0.002); the analytics stand-in's events file (JSON lines) holds one ad
// impression whose parameters include the given ones (numbers compared as doubles); no log
// line shows the metrics secret.
inline void ExpectOneRewardedImpressionReported(const Tools::ServiceStandIn& services,
                                                const std::filesystem::path& analyticsEvents,
                                                const nlohmann::json& impressionParameters,
                                                const Platform::LogCapture& log,
                                                const std::string& secret) {
    EXPECT_EQ(services.LookupCount(), 1);
    EXPECT_EQ(services.ConfigCount(), 1);
    const std::string labels =
        "{_adFormat=\"Rewarded\",_adNetwork=\"Gravlen House "
        "Ads\",_adPlatform=\"applovin_max_sdk\"}";
    EXPECT_EQ(services.Total("_s"), 1.0);
    EXPECT_GE(services.Total("_etm"), 0.25);
    EXPECT_EQ(services.Total("_adi" + labels), 1.0);
    EXPECT_NEAR(services.Total("_adr" + labels), 0.002, 1e-9);

    std::ifstream events(analyticsEvents);
    int impressions = 0;
    for (std::string line; std::getline(events, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] != "ad_impression")
            continue;
        ++impressions;
        for (const auto& [name, expected] : impressionParameters.items()) {
            if (expected.is_number())
                EXPECT_DOUBLE_EQ(event["parameters"][name].get<double>(), expected.get<double>())
                    << name;
            else
                EXPECT_EQ(event["parameters"][name], expected) << name;
        }
    }
    EXPECT_EQ(impressions, 1);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.Text.find(secret), std::string::npos) << line.Text;
}

}  // namespace Gravlen::Testing
