#include "platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScopedEnvironment.h"

using namespace Platform;
using Gravlen::Testing::ScopedEnvironment;

namespace {

TEST(LanguageNameTest, MapsLocalesToEnglishLanguageNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en_US.UTF-8", "English"},
        {"ru_RU.UTF-8", "Russian"},
        {"be_BY", "Belarusian"},
        {"es_ES@euro", "Spanish"},
        {"it_IT", "Italian"},
        {"de_DE.UTF-8", "German"},
        {"de-AT", "German"},
        {"nl_NL", "Dutch"},
        {"pl_PL", "Polish"},
        {"pt_BR", "Portuguese"},
        {"tr_TR", "Turkish"},
        {"uk_UA", "Ukrainian"},
        {"fr_CA", "French"},
        {"cs_CZ", "Czech"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR", "Korean"},
        {"id_ID", "Indonesian"},
        {"in_ID", "Indonesian"},
        {"th_TH", "Thai"},
        {"vi_VN", "Vietnamese"},
        {"hi_IN", "Hindi"},
        {"sv_SE", "Swedish"},
        {"af_ZA", "Afrikaans"},
        {"zh_CN.UTF-8", "Chinese Simplified"},
        {"zh_SG", "Chinese Simplified"},
        {"zh-Hans-CN", "Chinese Simplified"},
        {"zh_TW", "Chinese Traditional"},
        {"zh_HK", "Chinese Traditional"},
        {"zh-Hant", "Chinese Traditional"},
        {"zh", "Chinese"},
        {"EN_gb", "English"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(LanguageNameFromLocale(locale), name) << locale;
}

TEST(DeviceFactsTest, ReadsTheLocaleInPrecedenceAndTheOverride) {
    struct Case {
        const char* All;
        const char* Messages;
        const char* Lang;
        const char* Override;
        std::string Language;
        std::string Culture;
    };
    for (const auto& c : std::vector<Case>{
             {"de_DE.UTF-8", "fr_FR", "ja_JP", nullptr, "German", "de-DE"},
             {"", "fr_FR", "ja_JP", nullptr, "French", "fr-FR"},
             {nullptr, nullptr, "zh_TW.UTF-8", nullptr, "Chinese Traditional", "zh-TW"},
             {nullptr, nullptr, "C", nullptr, "Unknown", ""},
             {nullptr, nullptr, "de_DE", "Japanese", "Japanese", "de-DE"},
         }) {
        ScopedEnvironment all("LC_ALL", c.All);
        ScopedEnvironment messages("LC_MESSAGES", c.Messages);
        ScopedEnvironment lang("LANG", c.Lang);
        ScopedEnvironment language("GRAVLEN_LANGUAGE", c.Override);
        DeviceFacts facts = DeviceFacts::FromSystem();
        EXPECT_EQ(facts.SystemLanguage, c.Language);
        EXPECT_EQ(facts.CultureName, c.Culture);
    }
}

TEST(DeviceFactsTest, TimeZoneTextStartsWithTheOffset) {
    std::string text;
    {
        ScopedEnvironment tz("TZ", "Asia/Kolkata");
        tzset();
        text = DeviceFacts::FromSystem().TimeZoneDisplay;
    }
    tzset();
    // The zone data may be missing on a bare machine; the offset is then UTC.
    EXPECT_TRUE(text == "(UTC+05:30) Asia/Kolkata" || text == "(UTC+00:00) Asia/Kolkata") << text;
}

}  // namespace
