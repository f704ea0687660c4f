/*
 * Keeps each joint's settings outside Box2D and builds a Box2D joint from them whenever the
 * pairing changes. Rebuild picks the two bodies, with the world's ground used when no body is
 * connected, and hands them to the kind's own Create. The hinge and slider setters store a value
 * first and then pass it to the live joint if there is one, so a later rebuild starts from the
 * same settings. A joint is also listed in the bodies it links, and Forget undoes that for one of
 * them. Body A is the connected side and body B the joint's own body throughout.
 */
#include "engine/physics/PhysicsJoints.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

void Unlink(PhysicsBody* body, PhysicsJoint* joint, std::vector<PhysicsJoint*>& list) {
    if (body != nullptr) {
        list.erase(std::remove(list.begin(), list.end(), joint), list.end());
    }
}

}  // namespace

PhysicsJoint::PhysicsJoint(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor,
                           b2Vec2 connectedAnchor, bool collideConnected)
    : _body(&body),
      _connected(connected),
      _anchor(anchor),
      _connectedAnchor(connectedAnchor),
      _collideConnected(collideConnected) {
    body._joints.push_back(this);
    // A body connected to itself is listed once, so its list holds no duplicate.
    if (connected != nullptr && connected != &body) {
        connected->_joints.push_back(this);
    }
}

PhysicsJoint::~PhysicsJoint() {
    Release();
    if (_body != nullptr) {
        Unlink(_body, this, _body->_joints);
    }
    if (_connected != nullptr) {
        Unlink(_connected, this, _connected->_joints);
    }
}

// Destroys the Box2D joint if the body still has a world. The pointer is cleared in either case,
// so IsValid turns false and a second call does nothing.
void PhysicsJoint::Release() {
    if (_joint != nullptr && _body != nullptr && _body->_world != nullptr) {
        _body->_world->Box2D().DestroyJoint(_joint);
    }
    _joint = nullptr;
}

void PhysicsJoint::Forget(PhysicsBody* body) {
    // Must run while _body is still set: Release reaches the world through it, and without it
    // would drop the pointer but leave the Box2D joint in place.
    Release();
    if (_body == body) {
        Unlink(_body, this, _body->_joints);
        _body = nullptr;
    }
    if (_connected == body) {
        Unlink(_connected, this, _connected->_joints);
        _connected = nullptr;
    }
}

// The Box2D body for side A. Null means that there is nothing to attach to, and Rebuild then
// leaves the joint invalid.
b2Body* PhysicsJoint::ConnectedBox2D() const {
    if (_connected != nullptr) {
        return _connected->Box2D();
    }
    return _body != nullptr && _body->World() != nullptr ? _body->World()->Ground() : nullptr;
}

void PhysicsJoint::Rebuild() {
    Release();
    if (_body == nullptr || _body->Box2D() == nullptr) {
        return;
    }
    b2Body* a = ConnectedBox2D();
    // Box2D joints need two different bodies, so a body connected to itself gets no joint.
    if (a == nullptr || a == _body->Box2D()) {
        return;
    }
    _joint = Create(_body->World()->Box2D(), a, _body->Box2D());
}

void PhysicsJoint::Connect(PhysicsBody* connected, b2Vec2 connectedAnchor) {
    // The old partner must be unlinked before _connected is overwritten, or it would keep listing
    // a joint that no longer refers to it.
    if (_connected != nullptr && _connected != _body) {
        Unlink(_connected, this, _connected->_joints);
    }
    _connected = connected;
    _connectedAnchor = connectedAnchor;
    if (connected != nullptr && connected != _body) {
        connected->_joints.push_back(this);
    }
    Rebuild();
}

b2Vec2 PhysicsJoint::WorldAnchor() const {
    return _body != nullptr && _body->Box2D() ? _body->Box2D()->GetWorldPoint(_anchor) : _anchor;
}

b2Vec2 PhysicsJoint::WorldConnectedAnchor() const {
    b2Body* a = ConnectedBox2D();
    return a != nullptr ? a->GetWorldPoint(_connectedAnchor) : _connectedAnchor;
}

// ---------------------------------------------------------------------------------------

PhysicsHinge::PhysicsHinge(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor,
                           b2Vec2 connectedAnchor, bool collideConnected)
    : PhysicsMotorJoint(body, connected, anchor, connectedAnchor, collideConnected) {
    // Runs here and not in the base constructor, where the virtual call could not reach this
    // class's Create. The slider and the fixed joint do the same.
    Rebuild();
}

b2Joint* PhysicsHinge::Create(b2World& world, b2Body* a, b2Body* b) {
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    // Cast to the base first, so the stored value is a PhysicsJoint pointer whatever the kind.
    // Being non-zero, it also lets DebugShapes tell these joints from axis freezes.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<PhysicsJoint*>(this));
    def.localAnchorA = ConnectedAnchor();
    def.localAnchorB = Anchor();
    // Makes the current pose the zero of the joint angle, so limits count from the pose at each
    // rebuild.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = CollideConnected();
    // Box2D turns bodyB counter-clockwise for a positive speed; the game's is clockwise.
    def.motorSpeed = -_motor.MotorSpeed * RadiansPerDegree;
    def.maxMotorTorque = _motor.MaxMotorTorque;
    def.enableMotor = _useMotor;
    def.lowerAngle = _lower * RadiansPerDegree;
    def.upperAngle = _upper * RadiansPerDegree;
    def.enableLimit = _useLimits;
    return world.CreateJoint(&def);
}

// The sign flips as in Create: 90 degrees per second clockwise becomes about -1.57 radians per
// second. Waking the own body lets the new motor act even if it was asleep.
void PhysicsHinge::SetMotor(const Motor& motor) {
    _motor = motor;
    if (auto* joint = Typed()) {
        joint->SetMotorSpeed(-motor.MotorSpeed * RadiansPerDegree);
        joint->SetMaxMotorTorque(motor.MaxMotorTorque);
        joint->GetBodyB()->SetAwake(true);
    }
}

void PhysicsHinge::SetLimits(float lower, float upper) {
    // Sorts the pair, because Box2D requires lower <= upper: (30, -10) is kept as -10 and 30.
    StoreLimits(lower, upper);
    if (auto* joint = Typed()) {
        joint->SetLimits(_lower * RadiansPerDegree, _upper * RadiansPerDegree);
    }
}

float PhysicsHinge::JointAngle() const {
    auto* joint = Typed();
    return joint ? joint->GetJointAngle() * DegreesPerRadian : 0.0f;
}

float PhysicsHinge::JointSpeed() const {
    auto* joint = Typed();
    return joint ? -joint->GetJointSpeed() * DegreesPerRadian : 0.0f;
}

// ---------------------------------------------------------------------------------------

PhysicsSlider::PhysicsSlider(PhysicsBody& body, PhysicsBody* connected, b2Vec2 anchor,
                             b2Vec2 connectedAnchor, float angle, bool collideConnected)
    : PhysicsMotorJoint(body, connected, anchor, connectedAnchor, collideConnected), _angle(angle) {
    Rebuild();
}

b2Joint* PhysicsSlider::Create(b2World& world, b2Body* a, b2Body* b) {
    b2PrismaticJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<PhysicsJoint*>(this));
    def.localAnchorA = ConnectedAnchor();
    def.localAnchorB = Anchor();
    const float radians = _angle * RadiansPerDegree;
    // The axis is given in the body's frame, but Box2D wants it in body A's, so it goes through
    // world space. With angle 0, a body turned 90 degrees and an unturned A, both the world axis
    // and A's local axis are (0, 1).
    const b2Vec2 worldAxis = b->GetWorldVector(b2Vec2(std::cos(radians), std::sin(radians)));
    def.localAxisA = a->GetLocalVector(worldAxis);
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = CollideConnected();
    def.motorSpeed = _motor.MotorSpeed;
    def.maxMotorForce = _motor.MaxMotorForce;
    def.enableMotor = _useMotor;
    def.lowerTranslation = _lower;
    def.upperTranslation = _upper;
    def.enableLimit = _useLimits;
    return world.CreateJoint(&def);
}

void PhysicsSlider::SetMotor(const Motor& motor) {
    _motor = motor;
    if (auto* joint = Typed()) {
        joint->SetMotorSpeed(motor.MotorSpeed);
        joint->SetMaxMotorForce(motor.MaxMotorForce);
        joint->GetBodyB()->SetAwake(true);
    }
}

void PhysicsSlider::SetLimits(float lower, float upper) {
    StoreLimits(lower, upper);
    if (auto* joint = Typed()) {
        joint->SetLimits(_lower, _upper);
    }
}

float PhysicsSlider::JointTranslation() const {
    auto* joint = Typed();
    return joint ? joint->GetJointTranslation() : 0.0f;
}

// ---------------------------------------------------------------------------------------

PhysicsFixed::PhysicsFixed(PhysicsBody& body, PhysicsBody* connected, bool collideConnected)
    : PhysicsJoint(body, connected, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f), collideConnected) {
    Rebuild();
}

b2Joint* PhysicsFixed::Create(b2World& world, b2Body* a, b2Body* b) {
    b2WeldJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<PhysicsJoint*>(this));
    // Anchors the weld at the body's present origin as seen from A, so it starts with no error to
    // correct. With A unturned at (2, 0) and the body at (5, 1), the anchor is (3, 1).
    def.localAnchorA = a->GetLocalPoint(b->GetPosition());
    def.localAnchorB = b2Vec2(0.0f, 0.0f);
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = CollideConnected();
    return world.CreateJoint(&def);
}

}  // namespace Engine
