#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "game/src/state/GameState.h"
#include "game/src/state/IntTable.h"
#include "game/src/state/SaveKeys.h"
#include "platform/EventList.h"

namespace Gravlen {

struct TruckData;

// The game's state for the whole run: the saved integer table, the text table, the object
// registry, the planned route, scene indexes and the game's events. Main thread only.
class GameData {
public:
    GameData() = delete;

    // Every table value is held XOR this mask; it never changes, or old saves stop reading.
    static constexpr int EncryptKey = 0x5C3A;
    static constexpr const char* SecureKey = SaveKeys::Cash;

    // The fields, each a name for its place in GameState::Current.
    inline static auto& ContentList = GameState::Current.ContentList;
    inline static auto& DataList = GameState::Current.DataList;
    inline static auto& ObjectList = GameState::Current.ObjectList;
    inline static auto& Nodes = GameState::Current.Nodes;
    inline static auto& Tracks = GameState::Current.Tracks;
    inline static auto& Cargos = GameState::Current.Cargos;
    inline static auto& SceneEvent = GameState::Current.SceneEvent;
    inline static auto& TutorialEvent = GameState::Current.TutorialEvent;
    inline static auto& CashEvent = GameState::Current.CashEvent;
    // A payment CheckCash turned down, with its price (the cash label shows it).
    inline static auto& CashRefusedEvent = GameState::Current.CashRefusedEvent;
    inline static auto& TruckInfo = GameState::Current.TruckInfo;
    inline static auto& PlayTime = GameState::Current.PlayTime;
    inline static auto& PresceneIndex = GameState::Current.PresceneIndex;
    inline static auto& SceneIndex = GameState::Current.SceneIndex;
    inline static auto& CurrentLevel = GameState::Current.CurrentLevel;
    inline static auto& TruckIndex = GameState::Current.TruckIndex;
    inline static auto& TrailerIndex = GameState::Current.TrailerIndex;
    inline static auto& TrackIndex = GameState::Current.TrackIndex;
    inline static auto& NodeIndex = GameState::Current.NodeIndex;
    inline static auto& CargoCount = GameState::Current.CargoCount;
    // The tip the boat screen showed last (-1: none yet).
    inline static auto& TipIndex = GameState::Current.TipIndex;
    inline static auto& TrackLength = GameState::Current.TrackLength;

    // How LoadScene reaches the runtime: switches to the scene with the given build index.
    // While unset, LoadScene asks the world of the running loop, if there is one.
    inline static auto& SceneLoader = GameState::Current.SceneLoader;

    static int GetValue(std::string_view InKey);
    static void SetValue(std::string_view InKey, int InValue);

    static int Cash() { return GetValue(SecureKey); }
    static int Level() { return GetValue(SaveKeys::Level); }
    static void Level(int InValue) { SetValue(SaveKeys::Level, InValue); }
    static int Story() { return GetValue(SaveKeys::Story); }
    static void Story(int InValue) { SetValue(SaveKeys::Story, InValue); }
    static int TutorialIndex() { return GetValue(SaveKeys::Tutorial); }
    static void TutorialIndex(int InValue) { SetValue(SaveKeys::Tutorial, InValue); }
    static int EventIndex() { return GetValue(SaveKeys::EventIndex); }
    static void EventIndex(int InValue) { SetValue(SaveKeys::EventIndex, InValue); }
    static int EventTime() { return GetValue(SaveKeys::EventTime); }
    static void EventTime(int InValue) { SetValue(SaveKeys::EventTime, InValue); }

    static void AddCash(int InValue);
    static bool CheckCash(int InValue);

    static int CargoReward(float InValue);
    static int CalculateReward(float InValue);

    static int GetExportCount(int EconomicIndex);
    // Adds InValue (may be negative) to the producer's stock.
    static void SetExportCount(int EconomicIndex, int InValue);
    static int GetImportCount(int EconomicIndex, int InIndex);
    // Adds InValue (may be negative) to the ingredient slot's stock.
    static void SetImportCount(int EconomicIndex, int InIndex, int InValue);
    // The stored value is saved data: callers that index a task list with it must clamp.
    static int GetProgressIndex(int EconomicIndex);
    static void SetProgressIndex(int EconomicIndex, int InValue);
    static int GetTaskImportCount(int EconomicIndex);
    static void SetTaskImportCount(int EconomicIndex, int InValue);

    static std::string GetContent(std::string_view InKey);

    // The registry holds one live object per type, not owned; an object destroyed while
    // registered reads as none.
    template <class T>
    static void SetObject(T* InObject) {
        SetObjectAs<T>(InObject);
    }
    // Registers the object under a type it is found by, such as an interface it implements.
    template <class Key, class T>
    static void SetObjectAs(T* InObject) {
        ObjectList[std::type_index(typeid(Key))] = Engine::Handle<Engine::EngineObject>(InObject);
    }
    template <class T>
    static T* GetObject() {
        auto it = ObjectList.find(std::type_index(typeid(T)));
        return it == ObjectList.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    template <class T>
    static void RemoveObject(T* /*InObject*/) {
        ObjectList.erase(std::type_index(typeid(T)));
    }

    static void LoadScene(int InValue, int InIndex);
};

}  // namespace Gravlen
