/*
 * Pins the exact texts and the equality rules of the values that event parameters are made of.
 * Decimals, ad types and plain numbers can all be held in a Value, ParameterMap keeps such values
 * by key in a fixed order, and FormatInvariant turns them into text. Most tests run tables of
 * inputs against literal texts, so a change in rounding, exponent form or cutting fails at the
 * case that shows it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "integrator/ads/AdType.h"
#include "integrator/core/Decimal.h"
#include "integrator/core/Utf16.h"
#include "integrator/core/Value.h"

namespace Orvina::Integrator {
namespace {

TEST(DecimalTest, FromDoubleKeepsFifteenSignificantDigits) {
    struct Case {
        double Input;
        const char* Text;
    };
    const Case cases[] = {
        {0.5, "0.5"},
        {0.1, "0.1"},
        {1.0, "1"},
        {-2.25, "-2.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789.123456789, "123456789.123457"},
        {0.000123, "0.000123"},
        {1e20, "100000000000000000000"},
        {1e-30, "0"},
        {0.0, "0"},
    };
    for (const auto& c : cases) {
        const auto value = Decimal::FromDouble(c.Input);
        // Stops the test on an empty optional, which must not be dereferenced on the next line.
        ASSERT_TRUE(value.has_value()) << c.Input;
        EXPECT_EQ(value->ToString(), c.Text) << c.Input;
    }
}

TEST(DecimalTest, FromDoubleRejectsWhatHasNoDecimalForm) {
    // The last two are finite but too large in magnitude: the limit is just under 2^96, about
    // 7.92e28. So 8e28 is refused, while 7.9e28 below still fits.
    for (double input : {std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), -1e29, 8e28}) {
        EXPECT_FALSE(Decimal::FromDouble(input).has_value()) << input;
    }
    EXPECT_TRUE(Decimal::FromDouble(7.9e28).has_value());
}

TEST(DecimalTest, TextKeepsScaleAndComparesByValue) {
    const auto half = *Decimal::Parse("0.50");
    EXPECT_EQ(half.ToString(), "0.50");
    // The scale shows only in the text; 0.50 and 0.5 are equal as numbers.
    EXPECT_EQ(half, *Decimal::Parse("0.5"));
    EXPECT_LT(*Decimal::Parse("0.49"), half);
    EXPECT_LT(*Decimal::Parse("-3"), *Decimal::Parse("0.001"));
    // The magnitude of this value, 2^63, does not fit in a signed 64-bit integer, so simply
    // negating it would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal::FromParts(5, 0, false, 3).ToString(), "0.005");
    EXPECT_EQ(half.ToDouble(), 0.5);
    EXPECT_EQ(Decimal::Parse("0.1")->ToDouble(), 0.1);
    // Refused are an empty text, a sign without digits, a second point, an exponent, and 2^96,
    // which is one more than 96 bits can hold.
    for (const char* bad : {"", "-", "1.2.3", "1e5", "79228162514264337593543950336"})
        EXPECT_FALSE(Decimal::Parse(bad).has_value()) << bad;
}

TEST(AdTypeTest, TextIsTheNameOrTheDigits) {
    EXPECT_EQ(ToString(AdType::Rewarded), "Rewarded");
    EXPECT_EQ(ToString(AdType::Unknown), "Unknown");
    // A value without a name is written as its number.
    EXPECT_EQ(ToString(static_cast<AdType>(7)), "7");
}

TEST(Utf16Test, CutCountsCodeUnitsAndKeepsPairsWhole) {
    struct Case {
        std::string Input;
        std::size_t Limit;
        std::string Expected;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";  // one pair: two units
    // The limit counts UTF-16 units, although the strings are UTF-8. After 199 letters the pair
    // would end at unit 201, so it is dropped whole and 199 units remain. After 198 it ends
    // exactly at 200 and stays.
    const Case cases[] = {
        {std::string(250, 'a'), 200, std::string(200, 'a')},
        {"short", 200, "short"},
        {std::string(199, 'a') + emoji, 200, std::string(199, 'a')},
        {std::string(198, 'a') + emoji + "b", 200, std::string(198, 'a') + emoji},
        {"\xD0\xB4\xD0\xB0\xD0\xBD", 2, "\xD0\xB4\xD0\xB0"},  // Cyrillic: one unit each
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutToUtf16Units(c.Input, c.Limit), c.Expected) << c.Input;
    EXPECT_EQ(Utf16Length(emoji + "\xD0\xB4"), 3u);
}

TEST(ParameterMapTest, OverwriteKeepsFirstPosition) {
    ParameterMap map{{"a", 1}, {"b", 2}};
    // Setting a key again replaces the value in place. Moving it to the end would change the order
    // in which event parameters are listed.
    map.Set("a", "x");
    // A null is stored as a value that is none; it does not remove the key.
    map.Set("c", nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*map.Find("a"), Value("x"));
    EXPECT_TRUE(map.Find("c")->IsNone());
    // On some platforms std::int64_t is long and not long long, so both must end up as the same
    // kind.
    EXPECT_EQ(Value(5LL), Value(std::int64_t{5}));
    EXPECT_EQ(Value(5ULL), Value(std::uint64_t{5}));
    EXPECT_NE(Value(5), Value(std::int64_t{5}));  // widths are kinds of their own
}

TEST(ValueTextTest, InvariantFormsByKind) {
    struct Case {
        Value Input;
        const char* Text;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through
    // one. The 8-bit integers print as numbers, while a char prints as its letter. 0.1f is written
    // with the precision of a float, without the extra digits it would show as a double.
    const Case cases[] = {
        {Value(), "null"},
        {true, "True"},
        {std::int64_t{9007199254740993}, "9007199254740993"},
        {std::uint8_t{200}, "200"},
        {std::int8_t{-5}, "-5"},
        {0.5, "0.5"},
        {0.1f, "0.1"},
        {1e20, "1E+20"},
        {0.00001, "1E-05"},
        {123.25, "123.25"},
        {*Decimal::Parse("0.5"), "0.5"},
        {AdType::Banner, "Banner"},
        {"text", "text"},
        {'c', "c"},
        {Value(NullableString()), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatInvariant(c.Input, "null"), c.Text) << c.Text;
}

}  // namespace
}  // namespace Orvina::Integrator
