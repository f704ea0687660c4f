#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Gravlen::Layout {

// The tidying switches, applied to a scene or template file's object tree.
struct LayoutSwitches {
    bool IsCorrectPosition = false;               // object positions to two decimals
    bool IsCorrectRectPosition = false;           // screen-rectangle positions to whole units, z 0
    bool IsCorrectPolygon = false;                // polygon collider points to two decimals
    std::optional<std::string> ObjectName;        // rename the objects of text labels
    std::optional<std::array<int, 4>> TextColor;  // recolour text labels (bytes)
    std::optional<float> FontSize;                // restyle text labels
};

// Tidies the object `root` (a file's object entry) and everything below it. The label on
// root itself keeps its name. Returns how many values changed.
int ApplyLayout(nlohmann::ordered_json& InRoot, const LayoutSwitches& InSwitches);

}  // namespace Gravlen::Layout
