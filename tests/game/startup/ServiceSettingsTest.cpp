/*
 * Checks where the start-up settings come from and which country codes are accepted.
 * ServiceSettings::Load merges a JSON file in the data folder with environment variables, and a
 * variable that is not empty wins over the file. A file that cannot be used costs one warning and
 * all of its values, while the variables still apply. NormalizeCountryCode is checked on its own
 * against a table of inputs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/src/startup/CountryCode.h"
#include "game/src/startup/ServiceSettings.h"
#include "platform/Log.h"
#include "tests/game/startup/StartUpWorld.h"
#include "tests/support/TempFolder.h"

namespace Gravlen {
namespace {

using Testing::ScopedEnvironment;

// Shared by the file text, the variable and the check that no warning repeats it.
const char* const Secret = "0123456789abcdef0123456789abcdef";

struct SettingsCase {
    const char* Name;
    std::optional<std::string> File;  // services.json, none: no file
    std::optional<std::string> LookupVariable;
    ServiceSettings Expected;
    const char* Warning;  // fragment of the one warning, or null
};

TEST(ServiceSettingsTest, VariablesWinOverTheDataFolderFile) {
    const std::string full = std::string(R"({"CountryLookupAddress": "https://lookup.example",
        "MetricsAddress": "https://metrics.example", "MetricsAppId": "Ab12Cd34",
        "MetricsAppSecret": ")") +
                             Secret + R"("})";
    // A null key counts as missing and gives no warning, but one value of the wrong kind drops the
    // whole file: with MetricsAppSecret set to 5, the valid MetricsAppId "Ab12Cd34" is expected to
    // come out empty too.
    const SettingsCase cases[] = {
        {"nothing anywhere", std::nullopt, std::nullopt, {}, nullptr},
        {"the file alone",
         full,
         std::nullopt,
         {"https://lookup.example", "https://metrics.example", "Ab12Cd34", Secret},
         nullptr},
        {"a variable over the file",
         full,
         "http://127.0.0.1:9",
         {"http://127.0.0.1:9", "https://metrics.example", "Ab12Cd34", Secret},
         nullptr},
        {"an empty variable leaves the file's value",
         full,
         "",
         {"https://lookup.example", "https://metrics.example", "Ab12Cd34", Secret},
         nullptr},
        {"keys missing or null",
         R"({"MetricsAppId": "Ab12Cd34", "MetricsAddress": null})",
         std::nullopt,
         {"", "", "Ab12Cd34", ""},
         nullptr},
        {"broken JSON that holds the secret",
         std::string("{\"MetricsAppSecret\": ") + Secret,
         "http://127.0.0.1:9",
         {"http://127.0.0.1:9", "", "", ""},
         "not valid JSON (at byte"},
        {"not an object", "[1]", std::nullopt, {}, "the file does not hold a JSON object"},
        {"a value of the wrong kind",
         R"({"MetricsAppId": "Ab12Cd34", "MetricsAppSecret": 5})",
         std::nullopt,
         {},
         "\"MetricsAppSecret\" is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::TempFolder folder;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it. Without a file text nothing is created, which must pass without a
        // warning.
        if (c.File)
            std::ofstream(folder.Path() / ServiceSettings::FileName) << *c.File;
        ScopedEnvironment lookup("GRAVLEN_COUNTRY_LOOKUP_URL", c.LookupVariable);
        // The metrics variables get no value in any case, so the metrics settings expected below
        // can only come from the file.
        ScopedEnvironment metrics("GRAVLEN_METRICS_URL", std::nullopt);
        ScopedEnvironment id("GRAVLEN_METRICS_APP_ID", std::nullopt);
        ScopedEnvironment secret("GRAVLEN_METRICS_APP_SECRET", std::nullopt);
        // Has to exist before Load runs, or the warning would not be captured.
        Platform::LogCapture log;

        const ServiceSettings settings = ServiceSettings::Load(folder.Path());

        EXPECT_EQ(settings.CountryLookupAddress, c.Expected.CountryLookupAddress);
        EXPECT_EQ(settings.MetricsAddress, c.Expected.MetricsAddress);
        EXPECT_EQ(settings.MetricsAppId, c.Expected.MetricsAppId);
        EXPECT_EQ(settings.MetricsAppSecret, c.Expected.MetricsAppSecret);
        const auto warnings = log.Texts(Platform::LogLevel::Warning);
        if (c.Warning == nullptr) {
            EXPECT_TRUE(warnings.empty());
        } else {
            // Stops the test here if the count is wrong, since the lines below index the first
            // warning.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find((folder.Path() / ServiceSettings::FileName).string()),
                      std::string::npos)
                << warnings[0];
            EXPECT_NE(warnings[0].find(c.Warning), std::string::npos) << warnings[0];
            // Matters most for the broken JSON case, where parsing fails right at the unquoted
            // secret and a message quoting the input would print it.
            EXPECT_EQ(warnings[0].find(Secret), std::string::npos) << warnings[0];
        }
    }
}

TEST(ServiceSettingsTest, VariablesAloneWithoutADataFolder) {
    ScopedEnvironment lookup("GRAVLEN_COUNTRY_LOOKUP_URL", std::nullopt);
    ScopedEnvironment metrics("GRAVLEN_METRICS_URL", "https://metrics.example");
    ScopedEnvironment id("GRAVLEN_METRICS_APP_ID", "Ab12Cd34");
    ScopedEnvironment secret("GRAVLEN_METRICS_APP_SECRET", Secret);
    // An empty path means there is no folder to read, so the lookup address, which has no variable
    // either, stays empty.
    const ServiceSettings settings = ServiceSettings::Load({});
    EXPECT_EQ(settings.CountryLookupAddress, "");
    EXPECT_EQ(settings.MetricsAddress, "https://metrics.example");
    EXPECT_EQ(settings.MetricsAppId, "Ab12Cd34");
    EXPECT_EQ(settings.MetricsAppSecret, Secret);
}

TEST(CountryCodeTest, TwoAsciiLettersAreUpperCasedAndAnythingElseIsRefused) {
    // The last two entries are two bytes long, like "cn", so a length check alone would let them
    // through; each byte has to be an ASCII letter. "De" becomes "DE", while "DEU" is refused and
    // not cut down to "DE".
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"cn", "CN"},
        {"De", "DE"},
        {"US", "US"},
        {"", std::nullopt},
        {"D", std::nullopt},
        {"DEU", std::nullopt},
        {"C1", std::nullopt},
        {"d-", std::nullopt},
        {"\xc3\xa9", std::nullopt},  // one non-ASCII letter in two bytes
        {"\xc4\xb1", std::nullopt},  // dotless i, which some locales upper-case to I
    };
    for (const auto& [country, expected] : cases)
        EXPECT_EQ(NormalizeCountryCode(country), expected) << country;
}

}  // namespace
}  // namespace Gravlen
