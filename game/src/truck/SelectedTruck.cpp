/*
 * Resolves which truck's record and upgrade stages apply, falling back from the chosen record to
 * the parsed catalogue and then to a default record.
 */
#include "game/src/truck/SelectedTruck.h"

#include <string>

#include "game/src/state/GameData.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/truck/TruckCatalogue.h"
#include "platform/Log.h"

namespace Gravlen {

std::shared_ptr<const TruckData> SelectedTruck(Engine::AssetStore& InAssets) {
    if (GameData::TruckInfo) {
        return GameData::TruckInfo;
    }
    try {
        auto text = InAssets.LoadText("data/trucks");
        if (text) {
            // The record is copied out because the parsed catalogue is a temporary that ends with
            // this statement.
            return std::make_shared<const TruckData>(
                TruckCatalogue::Parse(text->Text).Truck(GameData::TruckIndex).Data);
        }
        Platform::Log::Error("[Truck] no truck catalogue");
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("Error: ") + error.what());
    }
    // Callers get defaults here, not null.
    return std::make_shared<const TruckData>();
}

int StoredStage(std::string_view InSuffix) {
    return TruckData::ClampStage(
        GameData::GetValue(SaveKeys::Stage(GameData::TruckIndex, InSuffix)));
}

}  // namespace Gravlen
