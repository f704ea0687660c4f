#pragma once

#include "engine/core/World.h"

namespace Engine {

// For components that a system of the world keeps a list of while they are enabled.

// Adds member to the world's system S and returns that system; null (and nothing added) in
// a world without one.
template <typename S, typename M>
S* JoinSystem(World& world, M* member) {
    S* system = world.GetSystem<S>();
    if (system)
        system->Add(member);
    return system;
}

// Takes member out of the system it joined, if any, and forgets the system.
template <typename S, typename M>
void LeaveSystem(S*& system, M* member) {
    if (system)
        system->Remove(member);
    system = nullptr;
}

}  // namespace Engine
