/*
 * Ties the type names that scene files use to their component classes; renaming a string here
 * breaks scenes that still use the old name.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SplineShape.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<SplineShape>("SplineShape");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace Engine
