#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsJoints.h"

namespace Engine {

class Physics2D;
class Rigidbody2D;

// A joint from the rigid body on its object to a connected rigid body (none: the world).
// The anchor is in the object's local space, the connected anchor in the connected object's
// (a world point without one); with "AutoConfigureConnectedAnchor" the connected anchor is
// taken where the anchor is when the joint is made. The Box2D joint is made before the next
// step (or at once by Connect). When either body is destroyed the joint breaks (IsValid
// false) until connected again.
//
// Scene fields: "ConnectedBody" (path), "Anchor", "ConnectedAnchor",
// "AutoConfigureConnectedAnchor", "EnableCollision".
class Joint2D : public Component {
public:
    Rigidbody2D* ConnectedBody() const { return _connectedBody.Get(); }
    Vector2 Anchor() const { return _anchor; }
    // Moves the anchor (object local space); the joint is made again.
    void SetAnchor(Vector2 anchor);
    Vector2 ConnectedAnchor() const { return _connectedAnchor; }
    // Re-creates the joint toward body (null: the world) with the given connected anchor.
    void Connect(Rigidbody2D* body, Vector2 connectedAnchor);
    // Connects to body with the connected anchor where the anchor is now.
    void SetConnectedBody(Rigidbody2D* body);
    bool IsValid() const { return _joint && _joint->IsValid(); }

    void Read(FieldReader& fields) override;

protected:
    // Makes the low-level joint; anchors in the bodies' frames.
    virtual std::unique_ptr<PhysicsJoint> Make(PhysicsBody& body, PhysicsBody* connected,
                                               b2Vec2 anchor, b2Vec2 connectedAnchor) = 0;
    PhysicsJoint* Low() const { return _joint.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vector2 _anchor;
    Vector2 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
    bool _enableCollision = false;

private:
    friend class Physics2D;
    void Build();  // when pending and both bodies exist
    void Release();

protected:
    void Remake();  // after a setting that Box2D fixes at creation

private:
    Physics2D* _system = nullptr;
    Handle<Rigidbody2D> _connectedBody;
    std::unique_ptr<PhysicsJoint> _joint;
    bool _pending = false;
};

// The motor and limit settings of a hinge or slider: kept while there is no joint and handed
// to each joint that is made.
template <typename LowJoint>
class MotorJoint2D : public Joint2D {
public:
    using Motor = typename LowJoint::Motor;

    Motor GetMotor() const { return _motor; }
    void SetMotor(const Motor& motor) {
        _motor = motor;
        if (Joint() != nullptr) {
            Joint()->SetMotor(motor);
        }
    }
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool useMotor) {
        _useMotor = useMotor;
        if (Joint() != nullptr) {
            Joint()->SetUseMotor(useMotor);
        }
    }
    void SetLimits(float lower, float upper) {
        _lower = lower;
        _upper = upper;
        if (Joint() != nullptr) {
            Joint()->SetLimits(lower, upper);
        }
    }
    void SetUseLimits(bool useLimits) {
        _useLimits = useLimits;
        if (Joint() != nullptr) {
            Joint()->SetUseLimits(useLimits);
        }
    }

protected:
    LowJoint* Joint() const { return static_cast<LowJoint*>(Low()); }
    // Hands the kept settings to a joint just made.
    std::unique_ptr<PhysicsJoint> Configured(std::unique_ptr<LowJoint> joint) const {
        joint->SetMotor(_motor);
        joint->SetUseMotor(_useMotor);
        joint->SetLimits(_lower, _upper);
        joint->SetUseLimits(_useLimits);
        return joint;
    }

    Motor _motor;
    bool _useMotor = false;
    bool _useLimits = false;
    float _lower = 0.0f;
    float _upper = 0.0f;
};

// A hinge with an optional motor and angle limits.
//
// Motor sign: by the game's convention a positive motor speed rolls a wheel forward (+x),
// which is clockwise. The joint converts once: MotorSpeed > 0 turns this object's body
// clockwise relative to the connected body, at MotorSpeed degrees per second, with at most
// MaxMotorTorque. Limits and JointAngle are counter-clockwise degrees relative to the pose
// at which the joint was made.
//
// Scene fields: "UseMotor", "MotorSpeed", "MaxMotorTorque", "UseLimits", "LowerAngle",
// "UpperAngle".
class HingeJoint2D : public MotorJoint2D<PhysicsHinge> {
public:
    float JointAngle() const;
    float JointSpeed() const;

    void Read(FieldReader& fields) override;

protected:
    std::unique_ptr<PhysicsJoint> Make(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor,
                                       b2Vec2 connectedAnchor) override;
};

// A slider along "Angle" degrees in this object's frame. A positive motor speed moves this
// body along the axis relative to the connected body.
//
// Scene fields: "Angle", "UseMotor", "MotorSpeed", "MaxMotorForce", "UseLimits",
// "LowerTranslation", "UpperTranslation".
class SliderJoint2D : public MotorJoint2D<PhysicsSlider> {
public:
    float JointTranslation() const;
    float Angle() const { return _angle; }
    // Turns the axis; the joint is made again.
    void SetAngle(float angle);

    void Read(FieldReader& fields) override;

protected:
    std::unique_ptr<PhysicsJoint> Make(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor,
                                       b2Vec2 connectedAnchor) override;

private:
    float _angle = 0.0f;
};

// Holds this body rigidly at its pose relative to the connected body when connected; added
// and removed at run time by the crane's grab.
class FixedJoint2D : public Joint2D {
protected:
    std::unique_ptr<PhysicsJoint> Make(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor,
                                       b2Vec2 connectedAnchor) override;
};

}  // namespace Engine
