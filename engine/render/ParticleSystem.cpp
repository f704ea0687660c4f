/*
 * Connects the particle simulation to a scene object: Update steps it on game time and feeds the
 * stream, and Draw gathers the particles into one batch of discs. The component's own Settings is
 * the one to edit, since Awake, Emit and Update copy it over the simulation's.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/DrawHelpers.h"

namespace Engine {

void ParticleSystem::Awake() {
    _simulation.Settings = Settings;
    _playing = PlayOnAwake;
}

void ParticleSystem::Emit(int count) {
    // Emit can be called between updates, so it picks up edited settings itself.
    _simulation.Settings = Settings;
    _simulation.Emit(Object().Position().XY(), count, GetWorld().Random());
}

void ParticleSystem::Update() {
    const float dt = GetWorld().Time().DeltaTime();
    _simulation.Settings = Settings;
    // Stepping comes before emission, so particles of the stream start at age 0 and first move in
    // the next update.
    _simulation.Step(dt);
    if (_playing && EmissionRate > 0.0f) {
        // At 20 per second and a step of 0.125 s, 2.5 are owed: 2 are emitted and 0.5 is carried,
        // so the next step owes 3.
        _owed += EmissionRate * dt;
        const int whole = static_cast<int>(std::floor(_owed));
        _owed -= static_cast<float>(whole);
        if (whole > 0)
            Emit(whole);
    }
}

bool ParticleSystem::Bounds(Vector2& min, Vector2& max) const {
    const auto& particles = _simulation.Particles();
    if (particles.empty())
        return false;
    // Size runs linearly between start and end, so the larger of the two covers every age; half of
    // it is the radius.
    const float r = std::max(Settings.StartSize, Settings.EndSize) * 0.5f;
    min = max = particles.front().Position;
    for (const Particle& p : particles) {
        min = {std::min(min.x, p.Position.x), std::min(min.y, p.Position.y)};
        max = {std::max(max.x, p.Position.x), std::max(max.y, p.Position.y)};
    }
    min -= {r, r};
    max += {r, r};
    return true;
}

void ParticleSystem::Draw(const DrawContext& context) {
    if (!context.Sdl)
        return;
    for (const Particle& p : _simulation.Particles()) {
        // Soft round puffs: a disc of the particle's size that fades to its rim.
        const float radius = _simulation.SizeOf(p) * 0.5f * context.View->PixelsPerUnit();
        _discs.SoftDisc(context.ToPixels(p.Position), radius, _simulation.ColorOf(p).ToSdl());
    }
    _discs.Draw(context.Sdl);
}

void ParticleSystem::Read(FieldReader& fields) {
    ReadSorting(fields);
    fields.Field("Lifetime", Settings.Lifetime);
    fields.Field("Speed", Settings.Speed);
    fields.Field("Direction", Settings.Direction);
    fields.Field("Spread", Settings.Spread);
    fields.Field("Gravity", Settings.Gravity);
    fields.Field("StartSize", Settings.StartSize);
    fields.Field("EndSize", Settings.EndSize);
    ReadColor(fields, "StartColor", Settings.StartColor);
    ReadColor(fields, "EndColor", Settings.EndColor);
    fields.Field("MaxParticles", Settings.MaxParticles);
    fields.Field("EmissionRate", EmissionRate);
    fields.Field("PlayOnAwake", PlayOnAwake);
}

}  // namespace Engine
