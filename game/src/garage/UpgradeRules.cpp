/*
 * Turns an upgrade kind, a stage and a truck's data into the keys, prices and labels of an
 * upgrade. The functions keep no state. UpgradePriceLabel builds on UpgradePrice, and
 * UpgradeValueLabel sends its computed numbers through FormatGeneral. For chassis and wheels the
 * value label is itself a text key, so a caller needs IsNamedUpgrade to know whether to look it up
 * first.
 */
#include "game/src/garage/UpgradeRules.h"

#include <charconv>
#include <cmath>
#include <string>
#include "game/src/localisation/TextKeys.h"
#include "game/src/state/SaveKeys.h"

namespace Gravlen {

std::string_view UpgradeNameKey(UpgradeKind InKind) {
    switch (InKind) {
        case UpgradeKind::Engine:
            return TextKeys::EngineName;
        case UpgradeKind::Gearbox:
            return TextKeys::GearboxName;
        case UpgradeKind::Chassis:
            return TextKeys::ChassisName;
        case UpgradeKind::Fuelbox:
            return TextKeys::FuelTankName;
        case UpgradeKind::Wheels:
            return TextKeys::WheelsName;
    }
    return TextKeys::EngineName;
}

std::string_view StageSuffix(UpgradeKind InKind) {
    switch (InKind) {
        case UpgradeKind::Engine:
            return SaveKeys::EngineStage;
        case UpgradeKind::Gearbox:
            return SaveKeys::GearboxStage;
        case UpgradeKind::Chassis:
            return SaveKeys::ChassisStage;
        case UpgradeKind::Fuelbox:
            return SaveKeys::FuelboxStage;
        case UpgradeKind::Wheels:
            return SaveKeys::WheelsStage;
    }
    return "";
}

std::string StageKey(UpgradeKind InKind, int InTruckIndex) {
    return SaveKeys::Stage(InTruckIndex, StageSuffix(InKind));
}

// The stage passed in is the one already reached: with a ServicePrice of 500, leaving stage 0
// costs 500 and leaving stage 1 costs 1000. The top stage is not checked here, only in
// UpgradePriceLabel.
int UpgradePrice(const TruckData& InTruck, int InStage) {
    return InTruck.ServicePrice * (InStage + 1);
}

std::string UpgradePriceLabel(const TruckData& InTruck, int InStage) {
    if (InStage >= TopStage)
        return {};
    return std::to_string(UpgradePrice(InTruck, InStage)) + "$";
}

bool IsNamedUpgrade(UpgradeKind InKind) {
    return InKind == UpgradeKind::Chassis || InKind == UpgradeKind::Wheels;
}

std::string UpgradeValueLabel(UpgradeKind InKind, const TruckData& InTruck, int InStage) {
    // Serves as the index into the name lists below, so the stage must not be negative: the cast
    // would turn -1 into a huge index.
    const auto stage = static_cast<std::size_t>(InStage);
    // The base value is cut to a whole number first. The product is taken in double precision:
    // in single precision 17 x 1.2 x 4 comes out as 81.600006 and would print as 81.60001.
    const double factor = 0.2 * InStage + 1.0;
    switch (InKind) {
        case UpgradeKind::Engine: {
            const double mass = std::trunc(InTruck.TruckMass + InTruck.WorkMass);
            return FormatGeneral(mass * factor * 4.0) + " KW";
        }
        case UpgradeKind::Gearbox:
            // One is added per stage, so a Gearbox of 4 reads "SP 6" at stage 2.
            return "SP " + std::to_string(InTruck.Gearbox + InStage);
        case UpgradeKind::Chassis:
            return InTruck.ChassisName[stage];
        case UpgradeKind::Fuelbox:
            return FormatGeneral(std::trunc(static_cast<double>(InTruck.Fuelbox)) * factor) + " L";
        case UpgradeKind::Wheels:
            return InTruck.TireName[stage];
    }
    return {};
}

std::string FormatGeneral(double InValue) {
    char buffer[32];
    // With 7 digits, values from 10000000 up take an exponent, and the longest result still fits
    // the buffer. to_chars writes no terminator, so the text must end at result.ptr.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, InValue, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

}  // namespace Gravlen
