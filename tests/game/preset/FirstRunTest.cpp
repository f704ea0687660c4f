#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/render/SdlHandles.h"
#include "game/src/GameComponents.h"
#include "game/src/state/GameData.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

using ::Testing::PixelAt;

// A fresh folder under the build tree holding the run's script; the run's pictures and dumps
// go there too.
std::filesystem::path ScriptFolder(const std::string& name, const std::string& script) {
    const auto folder = std::filesystem::path(GRAVLEN_BINARY_DIR) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "run.txt") << script;
    return folder;
}

// The game from its first screen, headless, playing the folder's script.
std::unique_ptr<Engine::AppHost> Play(const std::filesystem::path& folder) {
    auto host = std::make_unique<Engine::AppHost>(
        Engine::ParseCommandLine(std::vector<std::string>{
            "--headless", "--script", (folder / "run.txt").string(), "--out", folder.string()}),
        GRAVLEN_ASSETS_DIR);
    host->Setup(RegisterGameComponents);
    return host;
}

// The game from its first screen, headless, with a player whose system language has no
// text table: type an age, accept, choose Spanish from the list, skip the tutorial.
TEST(FirstRun, ReachesTheGarageThroughTheLanguageList) {
    const auto folder = ScriptFolder("first-run-test",
                                     "wait 0.2\n"
                                     "tap Canvas/AgePanel/Keypad/Key1\n"
                                     "tap Canvas/AgePanel/Keypad/Key6\n"
                                     "tap Canvas/AgePanel/Keypad/Accept\n"
                                     "wait 0.2\n"
                                     "screenshot list.png\n"
                                     "tap Canvas/LanguagePanel/Viewport/List/Row2\n"
                                     "wait 0.2\n"
                                     "tap Canvas/TutorialPanel/Frame/Skip\n"
                                     "wait 0.5\n");
    Testing::LanguageOverride language("Swedish");
    Testing::FreshGameState state;
    {
        auto host = Play(folder);
        ASSERT_EQ(host->RunLoop(), 0);
        Engine::World& world = host->GetWorld();
        EXPECT_EQ(world.Scenes().ActiveScene().Name(), "GarageScene");
        ASSERT_NE(world.Settings(), nullptr);
        EXPECT_EQ(world.Settings()->GetInt("Language", -1), 2);
        EXPECT_EQ(world.Settings()->GetInt("UserAge", -1), 16);
        EXPECT_EQ(GameData::TutorialIndex(), 1);
        EXPECT_NE(GameData::GetContent("ui_quit"), "...");
    }
    // The list opened at its first row, marked, right under the globe at the top of the frame.
    Engine::SurfacePtr loaded(IMG_Load((folder / "list.png").string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    Engine::SurfacePtr shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(shot->h, 720);
    const SDL_Color marked = PixelAt(shot.get(), 560, 172);
    EXPECT_GT(marked.r, 240);  // the marked row's fill, not the dark panel
    EXPECT_GT(marked.g, 210);
    EXPECT_LT(marked.b, 150);
    std::filesystem::remove_all(folder);
}

// The same by keys alone: the keypad types with the number keys, Backspace and Return; in
// the garage the opening story is up, and Escape skips it without reaching the garage's
// own back (its quit question).
TEST(FirstRun, TheKeypadTypesByKeysAndEscapeSkipsTheStory) {
    const auto folder = ScriptFolder("first-run-keys-test",
                                     "wait 0.2\n"
                                     "key Keyboard/3\n"
                                     "key Keyboard/Backspace\n"
                                     "key Keyboard/1\n"
                                     "key \"Keyboard/Keypad 7\"\n"
                                     "key Keyboard/Return\n"
                                     "wait 0.2\n"
                                     "tap Canvas/TutorialPanel/Frame/Start\n"
                                     "wait 1\n"
                                     "key Keyboard/Escape\n"
                                     "wait 0.5\n"
                                     "dump end.json\n");
    Testing::LanguageOverride language("English");
    Testing::FreshGameState state;
    auto host = Play(folder);
    ASSERT_EQ(host->RunLoop(), 0);
    Engine::World& world = host->GetWorld();
    ASSERT_NE(world.Settings(), nullptr);
    EXPECT_EQ(world.Settings()->GetInt("UserAge", -1), 17);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "GarageScene");
    // The dump as the run left it: the story gone, the quit question never asked.
    const auto dump = nlohmann::json::parse(std::ifstream(folder / "end.json"));
    const std::string text = dump.dump();
    EXPECT_EQ(text.find("\"StoryPanel\""), std::string::npos);
    bool asked = true;
    for (const auto& object : dump.at("scenes").back().at("objects"))
        if (object.value("name", "") == "Canvas")
            for (const auto& child : object.at("children"))
                if (child.value("name", "") == "Dialog")
                    for (const auto& panel : child.at("children"))
                        asked = panel.value("activeInHierarchy", true);
    EXPECT_FALSE(asked);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Gravlen
