#pragma once

#include "game/src/GameComponents.h"

namespace Gravlen::Testing {

// Puts the static game state back to how a run starts: the one reset the game, the tools
// and the benchmarks use.
inline void ResetGameData() {
    ResetGameState();
}

}  // namespace Gravlen::Testing
