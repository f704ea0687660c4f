/*
 * Checks how a saved game is loaded, written and recovered, using real files in a temp folder and
 * a clock set by hand. Each test puts record texts in the settings store or the backup file, calls
 * Start and Load as a run would, then looks at the global GameData table, the log and the files.
 * Saves go through SaveGameData or the scene trigger Callback, and the play time in a record tells
 * which save wrote it. GameData is shared by all the tests, so the fixture resets it before and
 * after each one.
 */
#include "game/src/state/SavedGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/src/state/GameData.h"
#include "game/src/state/SaveData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "tests/support/GameStateReset.h"
#include "tests/support/TempFolder.h"

namespace Gravlen {
namespace {

using Pairs = std::vector<std::pair<std::string, int>>;

// A record text with cash (plain value) and play time.
std::string RecordWithCash(int cash, float playTime = 0.0f) {
    SaveData record;
    // The key "zz" stands for one the game doesn't know, so a round trip can show that it is kept.
    // Values are stored XORed with EncryptKey, and applying the same XOR again gives the plain
    // number back.
    record.DataKey = {"mn", "zz"};
    record.DataValue = {cash ^ GameData::EncryptKey, 7 ^ GameData::EncryptKey};
    record.PlayTime = playTime;
    return record.ToJson();
}

Pairs PlainTable() {
    Pairs pairs;
    // Keeps the order of DataList, so comparing with NewGame checks the order of the keys as well
    // as their values.
    for (const auto& [key, value] : GameData::DataList)
        pairs.emplace_back(key, value ^ GameData::EncryptKey);
    return pairs;
}

const Pairs NewGame = {{"mn", 400}, {"0bv", 1},  {"1bt", 1},  {"tr", 1},  {"1et", 10},
                       {"2et", 10}, {"3et", 10}, {"4et", 10}, {"5et", 10}};

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override { Testing::ResetGameData(); }
    void TearDown() override { Testing::ResetGameData(); }

    std::filesystem::path SettingsPath() const { return _folder.Path() / "settings.json"; }
    std::filesystem::path BackupPath() const { return _folder.Path() / "data" / "HHNT9963.txt"; }

    void WriteBackup(const std::string& text) {
        std::filesystem::create_directories(BackupPath().parent_path());
        std::ofstream(BackupPath(), std::ios::binary) << text;
    }
    // Starts a run on the stored files, as the application does.
    SavedGame& Start() {
        // Each call replaces the store and the SavedGame of the call before, so a reference
        // returned earlier must not be used afterwards. The new store reads the settings file
        // afresh, which makes a second call act as a restart.
        _store = std::make_unique<Platform::SettingsStore>(SettingsPath());
        _saved = std::make_unique<SavedGame>(_clock, *_store, _folder.Path());
        return *_saved;
    }
    std::optional<float> PlayTimeOf(const std::string& text) const {
        if (text.empty())
            return std::nullopt;
        return nlohmann::json::parse(text).at("PlayTime").get<float>();
    }
    std::optional<float> StoredPlayTime() const {
        // A second store is opened on the same file so that the answer comes from disk. Asking
        // _store could return a value that was set but never written out.
        Platform::SettingsStore reread(SettingsPath());
        return PlayTimeOf(reread.GetString("HHNT9963"));
    }
    std::optional<float> BackupPlayTime() const {
        if (!std::filesystem::exists(BackupPath()))
            return std::nullopt;
        return PlayTimeOf(Platform::Files::ReadAllText(BackupPath()));
    }

    Testing::TempFolder _folder;
    Platform::ManualClock _clock;
    std::unique_ptr<Platform::SettingsStore> _store;
    // Declared after _store so that it is destroyed first, since it was built on a reference to
    // that store.
    std::unique_ptr<SavedGame> _saved;
};

TEST_F(SavedGameTest, LoadTriesTheStoreThenTheBackupThenStartsANewGame) {
    const std::string storeRecord = RecordWithCash(1234);
    const std::string backupRecord = RecordWithCash(555);
    // The first of the repeated pairs must win. Its stored value 1 is still encrypted, so the cash
    // expected below is 1 ^ EncryptKey, and neither 3 nor the backup's 555.
    const std::string duplicate =
        R"({"DataKey":["mn","lv","mn"],"DataValue":[1,2,3],"EconomicIndex":0,"PlayTime":0})";
    struct Case {
        const char* Name;
        std::optional<std::string> Stored;
        std::optional<std::string> Backup;
        int Cash;
        std::size_t Warnings;
    };
    // Cash shows which source was used: 1234 is the store, 555 the backup and 400 a new game.
    // Empty text or a record lacking one of its lists is passed over without a warning, while text
    // that can't be parsed costs one warning per source. A cash of 0 means that the store's record
    // was accepted without its bad "mn" pair, so the backup was not consulted.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, 400, 0},
        {"store wins", storeRecord, backupRecord, 1234, 0},
        {"empty store text", std::string(), backupRecord, 555, 0},
        {"unparsable store text", std::string("{\"DataKey\":["), backupRecord, 555, 1},
        {"store record without values", std::string(R"({"DataKey":["mn"]})"), backupRecord, 555, 0},
        {"store record with a null list", std::string(R"({"DataKey":["mn"],"DataValue":null})"),
         std::nullopt, 400, 0},
        {"store text not an object", std::string("[1,2]"), backupRecord, 555, 0},
        // A bad pair costs only itself: the rest of the record loads.
        {"value of the wrong type", std::string(R"({"DataKey":["mn"],"DataValue":["x"]})"),
         backupRecord, 0, 1},
        {"value beyond the int range",
         std::string(R"({"DataKey":["mn"],"DataValue":[4294967296]})"), backupRecord, 0, 1},
        {"repeated key", duplicate, backupRecord, 1 ^ GameData::EncryptKey, 1},
        {"both unparsable", std::string("nope"), std::string("nope"), 400, 2},
        {"empty backup", std::nullopt, std::string(), 400, 0},
        {"backup without keys", std::nullopt, std::string(R"({"DataValue":[1]})"), 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::ResetGameData();
        std::filesystem::remove_all(_folder.Path());
        std::filesystem::create_directories(_folder.Path());
        if (c.Stored) {
            Platform::SettingsStore seed(SettingsPath());
            seed.SetString("HHNT9963", *c.Stored);
            // The seed must reach the file before Start, which opens a store of its own and can't
            // see what this one holds in memory.
            seed.Flush();
        }
        if (c.Backup)
            WriteBackup(*c.Backup);

        Platform::LogCapture log;
        Start().Load();
        EXPECT_EQ(GameData::Cash(), c.Cash);
        const auto warnings = log.Texts(Platform::LogLevel::Warning);
        EXPECT_EQ(warnings.size(), c.Warnings);
        for (const auto& warning : warnings)
            EXPECT_EQ(warning.rfind("Error: ", 0), 0u) << warning;
        // No record in the table holds 400, so this value marks the cases that end in a new game.
        // There the whole table is compared, to catch keys left over from a rejected record.
        if (c.Cash == 400) {
            EXPECT_EQ(PlainTable(), NewGame) << "a failed record leaves nothing behind";
        }
    }
}

TEST_F(SavedGameTest, ABadPairCostsOnlyItselfAndTheRecordIsCopiedAside) {
    struct Case {
        const char* Name;
        std::string Record;
        bool InBackup;
        const char* Named;  // in the warning, besides the source
        float PlayTime;
    };
    // Every record has one fault and one good "lv" value, 23100. The warning must name the faulty
    // key, or its position when the key itself is not a string, as with DataKey[1]. A play time
    // that can't be read loads as 0 and leaves the pairs alone.
    const Case cases[] = {
        {"value not a number", R"({"DataKey":["mn","lv"],"DataValue":["abc",23100],"PlayTime":50})",
         false, "\"mn\"", 50.0f},
        {"repeated key", R"({"DataKey":["lv","mn","lv"],"DataValue":[23100,1,2],"PlayTime":50})",
         false, "\"lv\"", 50.0f},
        {"play time not a number", R"({"DataKey":["lv"],"DataValue":[23100],"PlayTime":"soon"})",
         false, "PlayTime", 0.0f},
        {"in the backup", R"({"DataKey":["lv",7],"DataValue":[23100,1],"PlayTime":50})", true,
         "DataKey[1]", 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::ResetGameData();
        std::filesystem::remove_all(_folder.Path());
        std::filesystem::create_directories(_folder.Path());
        if (c.InBackup) {
            WriteBackup(c.Record);
        } else {
            Platform::SettingsStore seed(SettingsPath());
            seed.SetString("HHNT9963", c.Record);
            seed.Flush();
            // This backup is sound but has no "lv", so the level check below would fail if one bad
            // pair made the loader fall back to it.
            WriteBackup(RecordWithCash(555));
        }

        Platform::LogCapture log;
        auto& saved = Start();
        saved.Load();
        EXPECT_EQ(GameData::Level(), 23100 ^ GameData::EncryptKey) << "the good pairs load";
        EXPECT_EQ(GameData::PlayTime, c.PlayTime);
        const auto warnings = log.Texts(Platform::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.Named), std::string::npos) << warnings[0];
        const std::filesystem::path source = c.InBackup ? BackupPath() : SettingsPath();
        EXPECT_NE(warnings[0].find(source.string()), std::string::npos) << warnings[0];

        // Callback saves only when more than 300 seconds have passed. The save overwrites the
        // record, so the copy set aside must already exist or be made by then.
        _clock.SetSeconds(301.0);
        saved.Callback();
        EXPECT_EQ(Platform::Files::ReadAllText(saved.UnreadCopyPath(c.InBackup)), c.Record)
            << "the record as found outlives the save that replaces it";
    }
}

TEST_F(SavedGameTest, AnUnparsableRecordIsCopiedAsideBeforeTheNextSave) {
    {
        Platform::SettingsStore seed(SettingsPath());
        seed.SetString("HHNT9963", "{\"DataKey\":[");
        seed.Flush();
    }
    WriteBackup("nope");
    auto& saved = Start();
    saved.Load();
    _clock.SetSeconds(301.0);
    saved.Callback();
    EXPECT_EQ(Platform::Files::ReadAllText(saved.UnreadCopyPath(false)), "{\"DataKey\":[");
    EXPECT_EQ(Platform::Files::ReadAllText(saved.UnreadCopyPath(true)), "nope");
}

TEST_F(SavedGameTest, ABackupThatIsADeviceIsNotReadAndTheGameStartsNew) {
    std::filesystem::create_directories(BackupPath().parent_path());
    // Reading /dev/zero never reaches an end, so a loader that opened the backup without checking
    // its type would hang here or run out of memory.
    std::filesystem::create_symlink("/dev/zero", BackupPath());
    Platform::LogCapture log;
    Start().Load();
    EXPECT_EQ(PlainTable(), NewGame);
    EXPECT_TRUE(log.Contains(BackupPath().string() + ": not a regular file"));
}

TEST_F(SavedGameTest, FirstRunStartsANewGame) {
    GameData::PlayTime = 5.0f;
    Start().Load();
    EXPECT_EQ(PlainTable(), NewGame);
    EXPECT_EQ(GameData::PlayTime, 5.0f) << "nothing loaded, nothing replaced";
}

TEST_F(SavedGameTest, PairsLoadUpToTheShorterListAndTheKeyListIsCounted) {
    struct Case {
        std::string Text;
        Pairs Expected;
        const char* Logged;
    };
    const Case cases[] = {
        {R"({"DataKey":["a","b","c","d","e"],"DataValue":[1,2,3],"PlayTime":2.5})",
         {{"a", 1}, {"b", 2}, {"c", 3}},
         "KeyCount = 5"},
        {R"({"DataKey":["a","b"],"DataValue":[1,2,3,4],"EconomicIndex":9})",
         {{"a", 1}, {"b", 2}},
         "KeyCount = 2"},
        {R"({"DataKey":[],"DataValue":[]})", {}, "KeyCount = 0"},
    };
    auto& saved = Start();
    for (const Case& c : cases) {
        GameData::DataList.Clear();
        // An old key is planted before each load to prove that GetData replaces the table instead
        // of merging into it. Five keys with three values give three pairs, yet the log still
        // counts five.
        GameData::SetValue("old", 1);
        Platform::LogCapture log;
        ASSERT_TRUE(saved.GetData(c.Text)) << c.Text;
        Pairs raw(GameData::DataList.begin(), GameData::DataList.end());
        EXPECT_EQ(raw, c.Expected) << "values stay as stored, old keys go";
        EXPECT_EQ(log.Texts(Platform::LogLevel::Info), std::vector<std::string>{c.Logged});
    }
    EXPECT_EQ(GameData::PlayTime, 0.0f) << "a record without play time loads 0";
}

TEST_F(SavedGameTest, SavedRecordRoundTripsAndKeepsUnknownKeys) {
    auto& saved = Start();
    ASSERT_TRUE(saved.GetData(RecordWithCash(321, 1000.0f)));
    GameData::SetValue("lv", 4);
    _clock.SetSeconds(60.0);
    saved.SaveGameData(true);

    const std::string text = _store->GetString("HHNT9963");
    EXPECT_EQ(Platform::Files::ReadAllText(BackupPath()), text);
    // The ordered variant keeps members as they stand in the text. The plain json type sorts them
    // by name, which would hide a change in the written order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> members;
    for (const auto& item : json.items())
        members.push_back(item.key());
    EXPECT_EQ(members,
              (std::vector<std::string>{"DataKey", "DataValue", "EconomicIndex", "PlayTime"}));
    EXPECT_EQ(json["DataKey"], (std::vector<std::string>{"mn", "zz", "lv"}));
    EXPECT_EQ(json["DataValue"][0].get<int>(), 321 ^ GameData::EncryptKey);
    EXPECT_EQ(json["EconomicIndex"], 0);
    // The record gets the loaded play time plus the clock, 1000 + 60. GameData::PlayTime itself
    // stays at 1000, because otherwise a later save would count the same 60 seconds again.
    EXPECT_EQ(json["PlayTime"].get<float>(), 1060.0f);
    EXPECT_EQ(GameData::PlayTime, 1000.0f) << "the loaded play time is not advanced";

    Testing::ResetGameData();
    Start().Load();
    EXPECT_EQ(PlainTable(), (Pairs{{"mn", 321}, {"zz", 7}, {"lv", 4}}));
    EXPECT_EQ(GameData::PlayTime, 1060.0f);
}

TEST_F(SavedGameTest, PlayTimeKeepsItsFloatValueThroughText) {
    auto& saved = Start();
    GameData::PlayTime = 0.1f;
    _clock.SetSeconds(3.5);
    saved.SaveGameData(false);
    ASSERT_TRUE(saved.GetData(_store->GetString("HHNT9963")));
    // Compares exactly, not within a tolerance: the text must carry enough digits to give the same
    // float back.
    EXPECT_EQ(GameData::PlayTime, 0.1f + 3.5f);
}

TEST_F(SavedGameTest, SavesFollowTheThreeAndThreeHundredSecondRules) {
    enum Trigger { Pause, Quit, Scene };
    struct Step {
        double At;
        Trigger What;
        std::optional<float> Stored;  // play time of the stored record afterwards
        std::optional<float> Backup;  // play time of the backup afterwards
    };
    struct Script {
        const char* Name;
        std::vector<Step> Steps;
    };
    // Both limits are strict. After a save at 10, a quit at 12 is too soon, while 13.5 is more
    // than three seconds later and saves. A scene load at 601 is exactly 300 after the one at 301
    // and does nothing, but 601.5 saves. In the last script the scene at 401.5 passes the 300
    // second rule but falls 1.5 seconds after the pause, so nothing is written, yet the wait
    // restarts there: 701.5 is too early and 702 saves.
    const Script scripts[] = {
        {"pause in the first 3 s", {{2.0, Pause, {}, {}}}},
        {"pause then quit 2 s later", {{10.0, Pause, 10.0f, {}}, {12.0, Quit, 10.0f, {}}}},
        {"quit after the guard", {{10.0, Pause, 10.0f, {}}, {13.5, Quit, 13.5f, {}}}},
        {"scene loads",
         {{200.0, Scene, {}, {}},
          {301.0, Scene, 301.0f, 301.0f},
          {601.0, Scene, 301.0f, 301.0f},
          {601.5, Scene, 601.5f, 601.5f}}},
        {"a skipped scene save still restarts the wait",
         {{400.0, Pause, 400.0f, {}},
          {401.5, Scene, 400.0f, {}},
          {701.5, Scene, 400.0f, {}},
          {702.0, Scene, 702.0f, 702.0f}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.Name);
        std::filesystem::remove_all(_folder.Path());
        std::filesystem::create_directories(_folder.Path());
        // Step times are absolute clock readings and play time is counted from the same clock, so
        // every script starts again at 0. The expected play times then equal the times of the
        // saves.
        _clock.SetSeconds(0.0);
        auto& saved = Start();
        saved.Load();
        for (const Step& step : script.Steps) {
            _clock.SetSeconds(step.At);
            if (step.What == Scene)
                saved.Callback();
            else
                saved.SaveGameData(false);
            EXPECT_EQ(StoredPlayTime(), step.Stored) << "at " << step.At;
            EXPECT_EQ(BackupPlayTime(), step.Backup) << "at " << step.At;
        }
    }
}

TEST_F(SavedGameTest, FailedBackupWriteKeepsTheStoredCopy) {
    std::filesystem::create_directories(_folder.Path());
    // A plain file takes the name of the backup's folder, so the folder can't be created and the
    // backup write fails. The stored copy must still be written, with a single warning.
    std::ofstream(_folder.Path() / "data") << "not a folder";
    auto& saved = Start();
    saved.Load();
    _clock.SetSeconds(301.0);
    Platform::LogCapture log;
    saved.Callback();
    ASSERT_EQ(log.Texts(Platform::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning)[0].rfind("Error: ", 0), 0u);
    EXPECT_EQ(StoredPlayTime(), 301.0f);
}

TEST_F(SavedGameTest, StoreThatCannotBeReadStaysAndEverySaveGoesToTheBackup) {
    std::filesystem::create_directories(SettingsPath());  // unreadable, not corrupt
    WriteBackup(RecordWithCash(900));
    auto& saved = Start();
    saved.Load();
    EXPECT_EQ(GameData::Cash(), 900);
    GameData::AddCash(50);
    _clock.SetSeconds(10.0);
    Platform::LogCapture log;
    // Passing false normally leaves the backup alone. With a store that can't be read, this save
    // must reach the backup all the same, so 900 + 50 is read back from there.
    saved.SaveGameData(false);
    EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
    Testing::ResetGameData();
    ASSERT_TRUE(saved.GetData(Platform::Files::ReadAllText(BackupPath())));
    EXPECT_EQ(GameData::Cash(), 950);
}

}  // namespace
}  // namespace Gravlen
