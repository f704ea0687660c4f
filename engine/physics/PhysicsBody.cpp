/*
 * Wraps Box2D bodies and fixtures in objects that outlive them. Body and collider keep their own
 * settings (mass, constraints, geometry, material) as the source, and Box2D's state is rebuilt
 * from these whenever a change demands it; each change of fixtures ends in the body's ApplyMass,
 * because Box2D would otherwise derive the mass from density. Body, colliders and joints point at
 * each other, and a null pointer marks a link that has ended, after which most calls just store
 * values or do nothing. Angles are degrees outside and radians towards Box2D.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include "engine/physics/PhysicsJoints.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, BodyType type, b2Vec2 position, float rotation)
    : _world(&world), _type(type) {
    b2BodyDef def;
    def.type = ToBox2D(type);
    def.position = position;
    def.angle = rotation * RadiansPerDegree;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    _body = world.Box2D().CreateBody(&def);
    _previousPosition = position;
    _previousRotation = rotation;
    world.Register(this);
    ApplyMass();
}

PhysicsBody::~PhysicsBody() {
    // Forget has to take the joint out of _joints, or this loop would not end.
    while (!_joints.empty()) {
        _joints.back()->Forget(this);
    }
    // A copy, because Detach erases the collider from _colliders during the loop.
    for (PhysicsCollider* collider : std::vector<PhysicsCollider*>(_colliders)) {
        collider->Detach();
    }
    // Null if Detach ran first. The freeze joint goes before the body, since DestroyBody frees
    // attached joints itself and would leave _freeze dangling.
    if (_body != nullptr) {
        DestroyFreeze();
        _world->Box2D().DestroyBody(_body);
        _world->Unregister(this);
    }
}

// The Box2D world frees its own bodies, fixtures and joints; only forget them here.
void PhysicsBody::Detach() {
    for (PhysicsJoint* joint : _joints) {
        joint->_joint = nullptr;
    }
    for (PhysicsCollider* collider : _colliders) {
        collider->_fixtures.clear();
    }
    _freeze = nullptr;
    _body = nullptr;
    _world = nullptr;
}

void PhysicsBody::SetType(BodyType type) {
    _type = type;
    if (_body != nullptr) {
        // Box2D recomputes the mass from fixture density on a type change, so ours has to be
        // applied again.
        _body->SetType(ToBox2D(type));
        ApplyMass();
    }
}

b2Vec2 PhysicsBody::Position() const {
    return _body ? _body->GetPosition() : b2Vec2(0, 0);
}

float PhysicsBody::Rotation() const {
    return _body ? _body->GetAngle() * DegreesPerRadian : 0.0f;
}

void PhysicsBody::SetPose(b2Vec2 position, float rotation) {
    if (_body == nullptr) {
        return;
    }
    // A teleport: velocity is kept, and the body is woken because SetTransform does not do so. The
    // freeze joint is still anchored where the body stood and would pull it back, hence the
    // rebuild below.
    _body->SetTransform(position, rotation * RadiansPerDegree);
    _body->SetAwake(true);
    _previousPosition = position;
    _previousRotation = rotation;
    if (_freeze != nullptr) {
        RebuildFreeze();
    }
}

b2Vec2 PhysicsBody::Velocity() const {
    return _body ? _body->GetLinearVelocity() : b2Vec2(0, 0);
}

void PhysicsBody::SetVelocity(b2Vec2 velocity) {
    if (_body != nullptr) {
        // A frozen axis drops its share: (3, -2) under FreezePositionX becomes (0, -2).
        if (HasFlag(_constraints, RigidbodyConstraints2D::FreezePositionX)) {
            velocity.x = 0.0f;
        }
        if (HasFlag(_constraints, RigidbodyConstraints2D::FreezePositionY)) {
            velocity.y = 0.0f;
        }
        _body->SetLinearVelocity(velocity);
    }
}

float PhysicsBody::AngularVelocity() const {
    return _body ? _body->GetAngularVelocity() * DegreesPerRadian : 0.0f;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    if (_body != nullptr && !HasFlag(_constraints, RigidbodyConstraints2D::FreezeRotation)) {
        _body->SetAngularVelocity(degreesPerSecond * RadiansPerDegree);
    }
}

void PhysicsBody::AddForce(b2Vec2 force) {
    if (_body != nullptr) {
        _body->ApplyForceToCenter(force, true);
    }
}

void PhysicsBody::SetMass(float mass) {
    // The floor keeps a zero or negative mass away from Box2D.
    _mass = std::max(mass, 0.0001f);
    ApplyMass();
}

float PhysicsBody::GravityScale() const {
    return _body ? _body->GetGravityScale() : 1.0f;
}

void PhysicsBody::SetGravityScale(float scale) {
    if (_body != nullptr) {
        _body->SetGravityScale(scale);
        _body->SetAwake(true);
    }
}

void PhysicsBody::SetConstraints(RigidbodyConstraints2D constraints) {
    _constraints = constraints;
    if (_body == nullptr) {
        return;
    }
    const bool fixedRotation = HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation);
    // SetFixedRotation makes Box2D recompute the mass as well, so ApplyMass has to follow it.
    if (_body->IsFixedRotation() != fixedRotation) {
        _body->SetFixedRotation(fixedRotation);
        ApplyMass();
    }
    b2Vec2 velocity = _body->GetLinearVelocity();
    if (HasFlag(constraints, RigidbodyConstraints2D::FreezePositionX)) {
        velocity.x = 0.0f;
    }
    if (HasFlag(constraints, RigidbodyConstraints2D::FreezePositionY)) {
        velocity.y = 0.0f;
    }
    _body->SetLinearVelocity(velocity);
    RebuildFreeze();
    _body->SetAwake(true);
}

void PhysicsBody::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_body != nullptr) {
        _body->SetEnabled(enabled);
    }
}

void PhysicsBody::DestroyFreeze() {
    if (_freeze != nullptr && _body != nullptr) {
        _world->Box2D().DestroyJoint(_freeze);
    }
    _freeze = nullptr;
}

// x alone or y alone: a wheel joint (free rotation, free travel along the other axis, no
// spring); both: a revolute joint at the body's origin. Rotation is Box2D's fixed rotation.
void PhysicsBody::RebuildFreeze() {
    // The old joint goes even when no axis is frozen any more, which is how lifting the
    // constraints frees the body.
    DestroyFreeze();
    const bool x = HasFlag(_constraints, RigidbodyConstraints2D::FreezePositionX);
    const bool y = HasFlag(_constraints, RigidbodyConstraints2D::FreezePositionY);
    if ((!x && !y) || _body == nullptr) {
        return;
    }
    b2Body* ground = _world->Ground();
    const b2Vec2 at = _body->GetPosition();
    if (x && y) {
        b2RevoluteJointDef def;
        def.Initialize(ground, _body, at);
        _freeze = _world->Box2D().CreateJoint(&def);
    } else {
        b2WheelJointDef def;
        // The axis passed is the free one: freezing x gives (0, 1), so travel along y remains.
        def.Initialize(ground, _body, at, x ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
        def.stiffness = 0.0f;
        def.damping = 0.0f;
        _freeze = _world->Box2D().CreateJoint(&def);
    }
}

void PhysicsBody::RememberPose() {
    // Needs a live Box2D body; call it before Detach.
    _previousPosition = _body->GetPosition();
    _previousRotation = _body->GetAngle() * DegreesPerRadian;
}

// Colliders give the centre of mass and the inertia's shape; the mass is ours.
void PhysicsBody::ApplyMass() {
    if (_body == nullptr || _type != BodyType::Dynamic) {
        return;
    }
    // Without this reset GetMassData would return what an earlier SetMassData stored. With _mass 3
    // and fixtures of total area 1.5 at density 1, data.mass is 1.5 and the scale 2, so the
    // inertia doubles and the mass becomes 3.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    if (data.mass > 0.0f) {
        const float scale = _mass / data.mass;
        data.I *= scale;
    } else {
        // No fixture adds mass, as with triggers alone. Zero inertia means torque does not turn
        // the body.
        data.center = b2Vec2(0.0f, 0.0f);
        data.I = 0.0f;
    }
    data.mass = _mass;
    _body->SetMassData(&data);
}

// ---------------------------------------------------------------------------------------

PhysicsCollider::PhysicsCollider(PhysicsBody& body, ColliderGeometry geometry,
                                 std::string ownerName)
    : _body(&body), _ownerName(std::move(ownerName)) {
    // Validated before the body or world learns of this collider, so a throw here leaves no
    // pointer to it behind. It must also precede the move, which empties geometry.
    _pieces = PhysicsShapes::Validate(geometry, _ownerName);
    _geometry = std::move(geometry);
    body._colliders.push_back(this);
    if (body._world != nullptr) {
        _id = body._world->Register(this);
    }
    CreateFixtures();
}

PhysicsCollider::~PhysicsCollider() {
    if (_body != nullptr) {
        DestroyFixtures();
        EraseValue(_body->_colliders, this);
        if (_body->_world != nullptr) {
            _body->_world->Unregister(this);
        }
    }
}

void PhysicsCollider::Detach() {
    // Fixtures and registration are released through _body, so it is cleared last. The collider
    // lives on, and its setters then just store values.
    DestroyFixtures();
    if (_body->_world != nullptr) {
        _body->_world->Unregister(this);
    }
    EraseValue(_body->_colliders, this);
    _body = nullptr;
}

void PhysicsCollider::SetGeometry(ColliderGeometry geometry) {
    // Goes into a local first, so a throw leaves the old shape in place. The fixtures must be
    // destroyed before CreateFixtures, which does nothing while some exist.
    auto pieces = PhysicsShapes::Validate(geometry, _ownerName);
    _pieces = std::move(pieces);
    _geometry = std::move(geometry);
    DestroyFixtures();
    CreateFixtures();
}

void PhysicsCollider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    // Rebuilt because being a trigger also decides the density. Destroying fixtures ends their
    // contacts, which is why an unchanged value returns early.
    DestroyFixtures();
    CreateFixtures();
}

void PhysicsCollider::SetAddsMass(bool addsMass) {
    if (_addsMass == addsMass) {
        return;
    }
    _addsMass = addsMass;
    DestroyFixtures();
    CreateFixtures();
    if (_body != nullptr) {
        _body->ApplyMass();
    }
}

void PhysicsCollider::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    for (b2Fixture* fixture : _fixtures) {
        fixture->SetFriction(material.Friction);
        fixture->SetRestitution(material.Bounciness);
    }
    // Box2D mixes friction into each contact when it begins: refresh the live ones.
    if (_body != nullptr && _body->_body != nullptr) {
        // Covers the contacts of the body's other colliders too; those are mixed again from their
        // own values. Against a partner of friction 0.9, going from 0.4 to 0.1 takes the mix from
        // 0.6 to 0.3.
        for (b2ContactEdge* edge = _body->_body->GetContactList(); edge; edge = edge->next) {
            edge->contact->ResetFriction();
            edge->contact->ResetRestitution();
        }
    }
}

void PhysicsCollider::SetLayer(int layer) {
    layer = std::clamp(layer, 0, PhysicsLayerCount - 1);
    if (layer == _layer) {
        return;
    }
    _layer = layer;
    for (b2Fixture* fixture : _fixtures) {
        // Makes Box2D ask again whether pairs that already touch may collide.
        fixture->Refilter();
    }
}

void PhysicsCollider::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (enabled) {
        CreateFixtures();
    } else {
        DestroyFixtures();
    }
}

void PhysicsCollider::CreateFixtures() {
    // A disabled or detached collider gets its fixtures later or not at all, and existing ones are
    // not doubled.
    if (!_enabled || _body == nullptr || _body->_body == nullptr || !_fixtures.empty()) {
        return;
    }
    b2FixtureDef def;
    def.friction = _material.Friction;
    def.restitution = _material.Bounciness;
    def.isSensor = _isTrigger;
    // Density 1 makes a fixture's mass equal its area, so larger colliders weigh more in the
    // centre of mass; ApplyMass then scales the total. Triggers and colliders that add no mass
    // count for nothing.
    def.density = _isTrigger || !_addsMass ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    b2Body* body = _body->_body;
    if (const auto* circle = std::get_if<CircleGeometry>(&_geometry)) {
        b2CircleShape shape;
        shape.m_p = circle->Center;
        shape.m_radius = circle->Radius;
        def.shape = &shape;
        _fixtures.push_back(body->CreateFixture(&def));
    } else if (const auto* chain = std::get_if<ChainGeometry>(&_geometry)) {
        // Box2D chains collide on the right of their order: reverse to make the left solid.
        std::vector<b2Vec2> points(chain->Points.rbegin(), chain->Points.rend());
        const size_t n = points.size();
        // The neighbours beyond both ends continue the last segments straight on and need at least
        // two points. Authored (0, 0), (2, 0), (4, 0) is reversed, so before is (6, 0) and after
        // is (-2, 0).
        const b2Vec2 before = points[0] + (points[0] - points[1]);
        const b2Vec2 after = points[n - 1] + (points[n - 1] - points[n - 2]);
        b2ChainShape shape;
        shape.CreateChain(points.data(), static_cast<int32>(n), before, after);
        def.shape = &shape;
        _fixtures.push_back(body->CreateFixture(&def));
    } else {
        // One collider may become several fixtures; they share the same userData, so a hit on one
        // of them leads back here.
        for (const auto& piece : _pieces) {
            b2PolygonShape shape;
            shape.Set(piece.data(), static_cast<int32>(piece.size()));
            def.shape = &shape;
            _fixtures.push_back(body->CreateFixture(&def));
        }
    }
    _body->ApplyMass();
}

void PhysicsCollider::DestroyFixtures() {
    if (_body != nullptr && _body->_body != nullptr) {
        for (b2Fixture* fixture : _fixtures) {
            _body->_body->DestroyFixture(fixture);
        }
        if (!_fixtures.empty()) {
            _fixtures.clear();
            _body->ApplyMass();
        }
    }
    // Reached with entries left when the Box2D body is already gone; the pointers are then just
    // dropped.
    _fixtures.clear();
}

}  // namespace Engine
