/*
 * Keeps the live particles in one vector that Emit appends to and Step moves, ages and prunes.
 * Size and colour are worked out from age on request, so a change of Settings also reaches
 * particles in flight.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleSimulation::Emit(Vector2 at, int count, IRandom& random) {
    const int room = Settings.MaxParticles - static_cast<int>(_particles.size());
    // If MaxParticles drops below the number alive, room is negative and the loop does not run.
    const int n = std::min(count, room);
    for (int i = 0; i < n; ++i) {
        // With Direction 90 and Spread 30, random values 0 and 1 give 75 and 105 degrees.
        const float angle =
            (Settings.Direction + Settings.Spread * (random.Value() - 0.5f)) * DegToRad;
        _particles.push_back(
            {at, Vector2{std::cos(angle), std::sin(angle)} * Settings.Speed, 0.0f});
    }
}

void ParticleSimulation::Step(float dt) {
    if (dt <= 0.0f)
        return;
    for (Particle& p : _particles) {
        p.Velocity += Settings.Gravity * dt;
        p.Position += p.Velocity * dt;
        p.Age += dt;
    }
    std::erase_if(_particles, [&](const Particle& p) { return p.Age >= Settings.Lifetime; });
}

float ParticleSimulation::LifeFraction(const Particle& p) const {
    // Without a positive lifetime a particle counts as finished, which also avoids dividing by
    // zero.
    return Settings.Lifetime > 0.0f ? std::clamp(p.Age / Settings.Lifetime, 0.0f, 1.0f) : 1.0f;
}

float ParticleSimulation::SizeOf(const Particle& p) const {
    const float t = LifeFraction(p);
    return Settings.StartSize + (Settings.EndSize - Settings.StartSize) * t;
}

Color ParticleSimulation::ColorOf(const Particle& p) const {
    return Color::Lerp(Settings.StartColor, Settings.EndColor, LifeFraction(p));
}

}  // namespace Engine
