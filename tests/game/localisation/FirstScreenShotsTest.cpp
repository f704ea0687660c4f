/*
 * Runs the whole application headless through the age panel in several languages and inspects what
 * the next screen shows. Each round writes a tap script, runs the host on it, and reads back the
 * JSON dump of the object tree. The texts of active labels are then compared with the language's
 * own table and checked against the font chain. The picture is only required to be non-empty; its
 * pixels are not compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/render/FontChain.h"
#include "game/src/GameComponents.h"
#include "game/src/localisation/ContentTable.h"
#include "platform/Files.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// Every text shown by an active label in the dumped tree.
void ShownTexts(const nlohmann::json& object, std::vector<std::string>& texts) {
    // An inactive object hides its whole subtree, so the walk stops here. A missing flag counts as
    // inactive.
    if (!object.value("activeInHierarchy", false))
        return;
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        // A label without an "enabled" entry counts as enabled, so only an explicit false hides
        // it.
        if (component.value("type", "") == "TextLabel" && component.value("enabled", true))
            texts.push_back(component.value("Text", ""));
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        ShownTexts(child, texts);
}

// Reads the table file directly, independent of the language the game chose, so the test can
// notice a wrong choice. An unknown key makes at throw.
std::string TableText(int table, const std::string& key) {
    std::unordered_map<std::string, std::string> texts;
    ParseContent(Platform::Files::ReadAllText(fs::path(GRAVLEN_ASSETS_DIR) / "text" /
                                              (ContentName(table) + ".json")),
                 ContentName(table), texts);
    return texts.at(key);
}

// The first screen after the age is accepted, in four scripts; the pictures stay in the
// build folder for a look.
TEST(FirstScreenShots, TextsOfEachScriptRenderWithNoMissingGlyph) {
    // Table must be the number of the table the game picks for Language, or the offer text below
    // is not found.
    const struct {
        const char* Language;
        int Table;
    } cases[] = {{"English", 0}, {"Japanese", 12}, {"Thai", 15}, {"Hindi", 17}};
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "first-screen-shots";
    fs::create_directories(folder);
    Engine::FontChain fonts =
        Engine::FontChain::FromListFile((fs::path(GRAVLEN_ASSETS_DIR) / "fonts.json").string());
    for (const auto& c : cases) {
        const std::string name = c.Language;
        // The taps enter 2 and then 5, which gives the "25" looked for below. The stream is a
        // temporary that closes at the end of this statement, so the script is complete on disk
        // before the host reads it. Each round overwrites run.txt, while the picture and dump
        // carry the language's name.
        std::ofstream(folder / "run.txt") << "wait 0.2\n"
                                             "tap Canvas/AgePanel/Keypad/Key2\n"
                                             "tap Canvas/AgePanel/Keypad/Key5\n"
                                             "tap Canvas/AgePanel/Keypad/Accept\n"
                                             "wait 0.3\n"
                                             "screenshot "
                                          << name << ".png\ndump " << name << ".json\n";
        // The language and the fresh state must be in place before the host is built, and they
        // outlive it because locals are destroyed in reverse order.
        Testing::LanguageOverride language(name);
        Testing::FreshGameState state;
        Engine::AppHost host(
            Engine::ParseCommandLine(std::vector<std::string>{
                "--headless", "--script", (folder / "run.txt").string(), "--out", folder.string()}),
            GRAVLEN_ASSETS_DIR);
        // A nonzero exit code ends the test here, before any output is read.
        ASSERT_EQ(host.Run(RegisterGameComponents), 0) << name;
        ASSERT_GT(fs::file_size(folder / (name + ".png")), 0u) << name;

        const auto dump =
            nlohmann::json::parse(Platform::Files::ReadAllText(folder / (name + ".json")));
        std::vector<std::string> texts;
        for (const auto& scene : dump.at("scenes"))
            for (const auto& object : scene.at("objects"))
                ShownTexts(object, texts);
        const std::string offer = TableText(c.Table, "ui_tutorial_offer");
        // Finding the offer in the right language proves that the taps left the age panel and that
        // the table was chosen correctly.
        EXPECT_NE(std::find(texts.begin(), texts.end(), offer), texts.end()) << name;
        EXPECT_NE(std::find(texts.begin(), texts.end(), "25"), texts.end()) << name;
        for (const std::string& text : texts) {
            // "..." is what a label shows for a key its table lacks.
            EXPECT_NE(text, "...") << name;
            // Checks the characters against the fonts, since a missing glyph would not fail the
            // run itself.
            EXPECT_TRUE(fonts.MissingGlyphs(text).empty()) << name << ": " << text;
        }
    }
}

}  // namespace
}  // namespace Gravlen
