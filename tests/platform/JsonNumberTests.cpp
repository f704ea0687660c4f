#include "platform/JsonNumber.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Platform;
using Json = nlohmann::json;

namespace {

// Each text is parsed as a file would be, then converted to every target type.
struct Case {
    const char* Text;
    std::optional<int> AsInt;
    std::optional<std::uint32_t> AsUint32;
    std::optional<std::int64_t> AsInt64;
    std::optional<float> AsFloat;
};

TEST(JsonNumberTest, ConvertsOnlyWhatFitsTheTarget) {
    const std::optional<int> noInt;
    const std::optional<std::uint32_t> noUint;
    const std::optional<std::int64_t> noInt64;
    const std::optional<float> noFloat;
    const Case cases[] = {
        {"7", 7, 7u, 7, 7.0f},
        {"-3", -3, noUint, -3, -3.0f},
        {"2.0", 2, 2u, 2, 2.0f},
        {"1e3", 1000, 1000u, 1000, 1000.0f},
        {"1.5", noInt, noUint, noInt64, 1.5f},
        {"2147483647", 2147483647, 2147483647u, 2147483647, 2147483647.0f},
        {"2147483648", noInt, 2147483648u, 2147483648LL, 2147483648.0f},
        {"-2147483648", -2147483647 - 1, noUint, -2147483648LL, -2147483648.0f},
        {"-2147483649", noInt, noUint, -2147483649LL, -2147483649.0f},
        {"2147483648.0", noInt, 2147483648u, 2147483648LL, 2147483648.0f},
        {"-2147483649.0", noInt, noUint, -2147483649LL, -2147483649.0f},
        {"4294967296", noInt, noUint, 4294967296LL, 4294967296.0f},
        {"18446744073709551615", noInt, noUint, noInt64, 18446744073709551615.0f},
        {"9223372036854775808.0", noInt, noUint, noInt64, 9223372036854775808.0f},
        {"1e308", noInt, noUint, noInt64, noFloat},
        {"-1e39", noInt, noUint, noInt64, noFloat},
        {"3.4e38", noInt, noUint, noInt64, 3.4e38f},
        {"\"7\"", noInt, noUint, noInt64, noFloat},
        {"true", noInt, noUint, noInt64, noFloat},
        {"null", noInt, noUint, noInt64, noFloat},
        {"[1]", noInt, noUint, noInt64, noFloat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const Json value = Json::parse(c.Text);
        EXPECT_EQ(TryCheckedNumber<int>(value), c.AsInt);
        EXPECT_EQ(TryCheckedNumber<std::uint32_t>(value), c.AsUint32);
        EXPECT_EQ(TryCheckedNumber<std::int64_t>(value), c.AsInt64);
        EXPECT_EQ(TryCheckedNumber<float>(value), c.AsFloat);
        EXPECT_EQ(TryCheckedNumber<double>(value).has_value(), value.is_number());
    }
}

TEST(JsonNumberTest, ErrorsSayWhy) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"1e308", "1e+308 is outside -2147483648..2147483647"},
        {"1.5", "expected a whole number"},
        {"\"cheap\"", "expected a whole number"},
    };
    for (const auto& c : cases) {
        try {
            CheckedNumber<int>(Json::parse(c.Text));
            ADD_FAILURE() << c.Text;
        } catch (const NumberError& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
    EXPECT_THROW(CheckedNumber<float>(Json("x")), NumberError);
    EXPECT_EQ(CheckedNumber<double>(Json::parse("1e308")), 1e308);
}

}  // namespace
