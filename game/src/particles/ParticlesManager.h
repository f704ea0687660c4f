#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "game/src/state/GameState.h"

namespace Gravlen {

// The run's shared particle emitters. Emitter n throws the dirt of ground layer 10 + n; the
// critters' burst has an index of its own. Which effect sits at which index is scene data.
class ParticlesManager : public Engine::Component {
public:
    inline static ParticlesManager*& Instance = GameState::Current.ParticlesManagerInstance;

    std::vector<Engine::Handle<Engine::ParticleSystem>> ParticlesList;
    std::vector<Engine::Handle<Engine::GameObject>> TransformsList;

    // Moves emitter ParticlesIndex to the point and throws that many particles at once. An
    // index without an emitter (a ground layer with no effect of its own) throws nothing.
    void Emit(int ParticlesIndex, Engine::Vector3 ParticlesPosition, int ParticlesCount);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Gravlen
