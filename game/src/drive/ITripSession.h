#pragma once

namespace Gravlen {

// What the drive screen's buttons ask of the trip session. The buttons find the session
// among the objects of the registry by this interface.
class ITripSession {
public:
    virtual ~ITripSession() = default;
    // Calls the tow service, or sends it away again.
    virtual void Help() = 0;
    virtual void Pause(bool IsPause) = 0;
    // Gives up the leg and goes back to the map.
    virtual void Map() = 0;
};

}  // namespace Gravlen
