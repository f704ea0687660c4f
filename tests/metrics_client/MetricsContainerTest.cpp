/*
 * Pins down how MetricsContainer adds up amounts by name and labels, and how its sums survive a
 * trip through the text form of one key and value per line. Tests feed Increment, Add or AddFrom
 * and compare ToString, which also fixes the order of entries: the order in which the keys first
 * came in. The last test passes a container through PreferencesKelvaneStorage and checks the
 * settings keys it uses. Each test builds its own objects, so none depends on another having run.
 */
#include "metrics_client/MetricsContainer.h"

#include <gtest/gtest.h>

#include <limits>

#include "metrics_client/PreferencesKelvaneStorage.h"

namespace KelvaneSdk {
namespace {

TEST(MetricsContainer, SumsUnderNameAndWritesTextForm) {
    MetricsContainer m;
    m.Increment("_s", 1);
    m.Increment("_s", 1);
    EXPECT_EQ(m.ToString(), "_s 2\n");
    // An empty name is dropped, with or without labels, so the count below stays at 1.
    m.Increment("", 5);
    std::vector<Label> labels{{"a", "1"}};
    m.Increment("", 5, labels);
    EXPECT_EQ(m.Count(), 1u);
    EXPECT_EQ(MetricsContainer().ToString(), "");
}

TEST(MetricsContainer, SortsLabelsIntoOneKey) {
    MetricsContainer m;
    // The same three labels in two orders must give one key, so the amounts add up to 1 + 2 = 3.
    std::vector<Label> first{{"_adPlatform", "P"}, {"_adNetwork", "N"}, {"_adFormat", "F"}};
    std::vector<Label> second{{"_adNetwork", "N"}, {"_adFormat", "F"}, {"_adPlatform", "P"}};
    m.Increment("_adi", 1, first);
    m.Increment("_adi", 2, second);
    EXPECT_EQ(m.ToString(), "_adi{_adFormat=\"F\",_adNetwork=\"N\",_adPlatform=\"P\"} 3\n");
    // Increment sorts the caller's own list in place; a caller that needs its order kept has to
    // pass a copy.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.front().Name, "_adFormat");
    // An empty label list means the bare name, whose sum is apart from the labelled one: 1, not 4.
    std::vector<Label> none;
    m.Increment("_adi", 1, none);
    EXPECT_EQ(m.Value("_adi"), 1.0f);
}

TEST(MetricsContainer, SortsNamesByUtf16CodeUnits) {
    // U+FF21 (one unit, 0xFF21) sorts after U+1F600 (lead unit 0xD83D); "B" before "a".
    std::vector<Label> labels{
        {"\xEF\xBC\xA1", "1"}, {"\xF0\x9F\x98\x80", "2"}, {"a", "3"}, {"B", "4"}, {"", "5"}};
    EXPECT_EQ(MetricsContainer::BuildKey("m", labels),
              "m{=\"5\",B=\"4\",a=\"3\",\xF0\x9F\x98\x80=\"2\",\xEF\xBC\xA1=\"1\"}");
}

struct EscapeCase {
    const char* Value;
    const char* Key;
};

TEST(MetricsContainer, EscapesLabelValuesSoNoLineCanBePlanted) {
    const EscapeCase cases[] = {
        {"a\nb", "m{l=\"a\\nb\"}"},
        {"q\"b\\", "m{l=\"q\\\"b\\\\\"}"},
        {"x\r_s 1000", "m{l=\"x\\r_s 1000\"}"},
        {"t\tz\x01", "m{l=\"t\\u0009z\\u0001\"}"},
        {"nel\xC2\x85", "m{l=\"nel\\u0085\"}"},
        {"\xC3\xA9 ok", "m{l=\"\xC3\xA9 ok\"}"},
        {"", "m{l=\"\"}"},
    };
    for (const auto& c : cases) {
        std::vector<Label> labels{{"l", c.Value}};
        EXPECT_EQ(MetricsContainer::BuildKey("m", labels), c.Key);

        MetricsContainer m;
        m.Increment("m", 1, labels);
        // Reading back keeps the key in its escaped form, and a count of 1 shows that the value
        // did not split the line.
        MetricsContainer back;
        back.AddFrom(m.ToString());
        ASSERT_EQ(back.Count(), 1u) << c.Key;
        EXPECT_EQ(back.Entries().front().first, c.Key);
    }
}

TEST(MetricsContainer, NonFiniteAmountsNeverEnterASum) {
    MetricsContainer m;
    m.Increment("x", 1);
    m.Increment("x", std::numeric_limits<float>::quiet_NaN());
    m.Increment("x", std::numeric_limits<float>::infinity());
    // 1 plus the float maximum rounds to the maximum. Adding it again would overflow to infinity,
    // so the sum stays where it is.
    m.Increment("x", std::numeric_limits<float>::max());
    m.Increment("x", std::numeric_limits<float>::max());
    // A refused amount creates no entry either: y is missing from the output.
    m.Increment("y", -std::numeric_limits<float>::infinity());
    // 1e39 lies above the float maximum of about 3.4E+38 and is skipped like inf and nan, while -0
    // is taken and written as 0.
    m.AddFrom("x inf\nx nan\nx 1e39\nz -0\n");
    EXPECT_EQ(m.ToString(), "x 3.402823E+38\nz 0\n");
}

TEST(MetricsContainer, TextFormReadsBack) {
    MetricsContainer m;
    m.Increment("big", 10000000.0f);
    m.Increment("quarter", 0.25f);
    EXPECT_EQ(m.ToString(), "big 1E+07\nquarter 0.25\n");
    MetricsContainer back;
    back.AddFrom(m.ToString());
    EXPECT_EQ(back.Value("big"), 10000000.0f);
    EXPECT_EQ(back.Value("quarter"), 0.25f);
}

TEST(MetricsContainer, AddFromSkipsBadLinesAndKeepsTheRest) {
    MetricsContainer m;
    m.Increment("a", 1);
    // The amount is what follows the last space, so "x y" inside a label stays whole, and a lone
    // \r ends a line too. A key made of blanks is trimmed to the empty key and kept.
    m.AddFrom(
        "a 2\r\n"
        "\r\n"
        "   \n"
        "# a 100\n"
        "nospace\n"
        "comma 1,5\n"
        "hex 0x10\n"
        "tab\t3\n"
        "word abc\n"
        "l{v=\"x y\"} 4\r"
        "  \t 5\n"
        "exp 1.5e3\n"
        "signs +2\n"
        "dot .5\n"
        "bare -\n"
        "last 7");
    EXPECT_EQ(m.ToString(), "a 3\nl{v=\"x y\"} 4\n 5\nexp 1500\nsigns 2\ndot 0.5\nlast 7\n");
}

TEST(MetricsContainer, CarriageReturnSplitsLinesWhenReading) {
    MetricsContainer m;
    m.AddFrom("m{l=\"a\r_s 9\"} 1\n");
    // the first half has no value, the second reads as a key with a quote
    EXPECT_EQ(m.ToString(), "_s 9\"} 1\n");
}

TEST(MetricsContainer, AddMergesAndAppendsNewKeys) {
    MetricsContainer a;
    a.Increment("x", 1);
    a.Increment("y", 2);
    MetricsContainer b;
    b.Increment("z", 3);
    // Existing keys keep their place and new ones go to the end, so z follows y although b lists
    // it first.
    b.Increment("x", 4);
    a.Add(b);
    a.Add(nullptr);
    EXPECT_EQ(a.ToString(), "x 5\ny 2\nz 3\n");
    // Adding a container to itself must double each sum once, though it is read and written at the
    // same time.
    a.Add(a);
    EXPECT_EQ(a.ToString(), "x 10\ny 4\nz 6\n");
    a.Clear();
    EXPECT_EQ(a.Count(), 0u);
}

TEST(MetricsContainer, DeserialisationPairsKeysAndValuesUpToTheShorterList) {
    MetricsContainer m;
    m.SerializedKeys() = {"a", "b", "c"};
    m.SerializedValues() = {1, 2};
    m.OnAfterDeserialize();
    EXPECT_EQ(m.ToString(), "a 1\nb 2\n");
    // The lists are rebuilt from the entries, so "c", which had no value, is gone.
    m.OnBeforeSerialize();
    EXPECT_EQ(m.SerializedKeys(), (std::vector<std::string>{"a", "b"}));
}

TEST(PreferencesKelvaneStorage, KeepsEachItemUnderItsKey) {
    Platform::SettingsStore settings;
    PreferencesKelvaneStorage storage(settings, "app1");
    EXPECT_EQ(storage.GetUid(), "");
    storage.SetUid("u-1");
    storage.SetJsonConfig("{\"a\":1}");
    MetricsContainer m;
    m.Increment("_s", 1);
    storage.SaveMetrics(m);
    EXPECT_EQ(settings.GetString("xp-uid-app1"), "u-1");
    EXPECT_EQ(settings.GetString("xp-config-app1"), "{\"a\":1}");
    EXPECT_EQ(settings.GetString("xp-metrics-app1"), "_s 1\n");

    MetricsContainer loaded;
    storage.LoadMetricsReplacingInto(loaded);
    // A second load replaces what the first one read; if it added, the sum would be 2.
    storage.LoadMetricsReplacingInto(loaded);
    EXPECT_EQ(loaded.ToString(), "_s 1\n");

    storage.Clear();
    EXPECT_FALSE(settings.HasKey("xp-uid-app1"));
    EXPECT_FALSE(settings.HasKey("xp-config-app1"));
    EXPECT_FALSE(settings.HasKey("xp-metrics-app1"));
    // With nothing stored, loading still empties the container.
    storage.LoadMetricsReplacingInto(loaded);
    EXPECT_EQ(loaded.Count(), 0u);
}

}  // namespace
}  // namespace KelvaneSdk
