#pragma once

#include "engine/render/DrawHelpers.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

// Particles in world space from its object's position: bursts through Emit, and a steady
// stream of EmissionRate per second while playing. Runs on game time.
class ParticleSystem final : public WorldRenderer {
public:
    ParticleSettings Settings;
    float EmissionRate = 0.0f;
    bool PlayOnAwake = false;

    void Play() { _playing = true; }
    // Stops the stream; particles in flight live out their life.
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    // A burst at the object's position.
    void Emit(int count);
    const ParticleSimulation& Simulation() const { return _simulation; }

    bool Bounds(Vector2& min, Vector2& max) const override;
    void Draw(const DrawContext& context) override;
    void Read(FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    ParticleSimulation _simulation;
    float _owed = 0.0f;  // fractional particles of the stream
    bool _playing = false;
    StripBuilder _discs;  // every particle in one draw call
};

}  // namespace Engine
