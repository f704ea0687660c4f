#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsBody.h"

namespace Engine {

class Physics2D;

// A rigid body on its object. Colliders on the object and below it (down to the next rigid
// body) belong to it. Velocities are world units per second and degrees per second
// (counter-clockwise positive). Setting Position or Rotation teleports the body and its object.
//
// Scene fields: "BodyType" ("Dynamic", "Kinematic", "Static"), "Mass", "GravityScale",
// "Constraints" (bits: 1 freeze x, 2 freeze y, 4 freeze rotation), "FreezeRotation",
// "Interpolate".
class Rigidbody2D : public Component {
public:
    BodyType Type() const { return _type; }
    void SetType(BodyType type);

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    RigidbodyConstraints2D Constraints() const { return _constraints; }
    // Switchable at any time; a freeze holds the axis where the body is when it is set.
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool FreezeRotation() const {
        return HasFlag(_constraints, RigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force);

    Vector2 Position() const;
    void SetPosition(Vector2 position);
    float Rotation() const;
    void SetRotation(float degrees);

    // Render interpolation of a dynamic body: its pose t of the way from the previous step to
    // the last one (visual only; the object keeps the stepped pose).
    bool Interpolate() const { return _interpolate; }
    void SetInterpolate(bool interpolate) { _interpolate = interpolate; }
    void InterpolatedPose(float t, Vector2& position, float& rotation) const;

    // Null while the component is not active.
    PhysicsBody* Body() const { return _body.get(); }

    void Read(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    void SyncFromObject();  // teleports when the object was moved by code
    void WriteToObject();
    int Depth() const;
    float Turn(float angle) const { return _mirrored ? -angle : angle; }

    Physics2D* _system = nullptr;
    std::unique_ptr<PhysicsBody> _body;
    BodyType _type = BodyType::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    RigidbodyConstraints2D _constraints = RigidbodyConstraints2D::None;
    bool _interpolate = false;
    Vector3 _syncedPosition;
    float _syncedRotation = 0.0f;
    // Under a mirror the object's rotation turns the other way round than the body's.
    bool _mirrored = false;
};

}  // namespace Engine
