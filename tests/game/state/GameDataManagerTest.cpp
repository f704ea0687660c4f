/*
 * Checks when the save manager writes the game and what the next run reads back. Each AppRun plays
 * one launch of the application: it loads the first scene, then the test moves it to set times
 * with LoadAt, PauseAt and QuitAt and looks at the stored record and the backup file. GameData is
 * static and survives an AppRun, so a test that starts a second run resets it in between, leaving
 * the files as the only link between the two.
 */
#include "game/src/state/GameDataManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "game/src/state/GameData.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "tests/support/GameStateReset.h"
#include "tests/support/TempFolder.h"

namespace Gravlen {
namespace {

// Points the persistent data folder at a test folder while alive.
class DataFolderOverride {
public:
    explicit DataFolderOverride(const std::filesystem::path& folder) {
        // The text is copied because the pointer from getenv may not survive the setenv below.
        if (const char* previous = std::getenv("GRAVLEN_DATA_DIR"))
            _previous = previous;
        ::setenv("GRAVLEN_DATA_DIR", folder.c_str(), 1);
    }
    ~DataFolderOverride() {
        if (_previous)
            ::setenv("GRAVLEN_DATA_DIR", _previous->c_str(), 1);
        else
            ::unsetenv("GRAVLEN_DATA_DIR");
    }
    DataFolderOverride(const DataFolderOverride&) = delete;
    DataFolderOverride& operator=(const DataFolderOverride&) = delete;

private:
    // No value means the variable was not set at all, so the destructor removes it instead of
    // leaving it set to an empty string.
    std::optional<std::string> _previous;
};

// One run of the application: a world whose first scene holds the save manager. An empty
// settings path keeps the store in memory, as headless runs do.
class AppRun {
public:
    explicit AppRun(const std::filesystem::path& settingsFile)
        : _store(settingsFile), _world(Options(_clock, _store)) {
        // Scenes are numbered in the order they are added: First is 0, Garage 1, Map 2. Only First
        // creates a manager.
        _world.Scenes().AddScene({"First", {}, [](Engine::World& world) {
                                      world.CreateObject("Saves").AddComponent<GameDataManager>();
                                  }});
        _world.Scenes().AddScene({"Garage", {}, nullptr});
        _world.Scenes().AddScene({"Map", {}, nullptr});
        // Once the constructor returns, the manager exists and a game is loaded or begun.
        LoadAt(0.0, 0);
    }

    void LoadAt(double seconds, int buildIndex) {
        // Times are absolute, not steps. Both frames run at the same clock time, so a save made in
        // either records exactly this time.
        _clock.SetSeconds(seconds);
        _world.Scenes().LoadScene(buildIndex);
        _world.Frame();
        _world.Frame();
    }
    void PauseAt(double seconds, bool paused) {
        _clock.SetSeconds(seconds);
        _world.ApplicationPause(paused);
    }
    void QuitAt(double seconds) {
        _clock.SetSeconds(seconds);
        _world.ApplicationQuit();
    }

    std::optional<float> StoredPlayTime() const {
        // An absent key means that nothing has been saved yet; a record without PlayTime throws
        // and fails the test.
        if (!_store.HasKey("HHNT9963"))
            return std::nullopt;
        return nlohmann::json::parse(_store.GetString("HHNT9963")).at("PlayTime").get<float>();
    }
    GameDataManager* Manager() const { return _world.FindFirstObjectByType<GameDataManager>(); }

private:
    static Engine::WorldOptions Options(const Platform::IClock& clock,
                                        Platform::SettingsStore& store) {
        Engine::WorldOptions options;
        options.Clock = &clock;
        options.Settings = &store;
        return options;
    }

    // The world keeps the addresses of the clock and the store, so both are declared before it.
    Platform::ManualClock _clock;
    Platform::SettingsStore _store;
    Engine::World _world;
};

class GameDataManagerTest : public ::testing::Test {
protected:
    // Static game state would otherwise leak from one test into the next.
    void SetUp() override { Testing::ResetGameData(); }
    void TearDown() override { Testing::ResetGameData(); }

    std::filesystem::path SettingsFile() const { return _folder.Path() / "settings.json"; }
    std::filesystem::path BackupFile() const { return _folder.Path() / "data" / "HHNT9963.txt"; }

    Testing::TempFolder _folder;
};

TEST_F(GameDataManagerTest, SavesOnItsTriggersAndTheNextRunKeepsCashAndKeys) {
    {
        AppRun run(SettingsFile());
        ASSERT_NE(run.Manager(), nullptr);
        EXPECT_EQ(GameData::Cash(), 400) << "a first run starts a new game";
        GameData::AddCash(50);
        GameData::SetValue("5bv", 1);

        // A scene load at 200 s writes neither the store nor the backup, while the one at 301 s
        // writes both: the waiting time before such a save lies between the two.
        run.LoadAt(200.0, 1);
        EXPECT_EQ(run.StoredPlayTime(), std::nullopt);
        EXPECT_FALSE(Platform::Files::Exists(BackupFile()));

        run.LoadAt(301.0, 2);
        ASSERT_NE(run.Manager(), nullptr) << "the manager outlives its scene";
        EXPECT_EQ(run.StoredPlayTime(), 301.0f);
        EXPECT_TRUE(Platform::Files::Exists(BackupFile()));

        // A pause saves without that long wait, here only 9 s after the last save.
        run.PauseAt(310.0, true);
        EXPECT_EQ(run.StoredPlayTime(), 310.0f);
        run.PauseAt(320.0, false);
        EXPECT_EQ(run.StoredPlayTime(), 310.0f) << "resuming writes nothing";

        GameData::AddCash(25);
        run.QuitAt(330.0);
        EXPECT_EQ(run.StoredPlayTime(), 330.0f);
    }

    // With the static state wiped, the values below can only come from the files. Cash is 400 + 50
    // + 25 = 475.
    Testing::ResetGameData();
    AppRun next(SettingsFile());
    EXPECT_EQ(GameData::Cash(), 475);
    EXPECT_EQ(GameData::GetValue("5bv"), 1);
    // The test never set this key; it comes from the new game.
    EXPECT_EQ(GameData::GetValue("0bv"), 1);
    EXPECT_EQ(GameData::PlayTime, 330.0f);
    next.QuitAt(1.0);
}

TEST_F(GameDataManagerTest, BackupRestoresTheGameWhenTheStoreLostIt) {
    {
        AppRun run(SettingsFile());
        GameData::AddCash(1000);
        run.LoadAt(301.0, 1);
        // One second after the save at 301 s this quit writes nothing, which is why 301 and not
        // 302 is restored below.
        run.QuitAt(302.0);
    }
    // The first run has ended, so nothing writes the file again and only the backup is left to
    // load from.
    std::filesystem::remove(SettingsFile());

    Testing::ResetGameData();
    AppRun next(SettingsFile());
    EXPECT_EQ(GameData::Cash(), 1400);
    EXPECT_EQ(GameData::PlayTime, 301.0f);
    next.QuitAt(1.0);
}

TEST_F(GameDataManagerTest, RunWithASettingsStoreInMemoryLeavesSavedFilesAlone) {
    // The player's data folder holds a game that a memory-only run must neither load nor
    // overwrite.
    DataFolderOverride dataFolder(_folder.Path());
    std::filesystem::create_directories(BackupFile().parent_path());
    const std::string players =
        R"({"DataKey":["mn"],"DataValue":[999],"EconomicIndex":0,"PlayTime":5.0})";
    Platform::Files::WriteAllTextAtomic(BackupFile(), players);

    AppRun run({});
    // A play time of 5 here would mean that the backup had been loaded.
    EXPECT_EQ(GameData::PlayTime, 0.0f) << "a new game";
    // Late enough that a run with a settings file would write its backup too, so the unchanged
    // file below proves something.
    run.LoadAt(301.0, 1);
    EXPECT_EQ(run.StoredPlayTime(), 301.0f);
    EXPECT_EQ(Platform::Files::ReadAllText(BackupFile()), players);
    run.QuitAt(302.0);
}

}  // namespace
}  // namespace Gravlen
