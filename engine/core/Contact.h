#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class Component;

inline constexpr int MaxContactPoints = 4;

// One side of a touching pair, as a contact or trigger callback sees it. The other side's
// layer and tag are copied, so they stay readable when it is destroyed in the same step.
struct ContactInfo {
    Handle<GameObject> Other;         // the object of the other collider
    Handle<Component> OtherCollider;  // the other collider component
    int OtherLayer = 0;
    std::string OtherTag;
    std::array<Vector2, MaxContactPoints> Points{};  // world space; none for triggers
    int PointCount = 0;
    Vector2 Normal;  // unit, from the other collider toward this one
};

enum class ContactPhase { Enter, Stay, Exit };

}  // namespace Engine
