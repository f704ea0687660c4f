#pragma once

namespace Gravlen {

// What the truck tells the driver's cab about a fuel-station stop. The truck finds the cab
// among the objects of the registry by this interface.
class IRefuelStation {
public:
    virtual ~IRefuelStation() = default;
    // true: stopped at a station, open the refuel offer; false: left it, close the panel.
    virtual void RefuelStation(bool IsStation) = 0;
};

}  // namespace Gravlen
