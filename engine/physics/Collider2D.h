#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsBody.h"

namespace Engine {

class Physics2D;
class Rigidbody2D;

// A collider on its object: it belongs to the nearest active rigid body at or above the
// object, or else stands alone as static geometry that follows the object. Its shape is
// given in the object's local space and scaled, rotated and mirrored with the object (a
// mirrored polygon or chain keeps a valid winding and the same solid side). Layer and tag are
// the object's. Degenerate shapes are refused with a ShapeError naming the object; one read
// from a scene file is logged as an error and leaves the collider without a shape.
//
// Scene fields: "IsTrigger", "AddsMass" (false: a solid shape that leaves the body's mass,
// centre of mass and inertia as the others make them), "Offset", "Material" ({"Friction",
// "Bounciness"}) or "Friction" and "Bounciness" alone, plus the shape's own.
class Collider2D : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    const PhysicsMaterial& Material() const { return _material; }
    // Friction mixes with the other collider's as sqrt(a * b); bounciness as max(a, b).
    void SetMaterial(const PhysicsMaterial& material);

    // The rigid body this collider belongs to; null when static or inactive.
    Rigidbody2D* AttachedRigidbody() const { return _attached.Get(); }
    // Null while inactive or without a valid shape.
    PhysicsCollider* Shape() const { return _shape.get(); }

    void Read(FieldReader& fields) override;

protected:
    // The shape in the object's local space, offset included.
    virtual ColliderGeometry LocalGeometry() const = 0;
    // Rebuilds after a shape property changed; throws ShapeError.
    void Reshape();
    // Puts value into field and rebuilds; a refused shape leaves the old value in place.
    template <typename T>
    void ReshapeWith(T& field, T value) {
        std::swap(field, value);
        try {
            Reshape();
        } catch (...) {
            std::swap(field, value);
            throw;
        }
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    void Build(bool throwOnError);
    void Release();
    void Attach();                   // finds its body again; rebuilds when it changed
    void Sync();                     // follows the object tree
    Affine2D BodyFromLocal() const;  // object local space into the body's frame
    ColliderGeometry BodyGeometry(const Affine2D& map) const;

    Physics2D* _system = nullptr;
    Handle<Rigidbody2D> _attached;
    PhysicsBody* _attachedBody = nullptr;
    std::unique_ptr<PhysicsBody> _ownBody;  // static colliders
    std::unique_ptr<PhysicsCollider> _shape;
    Affine2D _shapeMap;
    Vector3 _ownPosition;
    float _ownRotation = 0.0f;
    bool _isTrigger = false;
    bool _addsMass = true;
    Vector2 _offset;
    PhysicsMaterial _material;
};

// Scene fields: "Size" ([w, h]).
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    // Resizable at run time.
    void SetSize(Vector2 size);
    void Read(FieldReader& fields) override;

protected:
    ColliderGeometry LocalGeometry() const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

// Scene fields: "Radius". The radius scales with the larger of the object's two scales.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    void Read(FieldReader& fields) override;

protected:
    ColliderGeometry LocalGeometry() const override;

private:
    float _radius = 0.5f;
};

// A collider shaped by a list of points in the object's local space, made into Geometry.
// Scene fields: "Points" ([[x, y], ...]).
template <typename Geometry>
class PointsCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);
    void Read(FieldReader& fields) override;

protected:
    explicit PointsCollider2D(std::vector<Vector2> points) : _points(std::move(points)) {}
    ColliderGeometry LocalGeometry() const override;

private:
    std::vector<Vector2> _points;
};

extern template class PointsCollider2D<PolygonGeometry>;
extern template class PointsCollider2D<ChainGeometry>;

// A simple polygon, concave allowed. Scene fields: "Points".
class PolygonCollider2D : public PointsCollider2D<PolygonGeometry> {
public:
    PolygonCollider2D()
        : PointsCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}
};

// An open chain of edges. It collides on its left side: points given from left to right make
// ground that holds things from above. Consecutive points must be more than 0.005 apart.
// Scene fields: "Points".
class EdgeCollider2D : public PointsCollider2D<ChainGeometry> {
public:
    EdgeCollider2D() : PointsCollider2D({{-0.5f, 0.0f}, {0.5f, 0.0f}}) {}
};

}  // namespace Engine
