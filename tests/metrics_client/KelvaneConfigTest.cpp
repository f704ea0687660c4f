#include "metrics_client/KelvaneConfig.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace KelvaneSdk {
namespace {

TEST(KelvaneConfig, TypedGettersReadTheirValues) {
    const auto config = KelvaneConfig::FromJson(
        R"({"difficulty_level":3,"new_ui_enabled":true,"ui_theme":"light"})");
    EXPECT_EQ(config.GetIntOrDefault("difficulty_level", 1), 3);
    EXPECT_TRUE(config.GetBoolOrDefault("new_ui_enabled", false));
    EXPECT_EQ(config.GetStringOrDefault("ui_theme", "dark"), "light");
    EXPECT_EQ(config.ToString(),
              R"({"difficulty_level":3,"new_ui_enabled":true,"ui_theme":"light"})");

    for (const auto& empty : {KelvaneConfig::FromJson("{}"), KelvaneConfig()}) {
        EXPECT_EQ(empty.GetIntOrDefault("difficulty_level", 1), 1);
        EXPECT_FALSE(empty.GetBoolOrDefault("new_ui_enabled", false));
        EXPECT_EQ(empty.GetStringOrDefault("ui_theme", "dark"), "dark");
    }
}

struct IntCase {
    const char* Value;
    std::optional<std::int32_t> Read;
};

TEST(KelvaneConfig, IntegersAreSignedDecimalDigitsOnly) {
    const IntCase cases[] = {
        {"3", 3},
        {"+3", 3},
        {"-3", -3},
        {"3.0", std::nullopt},
        {"3e0", std::nullopt},
        {"\"3\"", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"true", std::nullopt},
        {"-", std::nullopt},
        {"0x1", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto config = KelvaneConfig::FromJson(std::string("{\"k\":") + c.Value + "}");
        std::int32_t value = 99;
        EXPECT_EQ(config.TryGetInt("k", value), c.Read.has_value()) << c.Value;
        EXPECT_EQ(value, c.Read.value_or(0)) << c.Value;
    }
}

struct BoolCase {
    const char* Value;
    std::optional<bool> Read;
};

TEST(KelvaneConfig, BooleansAreBareValuesStartingWithTrueOrFalse) {
    const BoolCase cases[] = {
        {"true", true},         {"false", false},       {"true1", true},
        {"True", std::nullopt}, {"TRUE", std::nullopt}, {"\"true\"", std::nullopt},
        {"1", std::nullopt},    {"fals", std::nullopt}, {"tru", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto config = KelvaneConfig::FromJson(std::string("{\"k\":") + c.Value + "}");
        bool value = true;
        EXPECT_EQ(config.TryGetBool("k", value), c.Read.has_value()) << c.Value;
        EXPECT_EQ(value, c.Read.value_or(false)) << c.Value;
    }
}

TEST(KelvaneConfig, StringsAreUnescapedAndOnlyQuotedValuesRead) {
    const auto config = KelvaneConfig::FromJson(
        R"({"q":"say \"hi\"","e":"\ud83d\ude00 \u00e9","n":5,"k":1,"k":"later","ab":0})");
    EXPECT_EQ(config.GetStringOrDefault("q", ""), "say \"hi\"");
    EXPECT_EQ(config.GetStringOrDefault("e", ""), "\xF0\x9F\x98\x80 \xC3\xA9");
    std::string text = "junk";
    EXPECT_FALSE(config.TryGetString("n", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(config.GetStringOrDefault("k", ""), "later");
    EXPECT_EQ(config.GetIntOrDefault("AB", 7), 7);
}

TEST(KelvaneConfig, FromJsonWarnsOnlyForTextThatIsNoObject) {
    Platform::LogCapture log;
    EXPECT_EQ(KelvaneConfig::FromJson(R"({"a":1,})").GetIntOrDefault("a", 0), 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(KelvaneConfig::FromJson("").ToString(), "");
    EXPECT_TRUE(log.Lines().empty());

    const auto failed = KelvaneConfig::FromJson(R"({"a":"\q"})");
    EXPECT_EQ(failed.ToString(), "");
    EXPECT_TRUE(failed.Tokens().empty());
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              std::vector<std::string>{"[Kelvane] Failed to parse json config"});
}

TEST(KelvaneConfig, RebuildsItsIndexAfterDeserialisation) {
    KelvaneConfig config;
    config.SetSerializedRaw(R"({"x":5})");
    config.OnAfterDeserialize();
    EXPECT_EQ(config.GetIntOrDefault("x", 0), 5);
    config.SetSerializedRaw("not json");
    config.OnAfterDeserialize();
    EXPECT_TRUE(config.Tokens().empty());
}

}  // namespace
}  // namespace KelvaneSdk
