/*
 * Drops idle beetles from above, ahead of the truck, while the drive scene is loaded. The object
 * outlives scene changes, so one subscription made in Start serves each later load. A load stops
 * the running routine, then starts a fresh one or hides the beetles.
 */
#include "game/src/critters/BeatleManager.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "game/src/truck/Truck.h"

namespace Gravlen {

namespace {

constexpr double PlaceSeconds = 2.0;
constexpr float PlaceAhead = 20.0f;
constexpr float PlaceAbove = 20.0f;
constexpr float EndMargin = 30.0f;

}  // namespace

void BeatleManager::Read(Engine::FieldReader& fields) {
    fields.RequiredReferences("BeatleList", BeatleList);
}

void BeatleManager::Start() {
    DontDestroyOnLoad(Object());
    _sceneLoadedKey =
        GetWorld().Scenes().SceneLoaded.Add([this](Engine::Scene& scene) { Callback(scene); });
}

void BeatleManager::OnDestroy() {
    if (_sceneLoadedKey)
        GetWorld().Scenes().SceneLoaded.Remove(_sceneLoadedKey);
    _sceneLoadedKey = nullptr;
}

void BeatleManager::Callback(Engine::Scene& scene) {
    StopAllRoutines();
    if (scene.BuildIndex() == BuildIndex::Drive) {
        StartRoutine(SlowTick());
        return;
    }
    for (auto& beetle : BeatleList)
        beetle->SetActive(false);
}

Engine::Routine BeatleManager::SlowTick() {
    while (true) {
        PlaceOne();
        co_await Engine::WaitForSeconds{PlaceSeconds};
    }
}

void BeatleManager::PlaceOne() {
    const Truck* truck = GameData::GetObject<Truck>();
    if (!truck)
        return;
    const Engine::Vector3 p = truck->Object().Position();
    for (auto& beetle : BeatleList) {
        if (beetle->ActiveSelf())
            continue;
        // With the truck at x 100 the track must be longer than 130; the beetle then appears at x
        // 120, more than 10 short of the end.
        if (GameData::TrackLength > p.x + EndMargin) {
            beetle->SetPosition({p.x + PlaceAhead, p.y + PlaceAbove, p.z});
            beetle->SetRotation(0.0f);
            beetle->SetActive(true);
        }
        // The first idle beetle ends the search even if the track was too short to place it.
        return;
    }
}

}  // namespace Gravlen
