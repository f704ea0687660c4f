#pragma once

#include <algorithm>

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsBody;

// A joint between a body and a connected body (none: the world). The anchor is in the body's
// frame; the connected anchor is in the connected body's frame, or a world point without one.
// The joint's settings live here, so reconnecting rebuilds the Box2D joint with them.
// Destroying either body destroys the Box2D joint: IsValid turns false for good, unless the
// joint is connected again to a live body (while its own body lives).
class PhysicsJoint {
public:
    virtual ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    bool IsValid() const { return _joint != nullptr; }
    PhysicsBody* Body() const { return _body; }
    PhysicsBody* ConnectedBody() const { return _connected; }
    b2Vec2 Anchor() const { return _anchor; }
    b2Vec2 ConnectedAnchor() const { return _connectedAnchor; }
    bool CollideConnected() const { return _collideConnected; }

    // Re-creates the joint toward connected (none: the world) with the given connected anchor.
    void Connect(PhysicsBody* connected, b2Vec2 connectedAnchor);
    // The world point of the anchor on the own body (and on the connected one).
    b2Vec2 WorldAnchor() const;
    b2Vec2 WorldConnectedAnchor() const;

    b2Joint* Box2D() const { return _joint; }

protected:
    PhysicsJoint(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor, b2Vec2 connectedAnchor,
                 bool collideConnected);
    // Builds the Box2D joint from the stored settings; bodyA is the connected side.
    virtual b2Joint* Create(b2World& world, b2Body* a, b2Body* b) = 0;
    void Rebuild();
    b2Body* ConnectedBox2D() const;

    b2Joint* _joint = nullptr;

private:
    friend class PhysicsBody;
    void Release();
    void Forget(PhysicsBody* body);  // a body is being destroyed

    PhysicsBody* _body;
    PhysicsBody* _connected;
    b2Vec2 _anchor;
    b2Vec2 _connectedAnchor;
    bool _collideConnected;
};

// The motor and limit switches of a hinge or slider, and its limits kept lower first; each
// kind hands its motor and limits to Box2D in its own units.
template <typename B2Joint>
class PhysicsMotorJoint : public PhysicsJoint {
public:
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool useMotor) {
        _useMotor = useMotor;
        if (B2Joint* joint = Typed()) {
            joint->EnableMotor(useMotor);
        }
    }
    void SetUseLimits(bool useLimits) {
        _useLimits = useLimits;
        if (B2Joint* joint = Typed()) {
            joint->EnableLimit(useLimits);
        }
    }

protected:
    using PhysicsJoint::PhysicsJoint;
    B2Joint* Typed() const { return static_cast<B2Joint*>(_joint); }
    void StoreLimits(float lower, float upper) {
        _lower = std::min(lower, upper);
        _upper = std::max(lower, upper);
    }

    bool _useMotor = false;
    float _lower = 0.0f;
    float _upper = 0.0f;
    bool _useLimits = false;
};

// A hinge. The motor follows the game's wheel convention: a positive motor speed (degrees per
// second) turns the body clockwise relative to the connected body, which rolls a wheel toward
// +x. Angles and limits are counter-clockwise degrees of the body relative to the connected
// body, zero at the pose the joint was (re)connected in.
class PhysicsHinge : public PhysicsMotorJoint<b2RevoluteJoint> {
public:
    struct Motor {
        float MotorSpeed = 0.0f;      // degrees per second, positive clockwise
        float MaxMotorTorque = 0.0f;  // newton-metres
    };

    PhysicsHinge(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor, b2Vec2 connectedAnchor,
                 bool collideConnected = false);

    Motor GetMotor() const { return _motor; }
    void SetMotor(const Motor& motor);
    void SetLimits(float lower, float upper);
    float JointAngle() const;  // degrees, counter-clockwise
    float JointSpeed() const;  // degrees per second, clockwise positive like the motor

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b) override;

private:
    Motor _motor;
};

// A slider along an axis given in the body's frame at angle degrees. A positive motor speed
// moves the body along the axis relative to the connected body.
class PhysicsSlider : public PhysicsMotorJoint<b2PrismaticJoint> {
public:
    struct Motor {
        float MotorSpeed = 0.0f;     // units per second
        float MaxMotorForce = 0.0f;  // newtons
    };

    PhysicsSlider(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor, b2Vec2 connectedAnchor,
                  float angle, bool collideConnected = false);

    Motor GetMotor() const { return _motor; }
    void SetMotor(const Motor& motor);
    void SetLimits(float lower, float upper);
    float JointTranslation() const;

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b) override;

private:
    float _angle;
    Motor _motor;
};

// Holds the body rigidly at its pose relative to the connected body when (re)connected.
class PhysicsFixed : public PhysicsJoint {
public:
    PhysicsFixed(PhysicsBody& body, PhysicsBody* connected, bool collideConnected = false);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b) override;
};

}  // namespace Engine
