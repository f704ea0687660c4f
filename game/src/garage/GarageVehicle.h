#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// A wheel picture of a garage model; it shows the selected truck's wheel sprite of a stage.
class GarageVehicleWheel : public Engine::Component {
public:
    bool IsFront = false;

    // Element InValue of GameData.TruckInfo's FrontWheel (front) or RearWheel (rear).
    void Wheel(int InValue);

    void Read(Engine::FieldReader& fields) override;
};

// One truck model of the garage carousel. VehicleIndex is the truck it shows; CouplerIndex
// comes from the truck catalogue when the garage starts.
class GarageTruck : public Engine::Component {
public:
    int VehicleIndex = 0;
    int CouplerIndex = 0;

    // Shows wheel stage InValue on every wheel of the model that is shown with it.
    void Wheel(int InValue);

    void Read(Engine::FieldReader& fields) override;

protected:
    // First shown: the garage has just made this truck the selected one.
    void Awake() override;
};

// One trailer model of the garage carousel; TrailerIndex 0 is the no-trailer entry. Price
// and coupler come from the truck catalogue when the garage starts.
class GarageTrailer : public Engine::Component {
public:
    int TrailerIndex = 0;
    int TrailerPrice = 0;
    int CouplerIndex = 0;

    void Read(Engine::FieldReader& fields) override;
};

}  // namespace Gravlen
