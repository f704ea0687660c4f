#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"
#include "game/src/state/GameState.h"
#include "platform/EventList.h"

namespace Engine {
class Scene;
}

namespace Gravlen {

// Runs the first-run walk-through: puts the game into its starting state once, then creates
// the next hint sequence as each scene of the walk-through loads. Lives in the garage and
// stays across loads until the tutorial is completed; one per run.
class TutorialManager : public Engine::Component {
public:
    static constexpr int StartingCash = 400;
    static constexpr int StartingStock = 10;
    static constexpr int Completed = 2;

    inline static TutorialManager*& Instance = GameState::Current.TutorialManagerInstance;

    std::vector<Engine::TemplateRef> TutorialList;
    // The crane's buttons explained at the headquarters' unloading, the one visit of the
    // walk-through that has no sequence of its own; it stays until the visit ends.
    Engine::TemplateRef UnloadingHint;
    int Step = 0;

    void Recount();
    void GetTutorial();
    void SceneLoaded(Engine::Scene& scene);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::EventList<Engine::Scene&>::Key _sceneLoadedKey = nullptr;
};

}  // namespace Gravlen
