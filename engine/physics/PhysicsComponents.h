#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"

namespace Engine {

// Registers Rigidbody2D, the colliders, the joints and SurfaceEffector2D under their class
// names for scene and template files.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
