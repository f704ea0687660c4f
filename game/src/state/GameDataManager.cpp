#include "game/src/state/GameDataManager.h"

#include <exception>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace Gravlen {

void GameDataManager::Start() {
    DontDestroyOnLoad(Object());
    _sceneLoadedKey =
        GetWorld().Scenes().SceneLoaded.Add([this](Engine::Scene& scene) { Callback(scene); });
    Saved().Load();
}

void GameDataManager::Callback(Engine::Scene& /*scene*/) {
    Saved().Callback();
}

void GameDataManager::OnDestroy() {
    if (_sceneLoadedKey)
        GetWorld().Scenes().SceneLoaded.Remove(_sceneLoadedKey);
    _sceneLoadedKey = nullptr;
}

void GameDataManager::OnApplicationPause(bool paused) {
    if (paused && _saved)
        _saved->SaveGameData(false);
}

void GameDataManager::OnApplicationQuit() {
    if (_saved)
        _saved->SaveGameData(false);
}

SavedGame& GameDataManager::Saved() {
    if (_saved)
        return *_saved;
    Platform::SettingsStore* store = GetWorld().Settings();
    if (!store) {
        Platform::Log::Error("GameDataManager: no settings store; saves stay in memory");
        _ownStore = std::make_unique<Platform::SettingsStore>();
        store = _ownStore.get();
    }
    std::filesystem::path folder;
    try {
        folder = Platform::Files::PersistentDataPath();
    } catch (const std::exception& error) {
        // The settings store still keeps the game; only the backup file is lost.
        Platform::Log::Warning(std::string("Error: ") + error.what());
    }
    _saved = std::make_unique<SavedGame>(GetWorld().Clock(), *store, folder);
    return *_saved;
}

}  // namespace Gravlen
