#pragma once

// Value types shared by the physics world and the physics components.
//
// Conventions of the physics layer:
// - Game space: +x forward, +y up, scene units (one unit is one Box2D metre).
// - Angles are degrees about z, counter-clockwise positive; angular velocities are degrees per
//   second. The only exception is the hinge motor (see HingeJoint2D / PhysicsHinge).
// - Friction of two touching colliders mixes as sqrt(a * b) (Box2D's rule): a collider with
//   friction 0 makes the pair frictionless, two colliders of friction 0.4 give 0.4, and 0.4 with
//   1.0 gives about 0.63. Bounciness mixes as max(a, b).
// - Layers 0..31; whether two layers touch is the LayerMatrix, not Box2D's category bits.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/Errors.h"

namespace Engine {

inline constexpr int PhysicsLayerCount = 32;
inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

inline constexpr float DegreesPerRadian = 57.29577951308232f;
inline constexpr float RadiansPerDegree = 0.017453292519943295f;

// A collider shape that Box2D cannot hold (zero size, too few or too close points).
class ShapeError : public Platform::NamedError {
public:
    using NamedError::NamedError;
    const char* TypeName() const noexcept override { return "ShapeError"; }
};

// Which of the 32 layers collide with which; symmetric, all pairs collide at first.
class LayerMatrix {
public:
    LayerMatrix() { _masks.fill(AllLayers); }

    bool Collides(int a, int b) const;
    void SetCollision(int a, int b, bool collide);
    // The layers that layer a collides with, one bit per layer.
    std::uint32_t MaskOf(int a) const;

private:
    std::array<std::uint32_t, PhysicsLayerCount> _masks;
};

// Friction material of a collider.
struct PhysicsMaterial {
    float Friction = 0.4f;
    float Bounciness = 0.0f;
};

// Which colliders a query or a resting-piece check counts. The default counts every layer and
// leaves triggers out.
struct ContactFilter2D {
    bool UseLayerMask = false;
    std::uint32_t LayerMask = AllLayers;
    bool UseTriggers = false;

    static ContactFilter2D Layers(std::uint32_t mask, bool useTriggers) {
        return ContactFilter2D{true, mask, useTriggers};
    }
    bool Accepts(int layer, bool isTrigger) const {
        if (isTrigger && !UseTriggers) {
            return false;
        }
        return !UseLayerMask || ((LayerMask >> layer) & 1u) != 0;
    }
};

enum class BodyType { Static, Kinematic, Dynamic };

// Axis freezes of a body, combinable; world axes.
enum class RigidbodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) |
                                               static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D value, RigidbodyConstraints2D flag) {
    return (static_cast<std::uint8_t>(value) & static_cast<std::uint8_t>(flag)) ==
           static_cast<std::uint8_t>(flag);
}

// Shapes in the body's own frame (the physics components bake object offsets, rotation and
// mirroring into them).
struct CircleGeometry {
    b2Vec2 Center{0.0f, 0.0f};
    float Radius = 0.5f;
};
struct PolygonGeometry {
    std::vector<b2Vec2> Points;  // any winding, simple (concave is split into convex pieces)
};
// An open chain; it collides on the left side of its point order, so a chain laid out
// from left to right is solid from above.
struct ChainGeometry {
    std::vector<b2Vec2> Points;
};

class PhysicsCollider;

// The nearest hit of a cast.
struct CastHit {
    PhysicsCollider* Collider = nullptr;
    b2Vec2 Point{0.0f, 0.0f};
    b2Vec2 Normal{0.0f, 0.0f};
    float Distance = 0.0f;
};

enum class ContactKind {
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    TriggerEnter,
    TriggerStay,
    TriggerExit
};

inline constexpr int MaxReportedContactPoints = 4;

// One contact event for one side ("self") of a pair; the normal points from the other
// collider toward self. The other side's layer and tag are kept even after it is destroyed;
// the tag's text lives until the next step.
struct ContactEvent {
    ContactKind Kind = ContactKind::CollisionEnter;
    std::uint64_t SelfId = 0;
    std::uint64_t OtherId = 0;
    int OtherLayer = 0;
    std::string_view OtherTag;
    std::array<b2Vec2, MaxReportedContactPoints> Points{};
    int PointCount = 0;
    b2Vec2 Normal{0.0f, 0.0f};
};

// Lines and circles of colliders and joints in world space, for a debug overlay.
struct DebugDrawData {
    struct Polyline {
        std::vector<b2Vec2> Points;
        bool Closed = false;
        bool IsTrigger = false;
    };
    struct Circle {
        b2Vec2 Center;
        float Radius;
        float Rotation;  // degrees; lets the renderer draw a spoke
        bool IsTrigger;
    };
    struct Segment {
        b2Vec2 A;
        b2Vec2 B;
    };
    std::vector<Polyline> Shapes;
    std::vector<Circle> Circles;
    std::vector<Segment> Joints;
};

}  // namespace Engine
