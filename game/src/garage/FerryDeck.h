#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/src/garage/GarageVehicle.h"

namespace Gravlen {

// The ferry's deck on the boat screen: shows the player's own truck and trailer, the
// garage's models of them, side by side and centred on the deck, Gap reference units apart.
// Trucks and Trailers are the models by their indices; no trailer (index 0) shows none.
class FerryDeck : public Engine::Component {
public:
    std::vector<Engine::Handle<GarageTruck>> Trucks;
    std::vector<Engine::Handle<GarageTrailer>> Trailers;
    float Gap = 24.0f;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
};

}  // namespace Gravlen
