#pragma once

namespace Gravlen {

// The refuel panel's offer. Its kind is the cab's StationStatus: 1 at a fuel station, 3 free
// with a rewarded ad, 4 by the roadside; for 1 and 4 also the price of one fuel unit.
struct RefuelOffer {
    static constexpr int Station = 1;
    static constexpr int Free = 3;
    static constexpr int Roadside = 4;
    // Units away from a station, free or paid.
    static constexpr int RoadsideCount = 50;

    int StationStatus = 0;
    int RefuelCount = 0;

    // At a station the tank is filled up (halves round to even; an overfilled tank takes
    // nothing).
    static RefuelOffer AtStation(float Fuelbox, float Fuel);
    // Elsewhere the free offer while an ad is ready, else the roadside one.
    static RefuelOffer Away(bool InAdReady) { return {InAdReady ? Free : Roadside, RoadsideCount}; }

    bool IsFree() const { return StationStatus == Free; }
    // The cash a paid offer takes; the free one takes none.
    int Price() const;

    bool operator==(const RefuelOffer&) const = default;
};

}  // namespace Gravlen
