#pragma once

// The physics system of a World: one Box2D world stepped on the fixed step of game time.
//
// - Bodies follow the object tree. Before a step, any object moved, rotated, scaled or
//   reparented by code since the last step has its bodies (and those below it) teleported
//   to the new world pose and its colliders reshaped; after the step, every dynamic and
//   kinematic body writes its pose back, parents before children.
// - Hiding an object disables its bodies and colliders (their contacts end with exit events);
//   a layer change takes effect at once.
// - Contacts are collected during the step and delivered after it, to the object of each
//   collider and, when that differs, to the object of its rigid body.
// - Friction: a touching pair gets sqrt(friction a * friction b); bounciness: max(a, b).
// - Hinge motors: a positive speed turns the body clockwise against its connected body, so a
//   wheel rolls toward +x (see HingeJoint2D).

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Rigidbody2D;
class Collider2D;
class Joint2D;
class SurfaceEffector2D;

inline b2Vec2 ToB2(Vector2 v) {
    return b2Vec2(v.x, v.y);
}
inline Vector2 FromB2(b2Vec2 v) {
    return Vector2(v.x, v.y);
}

// A hit of a cast in the game's terms.
struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    Vector2 Point;
    Vector2 Normal;
    float Distance = 0.0f;
};

class Physics2D final : public IEngineSystem {
public:
    Physics2D();
    ~Physics2D() override;

    // The system of a world; throws InvalidOperationError when none was added.
    static Physics2D& Of(World& world);

    PhysicsWorld& Box2DWorld() { return _world; }

    // -- Layers --
    void SetLayerCollision(int a, int b, bool collide) { _world.SetLayerCollision(a, b, collide); }
    bool LayersCollide(int a, int b) const { return _world.Layers().Collides(a, b); }
    // {"Ignore": [[4, 10], [6, 6]]}: the listed layer pairs do not collide; all others do.
    // The world's assets folder may hold the project's own as LayerSettingsName, read when
    // the system is added.
    void ReadLayerMatrix(const nlohmann::json& matrix);
    static constexpr const char* LayerSettingsName = "physics";

    // -- Queries (exact shapes; angle in degrees) --
    std::vector<Collider2D*> OverlapBox(Vector2 center, Vector2 size, float angle,
                                        const ContactFilter2D& filter);
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius,
                                           const ContactFilter2D& filter);
    std::vector<Collider2D*> OverlapPoint(Vector2 point, const ContactFilter2D& filter);
    std::vector<Collider2D*> Overlap(const Collider2D& collider, const ContactFilter2D& filter);
    std::optional<RaycastHit2D> BoxCast(Vector2 origin, Vector2 size, float angle,
                                        Vector2 direction, float distance,
                                        const ContactFilter2D& filter);
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                        const ContactFilter2D& filter);

    // -- Rendering --
    // The share of a fixed step that game time has run past the last step, 0..1.
    float InterpolationFactor() const;
    bool DebugDrawEnabled() const { return _debugDraw; }
    void SetDebugDraw(bool enabled) { _debugDraw = enabled; }
    DebugDrawData DebugShapes() const { return _world.DebugShapes(); }

    // -- Engine system --
    void Attach(World& world) override;
    void FixedStep(float dt) override;
    void OnObjectMoved(GameObject& object) override;
    void OnObjectReparented(GameObject& object) override;
    void OnLayerChanged(GameObject& object) override;
    void OnApplicationQuit() override;

    // -- Used by the physics components --
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Joint2D& joint);
    void Remove(Joint2D& joint);
    void Add(SurfaceEffector2D& effector);
    void Remove(SurfaceEffector2D& effector);
    // A collider gave up its shape: its pairs still end with exits that name it.
    void Retire(std::uint64_t shapeId, Collider2D& collider);
    // Colliders at or below root find their body again (a rigid body came or went).
    void ReattachColliders(const GameObject& root);
    // Brings bodies and colliders up to the object tree now (also done before each step).
    void SyncTransforms();

private:
    void WriteBack();
    void Deliver();
    void SortBodies();

    World* _host = nullptr;
    PhysicsWorld _world;
    std::vector<Rigidbody2D*> _bodies;  // parents before children once sorted
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    std::vector<SurfaceEffector2D*> _effectors;
    std::vector<std::pair<std::uint64_t, Handle<Collider2D>>> _retired;
    bool _transformsDirty = true;
    bool _sortNeeded = false;
    bool _debugDraw = false;
    bool _quitting = false;
};

// Authored values in scene and template files:
//   contact filter: {"UseLayerMask": true, "LayerMask": [10, 11] or 3072, "UseTriggers": false}
//   friction material: {"Friction": 0.4, "Bounciness": 0}
void from_json(const nlohmann::json& in, ContactFilter2D& filter);
void from_json(const nlohmann::json& in, PhysicsMaterial& material);

// Whether descendant is root or below it.
bool IsAtOrBelow(const GameObject& descendant, const GameObject& root);

}  // namespace Engine
