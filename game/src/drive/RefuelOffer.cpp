/*
 * Works out how many units fill the tank at a station and what an offer costs.
 */
#include "game/src/drive/RefuelOffer.h"

#include <algorithm>

#include "game/src/state/IntMath.h"

namespace Gravlen {

RefuelOffer RefuelOffer::AtStation(float Fuelbox, float Fuel) {
    return {Station, std::max(RoundToInt(Fuelbox - Fuel), 0)};
}

int RefuelOffer::Price() const {
    return IsFree() ? 0 : SaturatingMultiply(StationStatus, RefuelCount);
}

}  // namespace Gravlen
