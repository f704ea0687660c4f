#include "game/src/layout/SceneLayout.h"

#include <string>
#include <vector>

#include "game/src/layout/LayoutRounding.h"

namespace Gravlen::Layout {

namespace {

using Json = nlohmann::ordered_json;

// The float's shortest text read back, so a rounded 1.02f is written "1.02".
double Shortest(float value) {
    return std::stod(ShortestText(value));
}

bool SetNumber(Json& slot, float value) {
    if (!slot.is_number())
        return false;
    const double written = Shortest(value);
    if (slot.get<double>() == written)
        return false;
    slot = written;
    return true;
}

Json* FindComponent(Json& object, std::string_view type) {
    auto components = object.find("components");
    if (components == object.end() || !components->is_array())
        return nullptr;
    for (Json& component : *components) {
        if (component.is_object() && component.value("type", "") == type)
            return &component;
    }
    return nullptr;
}

Json& Fields(Json& component) {
    if (!component.contains("fields") || !component["fields"].is_object())
        component["fields"] = Json::object();
    return component["fields"];
}

struct Walk {
    const LayoutSwitches& Switches;
    Json* Root;
    int Changed = 0;
    int LabelNumber = 0;

    void Visit(Json& object) {
        if (!object.is_object())
            return;
        Positions(object);
        Polygons(object);
        Labels(object);
        auto children = object.find("children");
        if (children != object.end() && children->is_array()) {
            for (Json& child : *children)
                Visit(child);
        }
    }

    void Positions(Json& object) {
        auto transform = object.find("transform");
        if (transform == object.end() || !transform->contains("position"))
            return;
        Json& position = (*transform)["position"];
        if (!position.is_array() || position.size() < 2)
            return;
        const bool isRect = FindComponent(object, "RectTransform") != nullptr;
        for (std::size_t axis = 0; axis < 2; ++axis) {
            if (!position[axis].is_number())
                continue;
            const float value = position[axis].get<float>();
            if (Switches.IsCorrectPosition)
                Changed += SetNumber(position[axis], RoundToHundredths(value)) ? 1 : 0;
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

    void Polygons(Json& object) {
        if (!Switches.IsCorrectPolygon)
            return;
        Json* polygon = FindComponent(object, "PolygonCollider2D");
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

    void Labels(Json& object) {
        Json* label = FindComponent(object, "TextLabel");
        if (!label)
            return;
        const int number = LabelNumber++;
        if (Switches.ObjectName && &object != Root) {
            const std::string name = *Switches.ObjectName + " (" + std::to_string(number) + ")";
            if (object.value("name", "") != name) {
                object["name"] = name;
                ++Changed;
            }
        }
        if (Switches.TextColor) {
            Json color = Json::array();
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

int ApplyLayout(nlohmann::ordered_json& root, const LayoutSwitches& switches) {
    Walk walk{switches, &root};
    walk.Visit(root);
    return walk.Changed;
}

}  // namespace Gravlen::Layout
