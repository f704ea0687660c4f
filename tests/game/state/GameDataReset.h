#pragma once

#include "game/src/state/GameData.h"

namespace Gravlen::Testing {

// Puts the static game state back to how a run starts.
inline void ResetGameData() {
    GameData::Reset();
}

}  // namespace Gravlen::Testing
