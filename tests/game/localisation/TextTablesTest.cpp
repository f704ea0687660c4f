/*
 * Checks the raw table files with a plain JSON parser, without the game's own reader, so a mistake
 * in that reader cannot hide one in the data. Loading reports the faults of a table's form as test
 * failures and returns whatever could be read. The tests then compare the key sets with table 0
 * and look at the edges of certain texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Gravlen {
namespace {

using Json = nlohmann::json;

// Tables are numbered from 0, so the files run from Content_0.json to Content_17.json. This count
// is separate from the game's own and must be changed along with it.
constexpr int TableCount = 18;

std::filesystem::path TablePath(int table) {
    return std::filesystem::path(GRAVLEN_ASSETS_DIR) / "text" /
           ("Content_" + std::to_string(table) + ".json");
}

// Binary mode keeps the bytes as they are on disk, which the byte-order mark check needs. A file
// that cannot be opened gives an empty string, which LoadTable reports.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TextTable {
    // Keys in file order, repeats included, while Texts holds the first text of each key.
    std::vector<std::string> Keys;
    std::map<std::string, std::string> Texts;
};

// Loads one table, recording every problem with its shape as a test failure.
TextTable LoadTable(int table) {
    TextTable result;
    const std::string bytes = ReadBytes(TablePath(table));
    EXPECT_FALSE(bytes.empty()) << TablePath(table);
    // The parser would skip a byte-order mark, but the runtime's text assets must not carry one.
    EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark in table " << table;
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // reported with its table number.
    const Json root = Json::parse(bytes, nullptr, false);
    if (root.is_discarded()) {
        ADD_FAILURE() << "table " << table << " is not valid JSON";
        return result;
    }
    if (!root.is_object() || !root.contains("Items") || !root["Items"].is_array()) {
        ADD_FAILURE() << "table " << table << " has no Items array";
        return result;
    }
    for (const Json& item : root["Items"]) {
        if (!item.is_object() || !item.contains("Key") || !item["Key"].is_string() ||
            !item.contains("Content") || !item["Content"].is_string()) {
            ADD_FAILURE() << "table " << table
                          << " has an entry without string Key and Content: " << item.dump();
            // A bad entry is skipped after being reported, so one run shows the other problems of
            // the table too.
            continue;
        }
        const std::string key = item["Key"].get<std::string>();
        const std::string content = item["Content"].get<std::string>();
        EXPECT_FALSE(key.empty()) << "table " << table;
        EXPECT_FALSE(content.empty()) << "table " << table << " key " << key;
        // emplace leaves an existing entry alone and returns false, which is how a repeated key is
        // noticed.
        EXPECT_TRUE(result.Texts.emplace(key, content).second)
            << "table " << table << " repeats key " << key;
        result.Keys.push_back(key);
    }
    EXPECT_FALSE(result.Keys.empty()) << "table " << table << " holds no texts";
    return result;
}

// Drops order and repeats, so the comparison is only about which keys exist.
std::set<std::string> KeySet(const TextTable& table) {
    return {table.Keys.begin(), table.Keys.end()};
}

TEST(TextTablesTest, EveryTableParsesAndHoldsExactlyTheEnglishKeys) {
    const TextTable english = LoadTable(0);
    // Without a reference, every other table would be blamed for extra keys.
    ASSERT_FALSE(english.Keys.empty());
    const std::set<std::string> expected = KeySet(english);
    for (int table = 1; table < TableCount; ++table) {
        const TextTable other = LoadTable(table);
        if (other.Keys.empty()) {
            continue;  // an unreadable or empty table is reported while loading
        }
        const std::set<std::string> keys = KeySet(other);
        // Both directions are needed: the first loop finds keys missing from the table, the second
        // those that table 0 does not have.
        for (const std::string& key : expected) {
            EXPECT_TRUE(keys.count(key)) << "table " << table << " lacks " << key;
        }
        for (const std::string& key : keys) {
            EXPECT_TRUE(expected.count(key)) << "table " << table << " has extra key " << key;
        }
    }
}

// These texts are joined to an amount that already carries its own spaces, so surrounding
// white space of their own would show as a double space.
TEST(TextTablesTest, TextsJoinedToAnAmountCarryNoSurroundingSpace) {
    for (int table = 0; table < TableCount; ++table) {
        const TextTable texts = LoadTable(table);
        for (const char* key : {"wd16", "wd36", "wd39", "wd40"}) {
            const auto found = texts.Texts.find(key);
            if (found == texts.Texts.end()) {
                continue;  // reported by the key-set test
            }
            const std::string& text = found->second;
            // front and back are undefined on an empty string, so it must be skipped before the
            // checks below.
            if (text.empty()) {
                continue;  // reported while loading
            }
            EXPECT_NE(text.front(), ' ') << "table " << table << " key " << key;
            EXPECT_NE(text.back(), ' ') << "table " << table << " key " << key;
        }
    }
}

}  // namespace
}  // namespace Gravlen
