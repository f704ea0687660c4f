#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsWorld;
class PhysicsCollider;
class PhysicsJoint;

// A Box2D body. Mass is set directly (colliders give only the centre and the inertia's shape).
// Axis freezes: rotation uses Box2D's fixed rotation; x and/or y are held by a joint to the
// ground, so the solver keeps them together with the body's other joints instead of the body
// being snapped back against them after each step.
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, BodyType type, b2Vec2 position, float rotation);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // False once the world is gone.
    bool IsAlive() const { return _body != nullptr; }
    PhysicsWorld* World() const { return _world; }

    BodyType Type() const { return _type; }
    void SetType(BodyType type);

    b2Vec2 Position() const;
    float Rotation() const;  // degrees
    // Teleports; velocities are kept, freezes re-anchor at the new pose.
    void SetPose(b2Vec2 position, float rotation);
    // Pose before the last step, for render interpolation.
    b2Vec2 PreviousPosition() const { return _previousPosition; }
    float PreviousRotation() const { return _previousRotation; }

    b2Vec2 Velocity() const;
    void SetVelocity(b2Vec2 velocity);
    float AngularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(b2Vec2 force);

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float GravityScale() const;
    void SetGravityScale(float scale);

    RigidbodyConstraints2D Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    const std::vector<PhysicsCollider*>& Colliders() const { return _colliders; }
    b2Body* Box2D() const { return _body; }

    void* UserData = nullptr;

private:
    friend class PhysicsWorld;
    friend class PhysicsCollider;
    friend class PhysicsJoint;

    void Detach();  // the world is going away
    void ApplyMass();
    void RebuildFreeze();
    void DestroyFreeze();
    void RememberPose();

    PhysicsWorld* _world;
    b2Body* _body = nullptr;
    BodyType _type;
    float _mass = 1.0f;
    bool _enabled = true;
    RigidbodyConstraints2D _constraints = RigidbodyConstraints2D::None;
    b2Joint* _freeze = nullptr;
    b2Vec2 _previousPosition{0.0f, 0.0f};
    float _previousRotation = 0.0f;
    std::vector<PhysicsCollider*> _colliders;
    std::vector<PhysicsJoint*> _joints;
};

using ColliderGeometry = std::variant<CircleGeometry, PolygonGeometry, ChainGeometry>;

// One collider: one or more fixtures on a body. Degenerate geometry is refused with a
// ShapeError naming the owner, and the collider keeps its previous shape.
class PhysicsCollider {
public:
    PhysicsCollider(PhysicsBody& body, ColliderGeometry geometry, std::string ownerName);
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    std::uint64_t Id() const { return _id; }
    const std::string& OwnerName() const { return _ownerName; }
    PhysicsBody* Body() const { return _body; }

    const ColliderGeometry& Geometry() const { return _geometry; }
    void SetGeometry(ColliderGeometry geometry);

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // A solid collider that adds nothing to its body's mass, centre of mass or inertia.
    bool AddsMass() const { return _addsMass; }
    void SetAddsMass(bool addsMass);
    const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    const std::vector<b2Fixture*>& Fixtures() const { return _fixtures; }

    void* UserData = nullptr;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    void CreateFixtures();
    void DestroyFixtures();
    void Detach();  // the body is going away

    PhysicsBody* _body;
    std::uint64_t _id = 0;
    std::string _ownerName;
    ColliderGeometry _geometry;
    std::vector<std::vector<b2Vec2>> _pieces;  // convex pieces of a polygon
    bool _isTrigger = false;
    bool _addsMass = true;
    PhysicsMaterial _material;
    int _layer = 0;
    std::string _tag = "Untagged";
    bool _enabled = true;
    std::vector<b2Fixture*> _fixtures;
};

// Shape checks and the split of a simple polygon into convex pieces Box2D can hold.
namespace PhysicsShapes {
// Throws ShapeError naming owner; returns the convex pieces (one for a circle or chain: empty).
std::vector<std::vector<b2Vec2>> Validate(const ColliderGeometry& geometry,
                                          const std::string& owner);
}  // namespace PhysicsShapes

}  // namespace Engine
