#pragma once

#include "engine/core/ComponentRegistry.h"

namespace Gravlen {

// Registers every game component that scene and template files name.
void RegisterGameComponents(Engine::ComponentRegistry& registry);

}  // namespace Gravlen
