#include "game/src/state/SavedGame.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "game/src/state/GameData.h"
#include "game/src/state/IntTable.h"
#include "game/src/state/SaveData.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace Gravlen {

namespace {

void LogError(const std::exception& error) {
    Platform::Log::Warning(std::string("Error: ") + error.what());
}

}  // namespace

SavedGame::SavedGame(const Platform::IClock& clock, Platform::SettingsStore& store,
                     std::filesystem::path persistentDataPath)
    : _clock(clock), _store(store), _persistentDataPath(std::move(persistentDataPath)) {}

void SavedGame::Load() {
    if (_store.HasKey(DataName) && GetData(_store.GetString(DataName)))
        return;
    GetBackup();
}

bool SavedGame::GetData(const std::string& InString) {
    if (InString.empty())
        return false;
    std::optional<SaveData> record;
    try {
        record = SaveData::FromJson(InString);
    } catch (const SaveDataError& error) {
        LogError(error);
        return false;
    }
    if (!record)
        return false;

    // Built aside and swapped in whole, so a record that fails half-way leaves the table
    // as it was for the next source to fill.
    IntTable table;
    const std::size_t pairs = std::min(record->DataKey.size(), record->DataValue.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        if (!table.TryAdd(record->DataKey[i], record->DataValue[i])) {
            Platform::Log::Warning(
                "Error: An item with the same key has already been added. Key: " +
                record->DataKey[i]);
            return false;
        }
    }
    GameData::DataList = std::move(table);
    GameData::PlayTime = record->PlayTime;
    Platform::Log::Info("KeyCount = " + std::to_string(record->DataKey.size()));
    return true;
}

void SavedGame::GetBackup() {
    const std::filesystem::path path = BackupPath();
    if (!path.empty() && Platform::Files::Exists(path)) {
        std::string text;
        try {
            text = Platform::Files::ReadAllText(path);
        } catch (const std::exception& error) {
            LogError(error);
            text.clear();
        }
        if (GetData(text))
            return;
    }
    Recount();
}

void SavedGame::Recount() {
    GameData::AddCash(400);
    GameData::SetValue("0bv", 1);
    GameData::SetValue("1bt", 1);
    GameData::SetValue("tr", 1);
    for (int producer = 1; producer <= 5; ++producer)
        GameData::SetExportCount(producer, 10);
}

void SavedGame::Callback() {
    const float now = Now();
    if (now - 300.0f > ResaveTime) {
        ResaveTime = now;
        SaveGameData(true);
    }
}

void SavedGame::SaveGameData(bool IsBackup) {
    const float now = Now();
    if (SaveTime > now - 3.0f)
        return;
    SaveTime = now;

    SaveData record;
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

float SavedGame::Now() const {
    return static_cast<float>(_clock.RealtimeSinceStartup());
}

}  // namespace Gravlen
