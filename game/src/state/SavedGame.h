#pragma once

#include <cstddef>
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
    // A saved record is some kilobytes; a larger backup is not read.
    static constexpr std::size_t MaxBackupBytes = std::size_t{1} << 20;

    SavedGame(const Platform::IClock& InClock, Platform::SettingsStore& InStore,
              std::filesystem::path InPersistentDataPath);

    // The start-up load: the settings store, else the backup file, else a new game.
    void Load();
    // Replaces the table with the record in InString. A bad pair costs only itself: it is
    // left out with a warning naming the key and the source. A record that can't be read
    // whole is copied aside first, so the next save does not write over the only copy.
    bool GetData(const std::string& InString) { return GetData(InString, Source::Settings); }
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

    // Where an unreadable record from the settings store or the backup is copied.
    std::filesystem::path UnreadCopyPath(bool InFromBackup) const;

private:
    enum class Source { Settings, Backup };
    bool GetData(const std::string& InString, Source InSource);
    std::string Describe(Source InSource) const;
    void KeepCopy(const std::string& InString, Source InSource) const;
    float Now() const;

    const Platform::IClock& _clock;
    Platform::SettingsStore& _store;
    std::filesystem::path _persistentDataPath;
};

}  // namespace Gravlen
