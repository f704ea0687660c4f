#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/src/truck/TruckData.h"

namespace Gravlen {

// The five upgrade kinds of a truck, each with a stage of 0, 1 or 2 stored per truck.
enum class UpgradeKind { Engine, Gearbox, Chassis, Fuelbox, Wheels };

inline constexpr std::array<UpgradeKind, 5> UpgradeKinds = {
    UpgradeKind::Engine, UpgradeKind::Gearbox, UpgradeKind::Chassis, UpgradeKind::Fuelbox,
    UpgradeKind::Wheels};

inline constexpr int TopStage = TruckData::StageCount - 1;

// The suffix of the kind's stored key "{truck}<suffix>": "en", "gx", "cs", "fx", "wl".
std::string_view StageSuffix(UpgradeKind InKind);
// The text key of the kind's name (TextKeys::EngineName, ...).
std::string_view UpgradeNameKey(UpgradeKind InKind);
std::string StageKey(UpgradeKind InKind, int InTruckIndex);

// What the next stage from InStage costs: ServicePrice x (stage + 1).
int UpgradePrice(const TruckData& InTruck, int InStage);
// "{0}$" of the next stage's price, empty at the top stage.
std::string UpgradePriceLabel(const TruckData& InTruck, int InStage);
// What the stage gives: "7200 KW", "SP 4", "120 L", or the chassis or tyre name's text key.
// InStage must already be in 0..2.
std::string UpgradeValueLabel(UpgradeKind InKind, const TruckData& InTruck, int InStage);
// Whether the value label is a text key to look up rather than a text to show.
bool IsNamedUpgrade(UpgradeKind InKind);

// A value in the general format with at most 7 significant digits, with no
// trailing zeros or decimal point ("120", "7200", "1.5E+07").
std::string FormatGeneral(double InValue);

}  // namespace Gravlen
