#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Color.h"

namespace Engine {

struct ParticleSettings {
    float Lifetime = 1.0f;    // seconds
    float Speed = 2.0f;       // world units per second at emission
    float Direction = 90.0f;  // degrees, counter-clockwise from +x
    float Spread = 30.0f;     // full cone angle in degrees
    Vector2 Gravity{0.0f, -9.81f};
    float StartSize = 0.2f;  // world units
    float EndSize = 0.05f;
    Color StartColor;
    Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    int MaxParticles = 1000;
};

struct Particle {
    Vector2 Position;
    Vector2 Velocity;
    float Age = 0.0f;
};

// Particles thrown from a point, moved by gravity, sized and coloured over their life.
class ParticleSimulation {
public:
    ParticleSettings Settings;

    // Emits count particles at the point; none beyond MaxParticles alive.
    void Emit(Vector2 at, int count, IRandom& random);
    // Moves and ages every particle; drops those past their lifetime.
    void Step(float dt);
    void Clear() { _particles.clear(); }

    const std::vector<Particle>& Particles() const { return _particles; }
    // 0 at birth, 1 at the end of life.
    float LifeFraction(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

private:
    std::vector<Particle> _particles;
};

}  // namespace Engine
