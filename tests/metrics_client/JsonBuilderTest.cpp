/*
 * Pins the exact text that JsonBuilder and InvariantNumber produce. Fixed cases cover commas,
 * escapes, values held in std::any, refused types and number formats. A seeded random test then
 * writes nlohmann trees through the builder and expects that library's compact output. The builder
 * tracks commas itself, so callers only issue begin, end, key and value calls in document order.
 */
#include "metrics_client/JsonBuilder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "metrics_client/InvariantNumber.h"

namespace KelvaneSdk {
namespace {

TEST(JsonBuilder, PlacesCommasBetweenKeysAndValues) {
    JsonBuilder b;
    b.BeginObject();
    b.WriteKey("a");
    b.WriteValue(1);
    b.WriteKey("b");
    b.WriteValue(true);
    b.WriteKey("o");
    b.BeginObject();
    b.WriteKey("x");
    b.WriteNull();
    b.EndObject();
    b.WriteKey("e");
    b.BeginArray();
    b.EndArray();
    b.EndObject();
    EXPECT_EQ(b.ToString(), R"({"a":1,"b":true,"o":{"x":null},"e":[]})");

    // Outside any container, values are still separated by commas. BeginValue writes just the
    // comma due before the next value, hence the one left at the end.
    JsonBuilder loose;
    loose.WriteValue(1);
    loose.WriteValue(2);
    loose.BeginValue();
    EXPECT_EQ(loose.ToString(), "1,2,");
}

TEST(JsonBuilder, EscapesStrings) {
    JsonBuilder b;
    // The space after \x01 matters: without it the d would be read as another hex digit of the
    // escape.
    b.WriteValue(std::string("q\"b\\t\tc\x01 d\x1F/\xC3\xA9\x7F\b\f\n\r"));
    EXPECT_EQ(b.ToString(), "\"q\\\"b\\\\t\\tc\\u0001 d\\u001f/\xC3\xA9\x7F\\b\\f\\n\\r\"");

    JsonBuilder empty;
    // Writes only the content; the surrounding quotes come from WriteValue.
    empty.WriteEscapedString("");
    EXPECT_EQ(empty.ToString(), "");
}

TEST(JsonBuilder, WritesDynamicValues) {
    JsonBuilder b;
    b.BeginArray();
    b.WriteValue(std::optional<std::string>());
    b.WriteValue(
        std::map<std::string, std::optional<std::string>>{{"x", "1"}, {"y", std::nullopt}});
    b.WriteValue(std::any(DynamicArray{std::any(1), std::any(), std::any(std::string("z"))}));
    // The entry whose key is the number 5 is dropped, as only string keys can be written; {"k":2}
    // is what remains.
    b.WriteValue(std::any(
        DynamicGenericMap{{std::any(5), std::any(1)}, {std::any(std::string("k")), std::any(2)}}));
    b.WriteValue(std::any(std::map<std::string, int>{}));
    // Too large for 32 bits, so it shows that the value is not narrowed on the way.
    b.WriteValue(std::any(std::int64_t{-9000000000}));
    b.WriteValue(std::any(0.1));
    b.EndArray();
    EXPECT_EQ(b.ToString(), R"([null,{"x":"1","y":null},[1,null,"z"],{"k":2},{},-9000000000,0.1])");
}

enum class Colour { Red };

// A std::any of an unsupported type throws before anything is written for it. The output therefore
// stops right after the key's colon, with no null put in its place.
TEST(JsonBuilder, RefusesUnsupportedKindsKeepingWhatCameBefore) {
    struct Case {
        std::any Value;
        std::string TypeName;
    };
    const Case cases[] = {
        {std::any(std::int16_t{1}), "short"},
        {std::any(Colour::Red), "KelvaneSdk::(anonymous namespace)::Colour"},
        {std::any(1u), "unsigned int"},
    };
    for (const auto& c : cases) {
        JsonBuilder b;
        b.BeginObject();
        b.WriteKey("k");
        try {
            b.WriteValue(c.Value);
            ADD_FAILURE() << "no error for " << c.TypeName;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "Unsupported object type: " + c.TypeName);
        }
        EXPECT_EQ(b.ToString(), "{\"k\":");
    }
}

struct NumberCase {
    float Value;
    const char* Text;
};

// Floats are rounded to at most seven digits and trailing zeros are dropped, so 12345678 becomes
// 1.234568E+07. Exponents begin at 1E+07 and below 0.0001, and negative zero loses its sign.
TEST(InvariantNumber, FloatTextHasSevenSignificantDigits) {
    const NumberCase cases[] = {
        {0.25f, "0.25"},
        {15.0f, "15"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.002f, "0.002"},
        {3.4e38f, "3.4E+38"},
        {1.0f / 3.0f, "0.3333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvariantNumber::FormatFloat(c.Value), c.Text) << c.Text;
    EXPECT_EQ(InvariantNumber::FormatDouble(0.1), "0.1");
    // Doubles stay plain for longer: the fifteen digits of 123456789012345 are written out, while
    // 1e15 switches to an exponent.
    EXPECT_EQ(InvariantNumber::FormatDouble(1e15), "1E+15");
    EXPECT_EQ(InvariantNumber::FormatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(InvariantNumber::FormatInteger(-42), "-42");
}

// JSON has no form for NaN or infinity. The null still counts as a value, so the comma after it is
// kept.
TEST(JsonBuilder, NonFiniteFloatsBecomeNull) {
    JsonBuilder b;
    b.BeginArray();
    b.WriteValue(std::numeric_limits<float>::quiet_NaN());
    b.WriteValue(-std::numeric_limits<double>::infinity());
    b.EndArray();
    EXPECT_EQ(b.ToString(), "[null,null]");
}

// Writes an nlohmann tree through the builder's own operations.
void WriteTree(JsonBuilder& b, const nlohmann::ordered_json& value) {
    // Recurses in the tree's own order. ordered_json keeps members as they were inserted, so
    // dump() lists them in the same order as this walk.
    if (value.is_object()) {
        b.BeginObject();
        for (const auto& [key, element] : value.items()) {
            b.WriteKey(key);
            WriteTree(b, element);
        }
        b.EndObject();
    } else if (value.is_array()) {
        b.BeginArray();
        for (const auto& element : value)
            WriteTree(b, element);
        b.EndArray();
    } else if (value.is_string()) {
        b.WriteValue(value.get<std::string>());
    } else if (value.is_boolean()) {
        b.WriteValue(value.get<bool>());
    } else if (value.is_number_integer()) {
        b.WriteValue(value.get<std::int64_t>());
    } else {
        // Takes whatever is left, which would include floating-point numbers; the trees passed in
        // must not hold any.
        b.WriteNull();
    }
}

TEST(JsonBuilder, MatchesNlohmannCompactOutput) {
    // A fixed seed, so a failing tree comes back on the next run.
    std::mt19937 random(99);
    static const char* const pieces[] = {
        "a", "\"", "\\", "/", "\n", "\t", "\x01", "\x1F", "\x7F", "\xC3\xA9", "\xF0\x9F\x98\x80",
        " ", "\b", "\f", "\r"};
    auto text = [&] {
        std::string s;
        for (int i = random() % 6; i > 0; --i)
            s += pieces[random() % std::size(pieces)];
        return s;
    };
    // A std::function, because the lambda has to call itself by name.
    std::function<nlohmann::ordered_json(int)> make = [&](int depth) -> nlohmann::ordered_json {
        // Cases 4 and up are containers and can be chosen only down to depth 3. Values at depth 4
        // draw from the first four cases, which ends the recursion.
        switch (random() % (depth > 3 ? 4 : 6)) {
            case 0:
                return nullptr;
            case 1:
                return random() % 2 == 0;
            case 2:
                // Shifts the unsigned 32-bit draw to the range -2^31 to 2^31 - 1, so negative
                // numbers occur too.
                return static_cast<std::int64_t>(random()) - (1LL << 31);
            case 3:
                return text();
            case 4: {
                auto array = nlohmann::ordered_json::array();
                for (int i = random() % 4; i > 0; --i)
                    array.push_back(make(depth + 1));
                return array;
            }
            default: {
                auto object = nlohmann::ordered_json::object();
                // Equal keys overwrite each other, so an object may end up with fewer members than
                // were drawn.
                for (int i = random() % 5; i > 0; --i)
                    object[text()] = make(depth + 1);
                return object;
            }
        }
    };
    for (int n = 0; n < 300; ++n) {
        const nlohmann::ordered_json tree = make(0);
        JsonBuilder b;
        WriteTree(b, tree);
        EXPECT_EQ(b.ToString(), tree.dump());
    }
}

}  // namespace
}  // namespace KelvaneSdk
