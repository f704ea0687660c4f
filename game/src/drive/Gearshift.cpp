/*
 * Decides gears, truck orders and all-wheel-drive changes from the values passed in, keeping no
 * state, so the cab must store each result.
 */
#include "game/src/drive/Gearshift.h"

#include <algorithm>
#include <cmath>

namespace Gravlen {

int Gearshift::Shift(int GearboxIndex, float SpeedValue, int GearboxRange, bool InSlipping) {
    // The two tests leave a band where the gear holds: gear 2 goes up at speed 2.1, while gear 3
    // stays at 1.9 and goes down at 1.7, since ceil(1.7 + 0.2) is 2.
    if (static_cast<float>(GearboxIndex) < std::ceil(SpeedValue) && GearboxIndex < GearboxRange &&
        !InSlipping)
        return GearboxIndex + 1;
    if (std::ceil(SpeedValue + GearLead) < static_cast<float>(GearboxIndex) && GearboxIndex >= 2)
        return GearboxIndex - 1;
    return GearboxIndex;
}

int Gearshift::Select(int SelectorIndex, float SpeedValue, int GearboxRange) {
    // The lower bound matters at standstill, where the ceiling of 0 would give gear 0.
    if (SelectorIndex <= Automatic)
        return std::min(std::max(static_cast<int>(std::ceil(SpeedValue)), 1), GearboxRange);
    if (!IsReverse(SelectorIndex))
        return SelectorIndex;
    return 1;
}

std::string Gearshift::Text(int SelectorIndex, int GearboxIndex) {
    if (IsReverse(SelectorIndex))
        return "R";
    return (SelectorIndex == Automatic ? "D" : "M") + std::to_string(GearboxIndex);
}

DriveOrder Gearshift::Order(bool IsBrake, bool IsDrive, bool IsEngine, int SelectorIndex,
                            int GearboxIndex, int AwdStatus) {
    if (IsBrake)
        return {DriveOrder::Kind::Brake};
    if (!IsDrive || !IsEngine)
        return {DriveOrder::Kind::Loose};
    const bool reverse = IsReverse(SelectorIndex);
    const float gear = reverse ? ReverseGear : static_cast<float>(GearboxIndex);
    // At status 2, gear 4 sends 0 and gear 3 sends 2; the cab's own status is unchanged, so all
    // wheels drive again after shifting down.
    const int awd = AwdStatus == 2 && !reverse && GearboxIndex > AwdTopGear ? 0 : AwdStatus;
    return {DriveOrder::Kind::Drive, gear, awd};
}

Gearshift::Awd Gearshift::SwitchAwd(Awd InNow, int ChassisStage, int GearboxStage,
                                    int SelectorIndex) {
    // Switching off restores the full range but keeps the gear.
    if (InNow.AwdStatus != 0)
        return {0, GearboxStage, InNow.GearboxIndex};
    Awd next = InNow;
    next.AwdStatus = ChassisStage;
    // The limit is set only when switched on in D; a later move to D clamps to it.
    if (LocksGears(ChassisStage) && SelectorIndex == Automatic) {
        next.GearboxRange = AwdTopGear;
        next.GearboxIndex = std::min(InNow.GearboxIndex, AwdTopGear);
    }
    return next;
}

}  // namespace Gravlen
