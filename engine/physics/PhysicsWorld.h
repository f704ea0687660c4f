#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsBody;
class PhysicsCollider;
class PhysicsJoint;
class PhysicsSurfaceEffector;

// One Box2D world with the layer matrix, the contact bookkeeping and the queries. Bodies,
// colliders, joints and effectors are RAII handles that register here; whichever of them or
// the world goes first, the other side is left safe (a handle outliving its world is inert).
class PhysicsWorld {
public:
    explicit PhysicsWorld(b2Vec2 gravity = b2Vec2(0.0f, -9.81f));
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const LayerMatrix& Layers() const { return _layers; }
    // Takes effect at once: existing contacts of the pair's layers are filtered again.
    void SetLayerCollision(int a, int b, bool collide);
    void SetLayers(const LayerMatrix& layers);

    void SetGravity(b2Vec2 gravity) { _world->SetGravity(gravity); }
    b2Vec2 Gravity() const { return _world->GetGravity(); }

    // Conveyors push, Box2D steps, then the contact events of the step are collected.
    void Step(float dt);
    // Events of the last step, one per side of a pair; cleared by the next step.
    const std::vector<ContactEvent>& Events() const { return _events; }
    // Forgets every pair without reporting exits (quit teardown, scene reset).
    void ForgetContacts();

    PhysicsCollider* FindCollider(std::uint64_t id) const;

    // Exact overlap queries (not only bounding boxes). Each collider appears once.
    std::vector<PhysicsCollider*> OverlapBox(b2Vec2 center, b2Vec2 size, float angle,
                                             const ContactFilter2D& filter) const;
    std::vector<PhysicsCollider*> OverlapCircle(b2Vec2 center, float radius,
                                                const ContactFilter2D& filter) const;
    std::vector<PhysicsCollider*> OverlapPoint(b2Vec2 point, const ContactFilter2D& filter) const;
    // Colliders overlapping the given one (itself left out).
    std::vector<PhysicsCollider*> OverlapCollider(const PhysicsCollider& collider,
                                                  const ContactFilter2D& filter) const;

    // Sweeps a box (angle in degrees) along direction for up to distance; the nearest hit.
    // A collider that already overlaps the box at the start is hit at distance 0; otherwise
    // the distance is where the box would touch it.
    std::optional<CastHit> BoxCast(b2Vec2 origin, b2Vec2 size, float angle, b2Vec2 direction,
                                   float distance, const ContactFilter2D& filter) const;
    std::optional<CastHit> Raycast(b2Vec2 origin, b2Vec2 direction, float distance,
                                   const ContactFilter2D& filter) const;

    DebugDrawData DebugShapes() const;

    b2World& Box2D() { return *_world; }
    // The static body that free joints and axis freezes anchor to.
    b2Body* Ground() const { return _ground; }

private:
    friend class PhysicsBody;
    friend class PhysicsCollider;
    friend class PhysicsSurfaceEffector;

    class Filter;
    struct PairSide {
        std::uint64_t Id;
        int Layer;
        std::string Tag;
    };
    struct Pair {
        PairSide A;  // lower id
        PairSide B;
        bool IsTrigger;
        std::array<b2Vec2, MaxReportedContactPoints> Points;
        int PointCount;
        b2Vec2 Normal;  // from A toward B
    };

    void Register(PhysicsBody* body);
    void Unregister(PhysicsBody* body);
    std::uint64_t Register(PhysicsCollider* collider);
    void Unregister(PhysicsCollider* collider);
    void Register(PhysicsSurfaceEffector* effector);
    void Unregister(PhysicsSurfaceEffector* effector);
    void RefilterLayers(int a, int b);

    void ApplySurfaceEffectors();
    void CollectContacts();
    void Report(const Pair& pair, bool entered, bool stays, bool exited);

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Filter> _filter;
    b2Body* _ground = nullptr;
    LayerMatrix _layers;
    std::vector<PhysicsBody*> _bodies;
    std::unordered_map<std::uint64_t, PhysicsCollider*> _colliders;
    std::vector<PhysicsSurfaceEffector*> _effectors;
    std::uint64_t _nextColliderId = 1;
    std::vector<Pair> _pairs;  // sorted by (A.Id, B.Id)
    std::vector<Pair> _scratchPairs;
    std::vector<ContactEvent> _events;
};

// Conveyor: bodies touching the surface collider are pushed along its tangent toward Speed;
// each step closes ForceScale of the gap between their tangential speed and Speed. Contacts
// with the surface carry no friction, so only the effector moves them along it. The tangent
// is the surface normal turned clockwise: +x on a top face.
class PhysicsSurfaceEffector {
public:
    PhysicsSurfaceEffector(PhysicsWorld& world, const PhysicsCollider& surface);
    ~PhysicsSurfaceEffector();
    PhysicsSurfaceEffector(const PhysicsSurfaceEffector&) = delete;
    PhysicsSurfaceEffector& operator=(const PhysicsSurfaceEffector&) = delete;

    float Speed = 0.0f;
    float ForceScale = 0.1f;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world;
    std::uint64_t _surfaceId;
};

}  // namespace Engine
