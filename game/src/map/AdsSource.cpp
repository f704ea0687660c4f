#include "game/src/map/AdsSource.h"

namespace Gravlen {

Orvina::Integrator::IAdsService* GameAdsService() {
    // The start-up wiring is not in the game yet: no context, so no ads.
    return nullptr;
}

}  // namespace Gravlen
