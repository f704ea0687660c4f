/*
 * Moves the integer table and the play time between GameData and JSON text, kept in the settings
 * store and in a backup file. Loading is a chain: Load tries the store, GetBackup the file, and
 * Recount fills in a new game when neither gives a record. Saving copies GameData into a SaveData
 * and writes its text to the store, then to the file too when asked or when the flush throws.
 * Exceptions from reading the file, flushing or writing are caught and logged.
 */
#include "game/src/state/SavedGame.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "game/src/state/GameData.h"
#include "game/src/state/IntTable.h"
#include "game/src/state/SaveData.h"
#include "game/src/state/SaveKeys.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace Gravlen {

namespace {

void LogError(const std::exception& InError) {
    Platform::Log::Warning(std::string("Error: ") + InError.what());
}

}  // namespace

SavedGame::SavedGame(const Platform::IClock& InClock, Platform::SettingsStore& InStore,
                     std::filesystem::path InPersistentDataPath)
    : _clock(InClock), _store(InStore), _persistentDataPath(std::move(InPersistentDataPath)) {}

// A record that loads with some pairs skipped still counts as loaded, so the backup is tried only
// when the store has no record or GetData rejects it whole.
void SavedGame::Load() {
    if (_store.HasKey(DataName) && GetData(_store.GetString(DataName)))
        return;
    GetBackup();
}

// GameData is assigned only after the text has parsed and the new table is built, so a false
// return leaves the old table and play time in place.
bool SavedGame::GetData(const std::string& InString, Source InSource) {
    if (InString.empty())
        return false;
    std::optional<SaveData> record;
    try {
        record = SaveData::FromJson(InString);
    } catch (const SaveDataError& error) {
        LogError(error);
        KeepCopy(InString, InSource);
        return false;
    }
    if (!record) {
        KeepCopy(InString, InSource);
        return false;
    }

    std::vector<std::string> skipped = std::move(record->Skipped);
    IntTable table;
    // TryAdd refuses a key already in the table: with the pairs mn=5 and mn=9 the table keeps 5
    // and the second goes to the skipped list.
    for (std::size_t i = 0; i < record->DataKey.size(); ++i) {
        if (!table.TryAdd(record->DataKey[i], record->DataValue[i]))
            skipped.push_back("the key \"" + record->DataKey[i] +
                              "\" is repeated; the first one is kept");
    }
    if (!skipped.empty()) {
        KeepCopy(InString, InSource);
        for (const std::string& problem : skipped)
            Platform::Log::Warning("Error: Skipped in " + Describe(InSource) + ": " +
                                   Platform::Log::Excerpt(problem));
    }
    GameData::DataList = std::move(table);
    GameData::PlayTime = record->PlayTime;
    Platform::Log::Info("KeyCount = " + std::to_string(record->KeyCount));
    return true;
}

void SavedGame::GetBackup() {
    const std::filesystem::path path = BackupPath();
    if (!path.empty() && Platform::Files::Exists(path)) {
        std::string text;
        try {
            text = Platform::Files::ReadAllText(path, MaxBackupBytes);
        } catch (const std::exception& error) {
            LogError(error);
            text.clear();
        }
        if (GetData(text, Source::Backup))
            return;
    }
    Recount();
}

void SavedGame::Recount() {
    GameData::AddCash(400);
    GameData::SetValue(SaveKeys::TruckBought(0), 1);
    GameData::SetValue(SaveKeys::TrailerBought(1), 1);
    GameData::SetValue(SaveKeys::Trailer, 1);
    for (int producer = 1; producer <= 5; ++producer)
        GameData::SetExportCount(producer, 10);
}

void SavedGame::Callback() {
    const float now = Now();
    if (now - 300.0f > ResaveTime) {
        // Set before the save is tried, so an attempt refused by the 3 s limit in SaveGameData
        // still waits another 300 s for the next one.
        ResaveTime = now;
        SaveGameData(true);
    }
}

void SavedGame::SaveGameData(bool IsBackup) {
    const float now = Now();
    // The limit holds for backup saves too. SaveTime starts at 0, so a call at 2 s is refused (0 >
    // -1) and one at 3 s goes on (0 > 0 is false).
    if (SaveTime > now - 3.0f)
        return;
    SaveTime = now;

    SaveData record;
    // GameData::PlayTime is not updated here, and the clock's time is added anew at each save:
    // 1000 s loaded gives 1060 at 60 s and 1120 at 120 s, counting nothing twice.
    record.PlayTime = GameData::PlayTime + now;
    record.DataKey.reserve(GameData::DataList.Size());
    record.DataValue.reserve(GameData::DataList.Size());
    for (const auto& [key, value] : GameData::DataList) {
        record.DataKey.push_back(key);
        record.DataValue.push_back(value);
    }
    const std::string text = record.ToJson();

    _store.SetString(DataName, text);
    bool stored = true;
    try {
        _store.Flush();
    } catch (const std::exception& error) {
        // The store keeps this save in memory; the backup then keeps it on disk.
        LogError(error);
        stored = false;
    }
    if ((!IsBackup && stored) || _persistentDataPath.empty())
        return;

    try {
        const std::filesystem::path path = BackupPath();
        Platform::Files::CreateDirectories(path.parent_path());
        Platform::Files::WriteAllTextAtomic(path, text);
    } catch (const std::exception& error) {
        LogError(error);
    }
}

std::filesystem::path SavedGame::BackupPath() const {
    if (_persistentDataPath.empty())
        return {};
    return _persistentDataPath / "data" / (std::string(DataName) + ".txt");
}

// Each source has its own file name, so copying a bad backup does not overwrite the copy just made
// of the store's record.
std::filesystem::path SavedGame::UnreadCopyPath(bool InFromBackup) const {
    if (_persistentDataPath.empty())
        return {};
    return _persistentDataPath / "data" /
           (std::string(DataName) + (InFromBackup ? ".backup" : ".settings") + ".unread.txt");
}

std::string SavedGame::Describe(Source InSource) const {
    if (InSource == Source::Backup)
        return "the backup " + BackupPath().string();
    if (_store.Path().empty())
        return "the settings store";
    return "the settings file " + _store.Path().string();
}

void SavedGame::KeepCopy(const std::string& InString, Source InSource) const {
    const std::filesystem::path path = UnreadCopyPath(InSource == Source::Backup);
    if (path.empty())
        return;
    try {
        Platform::Files::CreateDirectories(path.parent_path());
        Platform::Files::WriteAllTextAtomic(path, InString);
        Platform::Log::Info("The record in " + Describe(InSource) +
                            " could not be read whole; a copy is kept at " + path.string());
    } catch (const std::exception& error) {
        LogError(error);
    }
}

float SavedGame::Now() const {
    return static_cast<float>(_clock.RealtimeSinceStartup());
}

}  // namespace Gravlen
