/*
 * Keeps a conveyor effect attached to whatever shape the object's collider currently has. Enabling
 * adds the component to the world's Physics2D and binds it; Bind compares the shape's id with
 * _boundTo to decide whether a new effector is needed. Speed and force scale live in the
 * component, so they outlast any one effector, and the setters also pass them to a live one.
 */
#include "engine/physics/SurfaceEffector2D.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

void SurfaceEffector2D::SetSpeed(float speed) {
    _speed = speed;
    if (_effector) {
        _effector->Speed = speed;
    }
}

void SurfaceEffector2D::SetForceScale(float forceScale) {
    _forceScale = forceScale;
    if (_effector) {
        _effector->ForceScale = forceScale;
    }
}

void SurfaceEffector2D::OnEnable() {
    Physics2D::Of(GetWorld()).Add(*this);
    Bind();
}

void SurfaceEffector2D::OnDisable() {
    _effector.reset();
    _boundTo = 0;
    // Looked up as a pointer, so disabling also works in a world that has no Physics2D.
    if (Physics2D* system = GetWorld().GetSystem<Physics2D>()) {
        system->Remove(*this);
    }
}

void SurfaceEffector2D::Bind() {
    const Collider2D* collider = GetComponent<Collider2D>();
    const PhysicsCollider* shape = collider != nullptr ? collider->Shape() : nullptr;
    if (shape == nullptr) {
        _effector.reset();
        _boundTo = 0;
        return;
    }
    // The effector is built on one shape: if shape 7 gives way to shape 9, a new effector replaces
    // it, while an unchanged id keeps it.
    if (shape->Id() != _boundTo || !_effector) {
        _effector = std::make_unique<PhysicsSurfaceEffector>(Physics2D::Of(GetWorld()).Box2DWorld(),
                                                             *shape);
        _boundTo = shape->Id();
    }
    // Copied on each bind, so values read or set while unbound take effect.
    _effector->Speed = _speed;
    _effector->ForceScale = _forceScale;
}

void SurfaceEffector2D::Read(FieldReader& fields) {
    fields.Field("Speed", _speed);
    fields.Field("ForceScale", _forceScale);
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<EdgeCollider2D>("EdgeCollider2D");
    registry.Register<HingeJoint2D>("HingeJoint2D");
    registry.Register<SliderJoint2D>("SliderJoint2D");
    registry.Register<FixedJoint2D>("FixedJoint2D");
    registry.Register<SurfaceEffector2D>("SurfaceEffector2D");
}

}  // namespace Engine
