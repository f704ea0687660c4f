#pragma once

namespace Gravlen {

// What the truck tells the driver's cab about a fuel-station stop. The cab registers itself
// in the object registry under this type.
class IRefuelStation {
public:
    virtual ~IRefuelStation() = default;
    // true: stopped at a station, open the refuel offer; false: left it, close the panel.
    virtual void RefuelStation(bool IsStation) = 0;
};

}  // namespace Gravlen
