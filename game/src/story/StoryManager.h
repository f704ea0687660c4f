#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRef.h"
#include "game/src/state/GameState.h"
#include "platform/EventList.h"

namespace Gravlen {

class Story;

// Tells the opening story of a new game in three parts: at the first garage, the first map
// and the first drive. Keeps itself alive across scene loads until the last part is told.
class StoryManager : public Engine::Component {
public:
    // The part told next: 0 garage pages, 1 map pages, 2 drive pages. Lives for the run.
    inline static int& Step = GameState::Current.StoryStep;

    Engine::TemplateRef StoryTemplate;

    // A new panel from StoryTemplate showing pages InFirst to InLast.
    Story* ShowStory(int InFirst, int InLast);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SceneLoaded(Engine::Scene& scene);
    void Unsubscribe();

    Platform::EventList<Engine::Scene&>::Key _sceneLoadedKey = nullptr;
};

}  // namespace Gravlen
