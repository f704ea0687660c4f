#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/src/economy/CargoData.h"
#include "game/src/state/GameState.h"
#include "platform/EventList.h"

namespace Gravlen {

// The production economy: the run's one cargo database and, once a second of game time,
// one production step at one producer. Stocks live in GameData's saved table ("{n}et"
// product, "{n}it{k}" ingredient slot k). Persists across scene loads; a second copy that
// starts later destroys its object.
//
// Readers (task panel, loading scene): EconomicManager::Instance->Databases[node], and
// EconomicEvent (raised with the producer's index after it made one unit; remove your
// handler when you go).
class EconomicManager : public Engine::Component {
public:
    static constexpr int MaxStock = 19;  // production stops above this product stock
    static constexpr double TickSeconds = 1.0;

    inline static EconomicManager*& Instance = GameState::Current.EconomicManagerInstance;

    Platform::EventList<int> EconomicEvent;
    CargoDatabase Databases;
    int EconomicIndex = 0;

    // Gives every entry its dependency depth: 1 without ingredients, else 1 + the deepest
    // ingredient; entries that depend on a cycle keep 0 and are logged.
    void SetLevel();
    // Every ingredient of entry InIndex has a level (true without ingredients).
    bool Check(int InIndex) const;
    // Producer InIndex can make one unit now.
    bool IsCraft(int InIndex) const;
    // One production step at EconomicIndex, then on to the next producer.
    void SlowTick();

    // "Databases": the cargo database asset name (checked when the scene loads).
    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Production();
};

}  // namespace Gravlen
