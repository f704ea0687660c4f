#pragma once

namespace Engine {

class ComponentRegistry;

// Camera, SpriteRenderer, SplineShape and ParticleSystem, for scene files.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine
