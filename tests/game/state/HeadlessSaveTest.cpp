#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"
#include "game/src/state/GameDataManager.h"
#include "platform/Settings.h"
#include "tests/support/GameStateReset.h"
#include "tests/support/TempFolder.h"

namespace Gravlen {
namespace {

// The save manager in a scene file, run by the headless host with a script.
TEST(HeadlessSaveTest, ScriptedRunLoadsANewGameAndSavesOnPause) {
    Testing::ResetGameData();
    Testing::TempFolder folder;
    std::ofstream(folder.Path() / "First.json")
        << R"({"objects": [{"name": "Saves", "components": [{"type": "GameDataManager"}]}]})";
    std::ofstream(folder.Path() / "run.txt") << "wait 5\npause\nresume\nwait 1\nquit\n";

    Engine::AppHost host(
        Engine::ParseCommandLine(std::vector<std::string>{
            "--headless", "--scene", (folder.Path() / "First.json").string(), "--script",
            (folder.Path() / "run.txt").string(), "--out", folder.Path().string()}),
        GRAVLEN_ASSETS_DIR);
    ASSERT_EQ(host.Run([](Engine::ComponentRegistry& registry) {
        registry.Register<GameDataManager>("GameDataManager");
    }),
              0);

    ASSERT_NE(host.GetWorld().Settings(), nullptr);
    const auto record =
        nlohmann::json::parse(host.GetWorld().Settings()->GetString("HHNT9963", "null"));
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["DataKey"][0], "mn");
    EXPECT_EQ(record["DataValue"][0].get<int>() ^ GameData::EncryptKey, 400);
    // Written at the pause, 5 s in; the quit a second later falls under the 3-s rule.
    EXPECT_NEAR(record["PlayTime"].get<float>(), 5.0f, 0.1f);
    Testing::ResetGameData();
}

}  // namespace
}  // namespace Gravlen

namespace Gravlen {
namespace {

// Adds cash and a key once the saved game has loaded (a stand-in for play).
class PlaySomething : public Engine::Component {
public:
    void Update() override {
        if (_done || GameData::DataList.Empty())
            return;
        _done = true;
        GameData::AddCash(250);
        GameData::SetValue("lv", 3);
    }

private:
    bool _done = false;
};

int RunHeadless(const Testing::TempFolder& folder, const std::string& scene) {
    Engine::AppHost host(Engine::ParseCommandLine(std::vector<std::string>{
                             "--headless", "--scene", (folder.Path() / scene).string(), "--script",
                             (folder.Path() / "run.txt").string(), "--out", folder.Path().string(),
                             "--data", (folder.Path() / "data").string()}),
                         GRAVLEN_ASSETS_DIR);
    return host.Run([](Engine::ComponentRegistry& registry) {
        registry.Register<GameDataManager>("GameDataManager");
        registry.Register<PlaySomething>("PlaySomething");
    });
}

// A run that is quit and started again finds its cash and keys.
TEST(HeadlessSaveTest, RestartedRunKeepsCashAndKeys) {
    Testing::ResetGameData();
    Testing::TempFolder folder;
    std::ofstream(folder.Path() / "Play.json") << R"({"objects": [{"name": "Saves",
        "components": [{"type": "GameDataManager"}, {"type": "PlaySomething"}]}]})";
    std::ofstream(folder.Path() / "Idle.json")
        << R"({"objects": [{"name": "Saves", "components": [{"type": "GameDataManager"}]}]})";
    std::ofstream(folder.Path() / "run.txt") << "wait 5\nquit\n";

    ASSERT_EQ(RunHeadless(folder, "Play.json"), 0);
    const int cash = GameData::Cash();
    EXPECT_EQ(cash, 400 + 250);

    Testing::ResetGameData();  // a new process starts from nothing
    ASSERT_EQ(RunHeadless(folder, "Idle.json"), 0);
    EXPECT_EQ(GameData::Cash(), cash);
    EXPECT_EQ(GameData::Level(), 3);
    EXPECT_NEAR(GameData::PlayTime, 5.0f, 0.2f);  // the first run's play time, loaded
    Testing::ResetGameData();
}

// Sends the process a signal once the run has played for a few seconds.
class SignalLater : public Engine::Component {
public:
    inline static int Signal = SIGTERM;
    void Update() override {
        if (_sent || GetWorld().Time().RealtimeSinceStartup() < 5.0)
            return;
        _sent = true;
        std::raise(Signal);
    }

private:
    bool _sent = false;
};

// A headless run sent SIGTERM or SIGINT quits as a scripted quit does, saving on the way.
TEST(HeadlessSaveTest, TerminateAndInterruptSignalsQuitTheRunAndSave) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Testing::ResetGameData();
        Testing::TempFolder folder;
        std::ofstream(folder.Path() / "Play.json") << R"({"objects": [{"name": "Saves",
            "components": [{"type": "GameDataManager"}, {"type": "SignalLater"}]}]})";
        std::ofstream(folder.Path() / "run.txt") << "wait 100\nquit\n";
        SignalLater::Signal = signal;
        Engine::AppHost host(
            Engine::ParseCommandLine(std::vector<std::string>{
                "--headless", "--scene", (folder.Path() / "Play.json").string(), "--script",
                (folder.Path() / "run.txt").string(), "--out", folder.Path().string(), "--data",
                (folder.Path() / "data").string()}),
            GRAVLEN_ASSETS_DIR);
        ASSERT_EQ(host.Run([](Engine::ComponentRegistry& registry) {
            registry.Register<GameDataManager>("GameDataManager");
            registry.Register<SignalLater>("SignalLater");
        }),
                  0);
        Platform::SettingsStore stored(folder.Path() / "data" / "settings.json");
        const auto record = nlohmann::json::parse(stored.GetString("HHNT9963", "null"));
        ASSERT_TRUE(record.is_object()) << "the quit's save reached disk";
        EXPECT_NEAR(record["PlayTime"].get<float>(), 5.0f, 0.1f) << "quit at the signal";
    }
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL) << "the default handler is back";
    Testing::ResetGameData();
}

}  // namespace
}  // namespace Gravlen
