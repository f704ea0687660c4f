#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "game/src/state/IntTable.h"
#include "platform/EventList.h"

namespace Gravlen {

struct TruckData;
class SoundManager;
class EconomicManager;
class ParticlesManager;
class TutorialManager;
class Bootstrap;

// Every piece of the game's mutable static state, held in one object so one reset covers it
// all. The classes keep their static names (GameData::Cash, TruckControl::Distance, ...) as
// references into Current; nothing else holds state that outlives a scene.
struct GameState {
    // GameData's fields, in its order.
    std::unordered_map<std::string, std::string> ContentList;
    IntTable DataList;
    std::unordered_map<std::type_index, Engine::Handle<Engine::EngineObject>> ObjectList;
    std::vector<int> Nodes;
    std::vector<int> Tracks;
    std::vector<int> Cargos;
    Platform::EventList<> SceneEvent;
    Platform::EventList<> TutorialEvent;
    Platform::EventList<int> CashEvent;
    Platform::EventList<int> CashRefusedEvent;
    std::shared_ptr<const TruckData> TruckInfo;
    float PlayTime = 0.0f;
    int PresceneIndex = 0;
    int SceneIndex = 0;
    int CurrentLevel = 0;
    int TruckIndex = 0;
    int TrailerIndex = 0;
    int TrackIndex = 0;
    int NodeIndex = 0;
    int CargoCount = 0;
    int TipIndex = -1;
    float TrackLength = 0.0f;
    std::function<void(int)> SceneLoader;

    // The persistent single objects, each while it lives.
    SoundManager* SoundManagerInstance = nullptr;
    EconomicManager* EconomicManagerInstance = nullptr;
    ParticlesManager* ParticlesManagerInstance = nullptr;
    TutorialManager* TutorialManagerInstance = nullptr;
    Engine::Handle<Bootstrap> BootstrapInstance;

    // The running trip and the opening story.
    float Distance = 0.0f;       // TruckControl::Distance
    float TotalDistance = 0.0f;  // TruckControl::TotalDistance
    int TargetIndex = 0;         // NodeManager::TargetIndex
    int StoryStep = 0;           // StoryManager::Step

    // The one instance. Defined below: a reference bound to a member of it is a constant,
    // so the classes' static names are usable from the start, whatever the order of
    // initialisation.
    static GameState Current;

    // Back to how a new process starts. Current is built anew in place because the event
    // lists cannot be assigned; every reference into it stays valid.
    static void Reset() {
        std::destroy_at(&Current);
        std::construct_at(&Current);
    }
};

inline GameState GameState::Current;

}  // namespace Gravlen
