#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Assets.h"
#include "game/src/truck/TruckData.h"

namespace Gravlen {

// The tuning record of the selected truck: GameData.TruckInfo, or while none is chosen the
// catalogue's record for GameData.TruckIndex (a drive started without the garage).
std::shared_ptr<const TruckData> SelectedTruck(Engine::AssetStore& InAssets);

// The selected truck's stored upgrade stage under "{0}<suffix>", brought into 0..2.
int StoredStage(std::string_view InSuffix);

}  // namespace Gravlen
