#pragma once

#include <filesystem>
#include <string>

#include "platform/Clock.h"
#include "platform/Settings.h"

namespace Gravlen {

// Loads the saved table into GameData at start and writes it back: to the settings store
// always, and to the backup file when asked. Real time comes from the injected clock.
class SavedGame {
public:
    static constexpr const char* DataName = "HHNT9963";

    SavedGame(const Platform::IClock& clock, Platform::SettingsStore& store,
              std::filesystem::path persistentDataPath);

    // The start-up load: the settings store, else the backup file, else a new game.
    void Load();
    // Replaces the table with the record in InString only when the whole record loads.
    bool GetData(const std::string& InString);
    // The backup file, else a new game.
    void GetBackup();
    // Starts a new game on the table as it stands.
    static void Recount();
    // A scene has loaded: saves with the backup file once more than 300 s have passed.
    void Callback();
    void SaveGameData(bool IsBackup);

    // Empty when there is no persistent data folder (then only the store is used).
    std::filesystem::path BackupPath() const;

    // Real time of the last scene-load save attempt and of the last write.
    float ResaveTime = 0.0f;
    float SaveTime = 0.0f;

private:
    float Now() const;

    const Platform::IClock& _clock;
    Platform::SettingsStore& _store;
    std::filesystem::path _persistentDataPath;
};

}  // namespace Gravlen
