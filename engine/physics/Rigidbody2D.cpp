/*
 * Ties a game object's transform to a PhysicsBody. Settings live in fields and are passed on once
 * a body exists; OnEnable creates it from them, and OnDisable keeps it for the next enable.
 * SyncFromObject carries moves of the object into the body, and WriteToObject carries simulated
 * poses back. Both share _syncedPosition and _syncedRotation, the last pose exchanged, which tells
 * an outside move from the body's own result.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

void Rigidbody2D::SetType(BodyType type) {
    _type = type;
    if (_body) {
        _body->SetType(type);
    }
}

void Rigidbody2D::SetMass(float mass) {
    _mass = mass;
    if (_body) {
        _body->SetMass(mass);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
    }
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    if (_system != nullptr && _body) {
        _system->SyncTransforms();  // a freeze holds where the object is now
    }
    _constraints = constraints;
    if (_body) {
        _body->SetConstraints(constraints);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    const auto bits = static_cast<std::uint8_t>(_constraints);
    const auto rotation = static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezeRotation);
    // Only the rotation bit changes: position freezes 3 become 7 when switched on, and 7 becomes 3
    // again when switched off.
    SetConstraints(
        static_cast<RigidbodyConstraints2D>(freeze ? bits | rotation : bits & ~rotation));
}

Vector2 Rigidbody2D::Velocity() const {
    return _body ? FromB2(_body->Velocity()) : Vector2();
}

// Unlike mass or gravity scale, a velocity has no field behind it, so one set before the first
// enable is dropped. The same holds for angular velocity and forces.
void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (_body) {
        _body->SetVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const {
    return _body ? Turn(_body->AngularVelocity()) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (_body) {
        _body->SetAngularVelocity(Turn(degreesPerSecond));
    }
}

void Rigidbody2D::AddForce(Vector2 force) {
    if (_body) {
        _body->AddForce(ToB2(force));
    }
}

Vector2 Rigidbody2D::Position() const {
    return _body ? FromB2(_body->Position()) : Object().Position().XY();
}

float Rigidbody2D::Rotation() const {
    return _body ? Turn(_body->Rotation()) : Object().Rotation();
}

void Rigidbody2D::SetPosition(Vector2 position) {
    const Vector3 at = Object().Position();
    // The object moves first and the body follows through the sync; z is kept because physics
    // works in x and y only.
    Object().SetPosition(Vector3(position.x, position.y, at.z));
    if (_system != nullptr) {
        _system->SyncTransforms();
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    Object().SetRotation(degrees);
    if (_system != nullptr) {
        _system->SyncTransforms();
    }
}

void Rigidbody2D::InterpolatedPose(float t, Vector2& position, float& rotation) const {
    if (!_body) {
        position = Object().Position().XY();
        rotation = Object().Rotation();
        return;
    }
    const b2Vec2 now = _body->Position();
    if (!_interpolate || _type != BodyType::Dynamic) {
        position = FromB2(now);
        rotation = Turn(_body->Rotation());
        return;
    }
    // t runs from 0, the pose before the last step, to 1, the current one: from x 1 to x 2, t 0.25
    // gives 1.25. PhysicsWorld::Step remembers poses for dynamic bodies only, hence the early
    // return for other types.
    const b2Vec2 before = _body->PreviousPosition();
    position = FromB2(before + t * (now - before));
    rotation =
        Turn(_body->PreviousRotation() + t * (_body->Rotation() - _body->PreviousRotation()));
}

void Rigidbody2D::OnEnable() {
    _system = &Physics2D::Of(GetWorld());
    const Vector3 at = Object().Position();
    const float rotation = Object().Rotation();
    const bool wasMirrored = _mirrored;
    // A negative determinant means an odd number of mirrored axes: scale (-1, 1, 1) counts as
    // mirrored, (-1, -1, 1) does not.
    _mirrored = Object().LocalToWorld().Determinant() < 0.0f;
    if (!_body) {
        _body = std::make_unique<PhysicsBody>(_system->Box2DWorld(), _type, ToB2(at.XY()),
                                              Turn(rotation));
        _body->UserData = this;
        _body->SetMass(_mass);
        _body->SetGravityScale(_gravityScale);
        _body->SetConstraints(_constraints);
    } else {
        // The object may have moved while the body was disabled. An unchanged pose is not set
        // again.
        if (at != _syncedPosition || rotation != _syncedRotation || wasMirrored != _mirrored) {
            _body->SetPose(ToB2(at.XY()), Turn(rotation));
        }
        _body->SetEnabled(true);
    }
    _syncedPosition = at;
    _syncedRotation = rotation;
    _system->Add(*this);
    _system->ReattachColliders(Object());
}

void Rigidbody2D::OnDisable() {
    if (_body) {
        _body->SetEnabled(false);
    }
    if (_system != nullptr) {
        _system->Remove(*this);
        if (Object().ActiveInHierarchy() && !Object().IsDestroyRequested()) {
            _system->ReattachColliders(Object());  // only this component was switched off
        }
    }
}

void Rigidbody2D::OnDestroy() {
    if (_system != nullptr) {
        _system->Remove(*this);
    }
    // The body goes before the colliders are reattached, so they cannot end up on it again.
    _body.reset();
    if (_system != nullptr && !Object().IsDestroyRequested()) {
        _system->ReattachColliders(Object());
    }
}

void Rigidbody2D::SyncFromObject() {
    if (!_body) {
        return;
    }
    const Vector3 at = Object().Position();
    const float rotation = Object().Rotation();
    const bool mirrored = Object().LocalToWorld().Determinant() < 0.0f;
    // Written-back poses come back through the tree with rounding; only real moves count.
    constexpr float Moved = 1e-4f;
    // Position has a tolerance, so 5.00003 against 5 is ignored and 5.01 moves the body. Rotation
    // is compared exactly, which works because WriteToObject stores the value read back from the
    // object.
    if (std::fabs(at.x - _syncedPosition.x) > Moved ||
        std::fabs(at.y - _syncedPosition.y) > Moved || rotation != _syncedRotation ||
        mirrored != _mirrored) {
        _mirrored = mirrored;
        _body->SetPose(ToB2(at.XY()), Turn(rotation));
        _syncedRotation = rotation;
    }
    // Stored even when the body was not moved: WriteToObject writes this z back, and an old one
    // would undo a change of depth.
    _syncedPosition = at;
}

void Rigidbody2D::WriteToObject() {
    if (!_body || !_body->IsEnabled() || _type == BodyType::Static) {
        return;
    }
    const b2Vec2 at = _body->Position();
    GameObject& object = Object();
    // Recording the written pose keeps the next SyncFromObject from taking it for an outside move
    // and setting the body's pose again.
    _syncedPosition = Vector3(at.x, at.y, _syncedPosition.z);
    object.SetPosition(_syncedPosition);
    object.SetRotation(Turn(_body->Rotation()));
    _syncedRotation = object.Rotation();
}

int Rigidbody2D::Depth() const {
    int depth = 0;
    for (const GameObject* parent = Object().Parent(); parent; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

void Rigidbody2D::Read(FieldReader& fields) {
    std::string type;
    if (fields.Field("BodyType", type)) {
        if (type == "Dynamic") {
            _type = BodyType::Dynamic;
        } else if (type == "Kinematic") {
            _type = BodyType::Kinematic;
        } else if (type == "Static") {
            _type = BodyType::Static;
        } else {
            fields.Fail("BodyType", "expected Dynamic, Kinematic or Static");
        }
    }
    fields.Field("Mass", _mass);
    fields.Field("GravityScale", _gravityScale);
    int constraints = 0;
    if (fields.Field("Constraints", constraints)) {
        // The mask keeps the three defined bits, so 15 reads as 7. The FreezeRotation field below
        // can only add its bit; false does not clear one set here.
        _constraints = static_cast<RigidbodyConstraints2D>(constraints & 7);
    }
    bool freezeRotation = false;
    if (fields.Field("FreezeRotation", freezeRotation) && freezeRotation) {
        _constraints = _constraints | RigidbodyConstraints2D::FreezeRotation;
    }
    fields.Field("Interpolate", _interpolate);
}

}  // namespace Engine
