/*
 * Holds the settings of a joint and makes the low-level joint once the bodies it needs are up.
 * _pending means that a joint is wanted but not yet made: enabling sets it, and Build leaves it
 * set while a body is missing so that a later call can succeed. The concrete joints turn the
 * bodies and anchors into a particular joint through Make. Settings stay in the component, so a
 * joint can be dropped and made again without losing them.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {

// A point of the object's local space in its body's frame.
b2Vec2 InBodyFrame(const Rigidbody2D& body, Vector2 local) {
    // Goes through world space, so the object's transform and the Box2D pose have to agree when
    // this is called.
    const Vector2 world = body.Object().TransformPoint(local);
    return body.Body()->Box2D() != nullptr ? body.Body()->Box2D()->GetLocalPoint(ToB2(world))
                                           : ToB2(world);
}

}  // namespace

void Joint2D::Connect(Rigidbody2D* body, Vector2 connectedAnchor) {
    _connectedBody = Handle<Rigidbody2D>(body);
    _connectedAnchor = connectedAnchor;
    // The caller's anchor must survive later rebuilds; with the flag on, Build would overwrite it.
    _autoConfigureConnectedAnchor = false;
    if (_system != nullptr) {
        // Comes before any anchor is worked out, because that mixes object transforms with Box2D
        // poses.
        _system->SyncTransforms();
    }
    if (_joint && body != nullptr && body->Body() != nullptr) {
        _joint->Connect(body->Body(), InBodyFrame(*body, connectedAnchor));
    } else if (_joint && body == nullptr) {
        _joint->Connect(nullptr, ToB2(connectedAnchor));
    } else {
        // No joint exists yet, or the given body is not up. Build makes the joint now if it can,
        // and otherwise the request stays pending.
        _pending = true;
        Build();
    }
}

void Joint2D::SetAnchor(Vector2 anchor) {
    _anchor = anchor;
    Remake();
}

void Joint2D::Remake() {
    // Without a joint there is nothing to replace, and a pending Build will read the new setting
    // anyway.
    if (_joint) {
        Release();
        // Has to follow Release, which clears _pending; in the other order Build would return
        // without making a joint.
        _pending = IsActiveAndEnabled();
        Build();
    }
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = Handle<Rigidbody2D>(body);
    // Makes Build derive the connected anchor from the current place of this joint's anchor,
    // replacing one given to Connect.
    _autoConfigureConnectedAnchor = true;
    Release();
    _pending = IsActiveAndEnabled();
    if (_system != nullptr) {
        _system->SyncTransforms();
    }
    Build();
}

void Joint2D::OnEnable() {
    _system = &Physics2D::Of(GetWorld());
    _system->Add(*this);
    // Only asks for the joint. The bodies may not be enabled yet, so making it is left to a later
    // Build.
    _pending = true;
}

void Joint2D::OnDisable() {
    Release();
    if (_system != nullptr) {
        _system->Remove(*this);
    }
}

void Joint2D::OnDestroy() {
    Release();
}

void Joint2D::Release() {
    _joint.reset();
    // Also cancels a waiting request, so a disabled joint is not made by a later Build.
    _pending = false;
}

void Joint2D::Build() {
    if (!_pending || _system == nullptr) {
        return;
    }
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    // Returns with _pending still set, so the joint waits for its own body as it does for the
    // connected one.
    if (own == nullptr || own->Body() == nullptr || !own->IsActiveAndEnabled()) {
        return;
    }
    Rigidbody2D* connected = _connectedBody.Get();
    if (connected != nullptr &&
        (connected->Body() == nullptr || !connected->IsActiveAndEnabled())) {
        return;  // waits for the connected body to come up
    }
    const b2Vec2 anchor = InBodyFrame(*own, _anchor);
    b2Vec2 connectedAnchor;
    if (_autoConfigureConnectedAnchor) {
        // Both anchors start at the same world point. If that is (3, 1) and the connected object
        // sits at (1, 1), unrotated and unscaled, its anchor becomes (2, 0). The result is stored
        // so that ConnectedAnchor reports it; without a connected body it is the world point
        // itself.
        const Vector2 world = Object().TransformPoint(_anchor);
        if (connected != nullptr) {
            _connectedAnchor = connected->Object().InverseTransformPoint(world);
            connectedAnchor = connected->Body()->Box2D()->GetLocalPoint(ToB2(world));
        } else {
            _connectedAnchor = world;
            connectedAnchor = ToB2(world);
        }
    } else {
        connectedAnchor = connected != nullptr ? InBodyFrame(*connected, _connectedAnchor)
                                               : ToB2(_connectedAnchor);
    }
    _joint = Make(*own->Body(), connected != nullptr ? connected->Body() : nullptr, anchor,
                  connectedAnchor);
    // Cleared only after Make has returned a joint.
    _pending = false;
}

void Joint2D::Read(FieldReader& fields) {
    fields.Reference("ConnectedBody", _connectedBody);
    fields.Field("Anchor", _anchor);
    // Kept only when auto-configuring is off; otherwise Build replaces it.
    fields.Field("ConnectedAnchor", _connectedAnchor);
    fields.Field("AutoConfigureConnectedAnchor", _autoConfigureConnectedAnchor);
    fields.Field("EnableCollision", _enableCollision);
}

// ---------------------------------------------------------------------------------------

float HingeJoint2D::JointAngle() const {
    // Zero can also mean that there is no joint, so callers that care should check IsValid.
    return Joint() ? Joint()->JointAngle() : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
    return Joint() ? Joint()->JointSpeed() : 0.0f;
}

std::unique_ptr<PhysicsJoint> HingeJoint2D::Make(PhysicsBody& body, PhysicsBody* connected,
                                                 b2Vec2 anchor, b2Vec2 connectedAnchor) {
    // Each new hinge gets the kept motor and limits, so they survive Remake and reconnection.
    return Configured(
        std::make_unique<PhysicsHinge>(body, connected, anchor, connectedAnchor, _enableCollision));
}

void HingeJoint2D::Read(FieldReader& fields) {
    Joint2D::Read(fields);
    fields.Field("UseMotor", _useMotor);
    // Written straight into the stored motor, which reaches Box2D when the next joint is made.
    fields.Field("MotorSpeed", _motor.MotorSpeed);
    fields.Field("MaxMotorTorque", _motor.MaxMotorTorque);
    fields.Field("UseLimits", _useLimits);
    fields.Field("LowerAngle", _lower);
    fields.Field("UpperAngle", _upper);
}

void SliderJoint2D::SetAngle(float angle) {
    _angle = angle;
    // The axis is passed to the slider's constructor, so a live joint has to be replaced; motor
    // and limits can be changed in place.
    Remake();
}

float SliderJoint2D::JointTranslation() const {
    return Joint() ? Joint()->JointTranslation() : 0.0f;
}

std::unique_ptr<PhysicsJoint> SliderJoint2D::Make(PhysicsBody& body, PhysicsBody* connected,
                                                  b2Vec2 anchor, b2Vec2 connectedAnchor) {
    return Configured(std::make_unique<PhysicsSlider>(body, connected, anchor, connectedAnchor,
                                                      _angle, _enableCollision));
}

void SliderJoint2D::Read(FieldReader& fields) {
    Joint2D::Read(fields);
    fields.Field("Angle", _angle);
    fields.Field("UseMotor", _useMotor);
    fields.Field("MotorSpeed", _motor.MotorSpeed);
    fields.Field("MaxMotorForce", _motor.MaxMotorForce);
    fields.Field("UseLimits", _useLimits);
    fields.Field("LowerTranslation", _lower);
    fields.Field("UpperTranslation", _upper);
}

std::unique_ptr<PhysicsJoint> FixedJoint2D::Make(PhysicsBody& body, PhysicsBody* connected,
                                                 b2Vec2 /*anchor*/, b2Vec2 /*connectedAnchor*/) {
    // Build works out the anchors for every kind of joint, but this one takes just the two bodies
    // and has no motor or limits to hand over.
    return std::make_unique<PhysicsFixed>(body, connected, _enableCollision);
}

}  // namespace Engine
