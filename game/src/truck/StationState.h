#pragma once

namespace Gravlen {

// Steps of a truck's fuel-station state (0 away, 1 inside a station's area, 2 stopped there
// with the refuel offer open). The state itself is the truck's public `StationStatus`, which
// the cab also writes; each step says whether the refuel offer is to open or close.
struct StationState {
    enum class Offer { None, Open, Close };

    static constexpr float StopSpeed = 2.0f;

    // An overlapping second area changes nothing.
    static void Enter(int& StationStatus) {
        if (StationStatus == 0) {
            StationStatus = 1;
        }
    }

    static Offer Leave(int& StationStatus) {
        const bool wasOpen = StationStatus == 2;
        StationStatus = 0;
        return wasOpen ? Offer::Close : Offer::None;
    }

    static Offer Frame(int& StationStatus, float VehicleSpeed) {
        if (StationStatus == 1 && VehicleSpeed < StopSpeed) {
            StationStatus = 2;
            return Offer::Open;
        }
        return Offer::None;
    }
};

}  // namespace Gravlen
