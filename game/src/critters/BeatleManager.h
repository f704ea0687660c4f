#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "platform/EventList.h"

namespace Engine {
class Scene;
}

namespace Gravlen {

// Keeps the run's beetles (its children) and, while a drive scene is loaded, drops the first
// idle one ahead of the truck every 2 s of game time.
class BeatleManager : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> BeatleList;

    void Callback(Engine::Scene& scene);
    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine SlowTick();
    void PlaceOne();

    Platform::EventList<Engine::Scene&>::Key _sceneLoadedKey = nullptr;
};

}  // namespace Gravlen
