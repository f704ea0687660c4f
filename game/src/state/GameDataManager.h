#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/src/state/SavedGame.h"
#include "platform/EventList.h"
#include "platform/Settings.h"

namespace Gravlen {

// Keeps the saved game: loads it when it starts, then saves after scene loads (with the
// backup file, at most every 300 s), on pause and on quit. The store is the world's; the
// backup file goes in the store file's folder. One per run, in a scene that
// loads once: a second one would load the stored record again over the table in memory.
class GameDataManager : public Engine::Component {
public:
    static constexpr const char* DataName = SavedGame::DataName;

    bool GetData(const std::string& InString) { return Saved().GetData(InString); }
    void GetBackup() { Saved().GetBackup(); }
    static void Recount() { SavedGame::Recount(); }
    void Callback(Engine::Scene& scene);
    void SaveGameData(bool IsBackup) { Saved().SaveGameData(IsBackup); }

    float ResaveTime() const { return _saved ? _saved->ResaveTime : 0.0f; }
    float SaveTime() const { return _saved ? _saved->SaveTime : 0.0f; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool InPaused) override;
    void OnApplicationQuit() override;

private:
    SavedGame& Saved();

    std::unique_ptr<Platform::SettingsStore> _ownStore;
    std::unique_ptr<SavedGame> _saved;
    Platform::EventList<Engine::Scene&>::Key _sceneLoadedKey = nullptr;
};

}  // namespace Gravlen
