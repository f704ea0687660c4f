/*
 * Keeps the shared particle emitters alive across scenes and fires one at a given point on
 * request. The two lists run in parallel: one index names both the emitter and the object that is
 * moved for it.
 */
#include "game/src/particles/ParticlesManager.h"
#include "engine/core/FieldReader.h"

namespace Gravlen {

void ParticlesManager::Read(Engine::FieldReader& fields) {
    fields.RequiredReferences("ParticlesList", ParticlesList);
    fields.RequiredReferences("TransformsList", TransformsList);
}

void ParticlesManager::Awake() {
    Instance = this;
    DontDestroyOnLoad(Object());
}

void ParticlesManager::OnDestroy() {
    // Another manager may have taken the pointer since; only its present holder clears it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ParticlesManager::Emit(int ParticlesIndex, Engine::Vector3 ParticlesPosition,
                            int ParticlesCount) {
    if (ParticlesIndex < 0 || ParticlesIndex >= static_cast<int>(ParticlesList.size()) ||
        ParticlesIndex >= static_cast<int>(TransformsList.size())) {
        return;
    }
    const auto i = static_cast<std::size_t>(ParticlesIndex);
    TransformsList[i]->SetPosition(ParticlesPosition);
    ParticlesList[i]->Emit(ParticlesCount);
}

}  // namespace Gravlen
