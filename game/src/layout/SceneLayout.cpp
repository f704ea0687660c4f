/*
 * Rounds positions and polygon points and restyles text labels directly in a scene's JSON tree.
 * ApplyLayout starts one Walk at the root, and Visit handles an object before its children, in
 * file order. The walk carries two running values through the whole tree: the count of changes and
 * the number of the next label. Rounded numbers are stored through SetNumber, which leaves a slot
 * alone when it already holds the result, so a second run finds nothing more to round.
 */
#include "game/src/layout/SceneLayout.h"

#include <string>
#include <vector>

#include "game/src/layout/LayoutRounding.h"

namespace Gravlen::Layout {

namespace {

using Json = nlohmann::ordered_json;

// The float's shortest text read back, so a rounded 1.02f is written "1.02".
double Shortest(float InValue) {
    // Widening the float directly would store 1.02f as 1.01999998..., which is why it goes through
    // text.
    return std::stod(ShortestText(InValue));
}

// Returns whether the slot was rewritten, which the callers add to Changed. The comparison is by
// value, so an integer 3 matches 3.0 and stays an integer in the file.
bool SetNumber(Json& InSlot, float InValue) {
    if (!InSlot.is_number())
        return false;
    const double written = Shortest(InValue);
    if (InSlot.get<double>() == written)
        return false;
    InSlot = written;
    return true;
}

// Gives the first component of that type as a pointer into the tree, so edits through it change
// the document itself; null when there is none.
Json* FindComponent(Json& InObject, std::string_view InType) {
    auto components = InObject.find("components");
    if (components == InObject.end() || !components->is_array())
        return nullptr;
    for (Json& component : *components) {
        if (component.is_object() && component.value("type", "") == InType)
            return &component;
    }
    return nullptr;
}

// Puts an empty object in place when "fields" is absent or of another type, so the callers can
// assign into the result at once.
Json& Fields(Json& InComponent) {
    if (!InComponent.contains("fields") || !InComponent["fields"].is_object())
        InComponent["fields"] = Json::object();
    return InComponent["fields"];
}

struct Walk {
    const LayoutSwitches& Switches;
    Json* Root;
    int Changed = 0;
    int LabelNumber = 0;

    void Visit(Json& InObject) {
        if (!InObject.is_object())
            return;
        Positions(InObject);
        Polygons(InObject);
        Labels(InObject);
        auto children = InObject.find("children");
        if (children != InObject.end() && children->is_array()) {
            for (Json& child : *children)
                Visit(child);
        }
    }

    void Positions(Json& InObject) {
        auto transform = InObject.find("transform");
        if (transform == InObject.end() || !transform->contains("position"))
            return;
        Json& position = (*transform)["position"];
        if (!position.is_array() || position.size() < 2)
            return;
        const bool isRect = FindComponent(InObject, "RectTransform") != nullptr;
        for (std::size_t axis = 0; axis < 2; ++axis) {
            if (!position[axis].is_number())
                continue;
            const float value = position[axis].get<float>();
            if (Switches.IsCorrectPosition)
                Changed += SetNumber(position[axis], RoundToHundredths(value)) ? 1 : 0;
            // The slot is read again because the step above may have rewritten it. With both
            // switches on, 1.499 becomes 1.5 and then 2, and counts as two changes; with this
            // switch alone it becomes 1.
            if (Switches.IsCorrectRectPosition && isRect)
                Changed +=
                    SetNumber(position[axis], RoundToWhole(position[axis].get<float>())) ? 1 : 0;
        }
        if (Switches.IsCorrectRectPosition && isRect && position.size() > 2 &&
            position[2].is_number() && position[2].get<double>() != 0.0) {
            position[2] = 0;
            ++Changed;
        }
    }

    void Polygons(Json& InObject) {
        if (!Switches.IsCorrectPolygon)
            return;
        Json* polygon = FindComponent(InObject, "PolygonCollider2D");
        if (!polygon)
            return;
        Json& points = Fields(*polygon)["Points"];
        if (!points.is_array())
            return;
        for (Json& point : points) {
            for (std::size_t axis = 0; point.is_array() && axis < point.size() && axis < 2;
                 ++axis) {
                if (point[axis].is_number())
                    Changed +=
                        SetNumber(point[axis], RoundToHundredths(point[axis].get<float>())) ? 1 : 0;
            }
        }
    }

    void Labels(Json& InObject) {
        Json* label = FindComponent(InObject, "TextLabel");
        if (!label)
            return;
        // The number is taken before the root is ruled out, so a label on the root uses up 0 and
        // the next label is named "... (1)". Numbers also advance when no renaming is asked for.
        const int number = LabelNumber++;
        if (Switches.ObjectName && &InObject != Root) {
            const std::string name = *Switches.ObjectName + " (" + std::to_string(number) + ")";
            if (InObject.value("name", "") != name) {
                InObject["name"] = name;
                ++Changed;
            }
        }
        if (Switches.TextColor) {
            Json color = Json::array();
            // Bytes become fractions of one: 51 is stored as 0.2 and 255 as 1.
            for (int byte : *Switches.TextColor)
                color.push_back(Shortest(static_cast<float>(byte) / 255.0f));
            Fields(*label)["Color"] = color;
            ++Changed;
        }
        if (Switches.FontSize) {
            Fields(*label)["FontSize"] = *Switches.FontSize;
            Fields(*label)["RaycastTarget"] = false;
            ++Changed;
        }
    }
};

}  // namespace

int ApplyLayout(nlohmann::ordered_json& InRoot, const LayoutSwitches& InSwitches) {
    Walk walk{InSwitches, &InRoot};
    walk.Visit(InRoot);
    return walk.Changed;
}

}  // namespace Gravlen::Layout
