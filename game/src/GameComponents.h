#pragma once

#include "engine/core/ComponentRegistry.h"

namespace Gravlen {

// Registers every game component that scene and template files name.
void RegisterGameComponents(Engine::ComponentRegistry& InRegistry);

// Puts the game's static state back to how a new process starts, for a second run of the
// game in one process (tests, the screenshot tool, benchmarks).
void ResetGameState();

}  // namespace Gravlen
