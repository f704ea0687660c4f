#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Gravlen {

class GarageManager;

// Binds the button on its object to one operation of the garage: "Next" (Value is the step),
// "Revert", "Quit", or an upgrade row's "BuyEngine", "BuyGearbox", "BuyChassis",
// "BuyFuelbox", "BuyWheels".
class GarageButton : public Engine::Component {
public:
    std::string Action;
    int Value = 0;

    void Read(Engine::FieldReader& fields) override;
    // Runs the bound operation on InManager (the upgrade rows on its upgrade panel).
    void Run(GarageManager& InManager) const;

protected:
    void Start() override;

private:
    void Click() const;

    void (*_operation)(GarageManager&, int) = nullptr;  // bound from Action when read
};

}  // namespace Gravlen
