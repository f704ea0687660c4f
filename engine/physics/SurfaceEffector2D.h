#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Collider2D;

// A conveyor on the collider of its object: bodies touching that collider are driven along
// its surface tangent (+x on a top face) toward Speed; each step closes ForceScale (0..1) of
// the gap between their speed along the surface and Speed. The surface itself is frictionless
// for them. Scene fields: "Speed", "ForceScale".
class SurfaceEffector2D : public Component {
public:
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float ForceScale() const { return _forceScale; }
    void SetForceScale(float forceScale);

    void Read(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    void Bind();  // follows the collider's current shape

    std::unique_ptr<PhysicsSurfaceEffector> _effector;
    std::uint64_t _boundTo = 0;
    float _speed = 0.0f;
    float _forceScale = 0.1f;
};

}  // namespace Engine
