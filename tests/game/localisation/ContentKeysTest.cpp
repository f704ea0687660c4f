/*
 * Gathers the text keys the game can ask for and checks that the language tables hold them. The
 * keys come from the code (its key lists plus a scan of the sources), from the scene and template
 * JSON, and from the truck catalogue. The test merges them into one set, so a key used in several
 * places is looked up once per table. Keys that a table holds beyond these are not reported here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/src/localisation/ContentTable.h"
#include "game/src/localisation/LanguageTable.h"
#include "game/src/localisation/TextKeys.h"
#include "platform/Files.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

const fs::path Assets = GRAVLEN_ASSETS_DIR;

// The keys every table needs from the game's code: the fixed texts, and every key of the
// numbered families (node names and task comments, story pages, boat tips).
std::set<std::string> CodeKeys() {
    std::set<std::string> keys(std::begin(TextKeys::Fixed), std::end(TextKeys::Fixed));
    for (int i = 0; i < TextKeys::NodeCount; ++i) {
        keys.insert(TextKeys::NodeName(i));
        keys.insert(TextKeys::NodeComment(i));
    }
    for (int i = 0; i < TextKeys::StoryPageCount; ++i)
        keys.insert(TextKeys::StoryPage(i));
    for (int i = 0; i < TextKeys::TipCount; ++i)
        keys.insert(TextKeys::Tip(i));
    // And any key the code names outright.
    const std::regex literal(R"re(GetContent\(\s*"([^"]+)"\s*\))re");
    // The sources are found beside the assets folder: with Assets at x/assets the walk covers
    // x/game. Files other than .cpp and .h are skipped.
    for (const auto& entry : fs::recursive_directory_iterator(Assets.parent_path() / "game")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string text = Platform::Files::ReadAllText(entry.path());
        // Capture 1 is the part between the quotes, so GetContent("ui_go") adds ui_go. A key
        // passed as a variable does not match, so the numbered families need their loops above.
        // The iterators point into text, which must therefore stay a named local for the whole
        // loop.
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            keys.insert((*it)[1].str());
    }
    return keys;
}

// Walks the JSON depth first and adds to keys at any nesting level. A plain value under another
// name ends the recursion and adds nothing.
void CollectContentKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            // A ContentKey that is not a string falls through to the last branch. Entries of
            // ArgumentKeys must be strings, because get throws on another type.
            if (name == "ContentKey" && value.is_string())
                keys.insert(value.get<std::string>());
            else if (name == "ArgumentKeys" && value.is_array())
                for (const auto& key : value)
                    keys.insert(key.get<std::string>());
            else
                CollectContentKeys(value, keys);
        }
    } else if (node.is_array()) {
        for (const auto& item : node)
            CollectContentKeys(item, keys);
    }
}

// The keys of every text label in a scene or template file.
std::set<std::string> SceneKeys() {
    std::set<std::string> keys;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(Assets / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                CollectContentKeys(
                    nlohmann::json::parse(Platform::Files::ReadAllText(entry.path())), keys);
        }
    }
    return keys;
}

// The chassis and tyre names of the truck catalogue.
std::set<std::string> CatalogueKeys() {
    std::set<std::string> keys;
    const auto catalogue =
        nlohmann::json::parse(Platform::Files::ReadAllText(Assets / "data" / "trucks.json"));
    // A missing list makes at throw, so a renamed field stops the test instead of quietly
    // shrinking the set.
    for (const auto& truck : catalogue.at("Trucks"))
        for (const char* list : {"ChassisName", "TireName"})
            for (const auto& key : truck.at(list))
                keys.insert(key.get<std::string>());
    return keys;
}

TEST(ContentKeys, EveryKeyInUseIsInEveryTable) {
    std::set<std::string> keys = CodeKeys();
    const std::set<std::string> catalogue = CatalogueKeys();
    // With no names collected, the table checks below would pass while testing too little.
    ASSERT_TRUE(catalogue.count("ui_frame0")) << "the catalogue's names were not found";
    keys.insert(catalogue.begin(), catalogue.end());
    const std::set<std::string> scene = SceneKeys();
    ASSERT_TRUE(scene.count("ui_tutorial_offer")) << "the first screen's labels were not found";
    keys.insert(scene.begin(), scene.end());
    for (int table = 0; table < ContentTableCount; ++table) {
        const fs::path file = Assets / "text" / (ContentName(table) + ".json");
        ASSERT_TRUE(fs::exists(file)) << file;
        // A new map per table, so a key found in one table cannot hide its absence from the next.
        std::unordered_map<std::string, std::string> texts;
        // ParseContent throws on a broken table, where LoadContent would fall back to table 0 and
        // hide the problem.
        ParseContent(Platform::Files::ReadAllText(file), ContentName(table), texts);
        for (const std::string& key : keys)
            EXPECT_TRUE(texts.count(key)) << ContentName(table) << " lacks \"" << key << "\"";
    }
}

}  // namespace
}  // namespace Gravlen
