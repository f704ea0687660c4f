/*
 * Steps through TutorialList, creating one entry per GetTutorial call as the matching scene loads.
 * Awake resets the cash, stage, node and stock, creates the first entry and subscribes to
 * SceneLoaded, which then compares the build index with Step to choose what comes next. The object
 * outlives scene changes until the last step marks the tutorial Completed.
 */
#include "game/src/tutorial/TutorialManager.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/state/SceneTable.h"

namespace Gravlen {

void TutorialManager::Read(Engine::FieldReader& fields) {
    std::vector<std::string> names;
    fields.Field("TutorialList", names);
    TutorialList.clear();
    for (auto& name : names)
        TutorialList.push_back({std::move(name)});
    fields.Template("UnloadingHint", UnloadingHint);
}

void TutorialManager::Awake() {
    // A second garage visit during the walk-through finds the first manager still running.
    if (GameData::TutorialIndex() > 0 || (Instance && Instance != this)) {
        // Returns before subscribing, so this duplicate's OnDestroy has no key to remove.
        Destroy(Object());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(Object());
    Recount();
    GetTutorial();
    _sceneLoadedKey =
        GetWorld().Scenes().SceneLoaded.Add([this](Engine::Scene& scene) { SceneLoaded(scene); });
}

void TutorialManager::OnDestroy() {
    if (_sceneLoadedKey)
        GetWorld().Scenes().SceneLoaded.Remove(_sceneLoadedKey);
    _sceneLoadedKey = nullptr;
    // A duplicate destroyed from Awake must not clear the running manager's Instance.
    if (Instance == this)
        Instance = nullptr;
}

void TutorialManager::Recount() {
    // Only tops up: 150 becomes 400, while 500 stays 500.
    const int missing = StartingCash - GameData::Cash();
    if (missing > 0)
        GameData::AddCash(missing);
    GameData::SetValue(SaveKeys::Stage(0, SaveKeys::ChassisStage), 0);
    GameData::SetValue(SaveKeys::Node, 0);
    for (int producer = 1; producer <= 5; ++producer)
        GameData::SetExportCount(producer, StartingStock);
}

void TutorialManager::GetTutorial() {
    // Step moves on even without an entry to create, so a short list skips hints but does not
    // stall the sequence.
    if (Step >= 0 && Step < static_cast<int>(TutorialList.size()))
        Instantiate(TutorialList[static_cast<std::size_t>(Step)].Name);
    ++Step;
}

void TutorialManager::SceneLoaded(Engine::Scene& scene) {
    const int index = scene.BuildIndex();
    // Step is the index of the next entry. Awake uses entry 0, so the order is Map 1, Drive 2, Map
    // 3, Loading 4, Map 5, Map 6.
    const bool next =
        (index == BuildIndex::Map && (Step == 1 || Step == 3 || Step == 5 || Step == 6)) ||
        (index == BuildIndex::Drive && Step == 2) || (index == BuildIndex::Loading && Step == 4);
    if (next) {
        GetTutorial();
        return;
    }
    if (index == BuildIndex::Loading && Step == 7 &&
        GameData::SceneIndex == SceneIndex::ImportVisit) {
        if (UnloadingHint.IsSet())
            Instantiate(UnloadingHint.Name);
        return;
    }
    if (index != BuildIndex::Map || Step != 7)
        return;
    if (GameData::CargoCount > 0) {
        // Cargo still aboard: the unloading sequence again.
        Step = 6;
        // Creates entry 6 and puts Step back to 7, so the next Map load tests the cargo again.
        GetTutorial();
        return;
    }
    GetTutorial();
    GetWorld().Time().SetTimeScale(0.0f);
    GameData::TutorialIndex(Completed);
    Destroy(Object());
}

}  // namespace Gravlen
