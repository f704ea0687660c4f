#pragma once

#include "game/src/GameComponents.h"

namespace Gravlen::Testing {

// Puts the static game state back to how a run starts: the one reset the game, the tools
// and the benchmarks use.
inline void ResetGameData() {
    ResetGameState();
}

// The game's static state fresh while alive, and put back afterwards.
class FreshGameState {
public:
    FreshGameState() { ResetGameData(); }
    ~FreshGameState() { ResetGameData(); }
    FreshGameState(const FreshGameState&) = delete;
    FreshGameState& operator=(const FreshGameState&) = delete;
};

}  // namespace Gravlen::Testing
