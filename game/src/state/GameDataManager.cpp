#include "game/src/state/GameDataManager.h"

#include <exception>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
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

void GameDataManager::OnApplicationPause(bool InPaused) {
    if (InPaused && _saved)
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
    // The backup sits in the folder of the settings file (the persistent data folder). A
    // store kept in memory (headless runs) means a run that must not touch saved files.
    std::filesystem::path folder;
    if (!store->Path().empty())
        folder = store->Path().has_parent_path() ? store->Path().parent_path() : ".";
    _saved = std::make_unique<SavedGame>(GetWorld().Clock(), *store, folder);
    return *_saved;
}

}  // namespace Gravlen
