/*
 * Tests the path of a text from table JSON to the label that shows it. Parsing is strict and
 * throws an error with file and path, while loading turns such an error into a warning and uses
 * table 0. The label tests skip the files and fill the global GameData::ContentList directly, so
 * each sets the whole list before using it.
 */
#include "game/src/localisation/ContentTable.h"

#include <gtest/gtest.h>

#include "engine/core/DataFileError.h"
#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"
#include "game/src/localisation/TextContent.h"
#include "platform/Log.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

using Table = std::unordered_map<std::string, std::string>;

// Table 3 is requested with table 0 present. The cases cover an absent asset, cut-off JSON, an
// entry without Content and a good table.
TEST(ContentTable, AMissingOrBrokenTableFallsBackToTableZeroWithAWarning) {
    const struct {
        const char* Text;  // of Content_3; null: no such asset
        const char* Expected;
    } cases[] = {
        {nullptr, "zero"},
        {"{\"Items\": [", "zero"},
        {"{\"Items\": [{\"Key\": \"k\"}]}", "zero"},
        {"{\"Items\": [{\"Key\": \"k\", \"Content\": \"three\"}]}", "three"},
    };
    for (const auto& c : cases) {
        Engine::AssetStore assets;
        assets.AddText("Content_0", R"({"Items": [{"Key": "k", "Content": "zero"}]})");
        if (c.Text)
            assets.AddText("Content_3", c.Text);
        // The stale entry shows that loading replaces the table: the comparison below fails if
        // "old" survives.
        Table table{{"old", "left over"}};
        Platform::LogCapture log;
        LoadContent(assets, 3, table);
        EXPECT_EQ(table, (Table{{"k", c.Expected}})) << (c.Text ? c.Text : "missing");
        // A warning is due exactly when table 0 stood in. The first letter tells the cases apart:
        // "three" starts with t and expects no warning, "zero" does not and expects one.
        EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).empty(), c.Text && c.Expected[0] == 't');
    }
}

// A repeat is logged but does not throw: "a" stays "1" and the later "3" is dropped.
TEST(ContentTable, ARepeatedKeyKeepsItsFirstText) {
    Table table;
    Platform::LogCapture log;
    ParseContent(R"({"Items": [{"Key": "a", "Content": "1"}, {"Key": "b", "Content": "2"},
                               {"Key": "a", "Content": "3"}]})",
                 "Content_5", table);
    EXPECT_EQ(table, (Table{{"a", "1"}, {"b", "2"}}));
    EXPECT_TRUE(log.Contains("Content_5 repeats the key \"a\""));
}

// The path is a JSON pointer with indices from zero, so a second entry lacking its key gives
// /Items/1/Key. Malformed text has no position in the tree and gives an empty path.
TEST(ContentTable, ErrorsNameTheTableAndThePath) {
    const struct {
        const char* Text;
        const char* Path;
        const char* Message;
    } cases[] = {
        {"{\"Items\": [", "", "malformed JSON"},
        {"{}", "/Items", "expected a list"},
        {"{\"Items\": [7]}", "/Items/0", "expected an object"},
        {"{\"Items\": [{\"Key\": \"a\", \"Content\": \"1\"}, {\"Content\": \"2\"}]}",
         "/Items/1/Key", "missing"},
        {"{\"Items\": [{\"Key\": \"a\", \"Content\": 3}]}", "/Items/0/Content",
         "expected a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Table table;
        try {
            ParseContent(c.Text, "text/Content_5.json", table);
            // Reached only if nothing was thrown; without it a parser that accepts bad input would
            // pass.
            ADD_FAILURE() << "read";
        } catch (const Engine::DataFileError& error) {
            EXPECT_EQ(error.File(), "text/Content_5.json");
            EXPECT_EQ(error.JsonPath(), c.Path);
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST(ContentTable, ALabelShowsItsKeyOnceWhenItStarts) {
    Testing::TestWorld world;
    GameData::ContentList = {{"ui_go", "Go!"}};
    Engine::GameObject& early = world.World.CreateObject("Early");
    auto& earlyLabel = early.AddComponent<Engine::TextLabel>();
    early.AddComponent<TextContent>().ContentKey = "ui_go";
    Engine::GameObject& missing = world.World.CreateObject("Missing");
    auto& missingLabel = missing.AddComponent<Engine::TextLabel>();
    missing.AddComponent<TextContent>().ContentKey = "wd18";
    // The first frame starts the components, and each TextContent then writes its text into the
    // label beside it. The list must be filled by now; "wd18" is not in it, so that label gets
    // "...".
    world.Frame();
    EXPECT_EQ(earlyLabel.Text(), "Go!");
    EXPECT_EQ(missingLabel.Text(), "...");
    // Changing the list after the start leaves the label alone, so a new text needs a newly
    // started label.
    GameData::ContentList["ui_go"] = "Los!";
    world.Frame();
    EXPECT_EQ(earlyLabel.Text(), "Go!");  // not refreshed later
}

TEST(ContentTable, AHintNamesButtonsByTheirOwnLabels) {
    Testing::TestWorld world;
    GameData::ContentList = {{"tt11", "Tap it, press {0}, then {1}; {0} again."},
                             {"ui_route", "Plan route"},
                             {"ui_go", "Go!"}};
    // Argument n replaces each {n}, so both {0} marks become "Plan route".
    EXPECT_EQ(TextContent::Compose("tt11", {"ui_route", "ui_go"}),
              "Tap it, press Plan route, then Go!; Plan route again.");
    // A mark without an argument stays as written.
    EXPECT_EQ(TextContent::Compose("tt11", {"ui_route"}),
              "Tap it, press Plan route, then {1}; Plan route again.");
    // An argument key that the table lacks is filled with "...", like a missing label text.
    EXPECT_EQ(TextContent::Compose("tt11", {"wd18", "ui_go"}),
              "Tap it, press ..., then Go!; ... again.");
}

}  // namespace
}  // namespace Gravlen
