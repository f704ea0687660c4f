/*
 * Places each collider's shape on a physics body, expressed in that body's frame, and keeps it
 * matching the object tree. Enabling registers the collider with Physics2D and builds the shape,
 * either on the nearest usable rigid body or on a static body of its own. Attach later rebuilds
 * when the right body has changed, and Sync follows moves, scaling and tag changes. _shapeMap
 * holds the local-to-body transform last applied, which is how Sync knows that the geometry is out
 * of date. The concrete colliders supply just their local geometry, setters and scene fields.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "platform/Log.h"

namespace Engine {

namespace {

// The search starts at the object itself. A body that is disabled or has no low-level body yet is
// passed over, so the collider can land on a farther ancestor; null means it must stand alone.
Rigidbody2D* NearestBody(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        if (auto* body = at->GetComponent<Rigidbody2D>()) {
            if (body->IsActiveAndEnabled() && body->Body() != nullptr) {
                return body;
            }
        }
    }
    return nullptr;
}

// The tolerance is absolute for each entry. Sync compares with the map last applied, not with the
// last frame's, so slow drift still adds up until it passes 0.0001 and triggers an update.
bool Close(const Affine2D& x, const Affine2D& y) {
    constexpr float e = 1e-4f;
    return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
           std::fabs(x.d - y.d) < e && std::fabs(x.tx - y.tx) < e && std::fabs(x.ty - y.ty) < e;
}

std::vector<b2Vec2> Map(const Affine2D& map, const std::vector<Vector2>& points) {
    std::vector<b2Vec2> mapped;
    mapped.reserve(points.size());
    for (const Vector2& p : points) {
        mapped.push_back(ToB2(map.Point(p)));
    }
    return mapped;
}

void MapInPlace(const Affine2D& map, std::vector<b2Vec2>& points) {
    for (b2Vec2& p : points) {
        p = ToB2(map.Point(FromB2(p)));
    }
}

std::vector<Vector2> Shifted(const std::vector<Vector2>& points, Vector2 offset) {
    std::vector<Vector2> shifted;
    shifted.reserve(points.size());
    for (const Vector2& p : points) {
        shifted.push_back(p + offset);
    }
    return shifted;
}

}  // namespace

void Collider2D::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (_shape) {
        _shape->SetTrigger(isTrigger);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    // LocalGeometry reads the field, so the new value has to be in place before the shape is made
    // again.
    ReshapeWith(_offset, offset);
}

void Collider2D::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    if (_shape) {
        _shape->SetMaterial(material);
    }
}

// A live shape is changed in place. An enabled collider without one, perhaps refused earlier, gets
// a fresh attempt. Otherwise the unscaled local geometry is just checked, so a bad value throws in
// the setter rather than at enabling.
void Collider2D::Reshape() {
    if (_shape && _shape->Body() != nullptr) {
        const Affine2D map = BodyFromLocal();
        _shape->SetGeometry(BodyGeometry(map));
        _shapeMap = map;
    } else if (IsActiveAndEnabled() && _system != nullptr) {
        Build(true);
    } else {
        PhysicsShapes::Validate(LocalGeometry(), Object().Path());
    }
}

void Collider2D::OnEnable() {
    _system = &Physics2D::Of(GetWorld());
    _system->Add(*this);
    Build(false);
}

void Collider2D::OnDisable() {
    // Runs while the collider is still registered, since Release reports the shape's id to the
    // system.
    Release();
    if (_system != nullptr) {
        _system->Remove(*this);
    }
}

void Collider2D::OnDestroy() {
    // After OnDisable this finds no shape and merely resets empty members.
    Release();
}

void Collider2D::Release() {
    if (_shape && _system != nullptr) {
        // The id must be read before the shape is reset. The shape then goes before the static
        // body it may sit on.
        _system->Retire(_shape->Id(), *this);
    }
    _shape.reset();
    _ownBody.reset();
    _attached = nullptr;
}

void Collider2D::Build(bool throwOnError) {
    Release();
    GameObject& object = Object();
    PhysicsBody* body = nullptr;
    if (Rigidbody2D* rigidbody = NearestBody(object)) {
        _attached = Handle<Rigidbody2D>(rigidbody);
        body = rigidbody->Body();
    } else {
        _ownPosition = object.Position();
        _ownRotation = object.Rotation();
        // The body takes position and rotation only; the object's scale ends up in the map from
        // BodyFromLocal.
        _ownBody = std::make_unique<PhysicsBody>(_system->Box2DWorld(), BodyType::Static,
                                                 ToB2(_ownPosition.XY()), _ownRotation);
        body = _ownBody.get();
    }
    // Release has cleared _shape, so BodyFromLocal falls back on _ownBody or _attached. One of
    // them must be set by now, or the map would lead to world space.
    const Affine2D map = BodyFromLocal();
    try {
        _shape = std::make_unique<PhysicsCollider>(*body, BodyGeometry(map), object.Path());
    } catch (const ShapeError& error) {
        // The throw came before _shape was assigned, so it is still null. Dropping the body and
        // the attachment leaves the collider plainly unattached.
        _ownBody.reset();
        _attached = nullptr;
        if (throwOnError) {
            throw;
        }
        Platform::Log::Error(error.what());
        return;
    }
    _shapeMap = map;
    _shape->UserData = this;
    // Settings live in the component and are handed to each new shape here. A new setting needs
    // the same step, or it is lost at the next rebuild.
    _shape->SetTrigger(_isTrigger);
    _shape->SetAddsMass(_addsMass);
    _shape->SetMaterial(_material);
    _shape->SetLayer(object.Layer());
    _shape->SetTag(object.Tag());
}

void Collider2D::Attach() {
    if (!IsActiveAndEnabled() || _system == nullptr) {
        return;
    }
    Rigidbody2D* wanted = NearestBody(Object());
    PhysicsBody* current = _shape ? _shape->Body() : nullptr;
    // With no rigid body wanted, the shape must sit on the collider's own static body. If a
    // parent's body becomes active, wanted is that body while current is still _ownBody, so the
    // shape is rebuilt. A missing shape or a lost body also counts as different.
    const bool same = _shape && current != nullptr &&
                      (wanted ? current == wanted->Body() : current == _ownBody.get());
    if (!same) {
        Build(false);
    }
}

void Collider2D::Sync() {
    if (!_shape || _shape->Body() == nullptr) {
        return;
    }
    GameObject& object = Object();
    // The static body is moved before the map is taken. An object going from x = 0 to x = 3 then
    // moves its body along, the map stays the same and the geometry is left alone.
    if (_ownBody) {
        const Vector3 at = object.Position();
        const float rotation = object.Rotation();
        if (at != _ownPosition || rotation != _ownRotation) {
            _ownBody->SetPose(ToB2(at.XY()), rotation);
            _ownPosition = at;
            _ownRotation = rotation;
        }
    }
    const Affine2D map = BodyFromLocal();
    if (!Close(map, _shapeMap)) {
        try {
            _shape->SetGeometry(BodyGeometry(map));
            _shapeMap = map;
        } catch (const ShapeError& error) {
            Platform::Log::Error(error.what());
            // The refused map is recorded too, so the same error is not logged again at each Sync
            // until the object changes further.
            _shapeMap = map;
        }
    }
    if (_shape->Tag() != object.Tag()) {
        _shape->SetTag(object.Tag());
    }
}

Affine2D Collider2D::BodyFromLocal() const {
    const PhysicsBody* body = _shape ? _shape->Body() : nullptr;
    if (body == nullptr) {
        body = _ownBody ? _ownBody.get() : (_attached ? _attached->Body() : nullptr);
    }
    const Affine2D local = Object().LocalToWorld();
    if (body == nullptr) {
        return local;
    }
    // The frame has unit scale, so the object's scale stays in the result. With the object at (5,
    // 0) scaled by 2 and the body at (4, 0), both unrotated, local (1, 0) is world (7, 0) and body
    // (3, 0).
    const Affine2D frame =
        Affine2D::FromTrs(FromB2(body->Position()), body->Rotation(), Vector2(1.0f, 1.0f));
    return frame.Inverse() * local;
}

ColliderGeometry Collider2D::BodyGeometry(const Affine2D& map) const {
    ColliderGeometry geometry = LocalGeometry();
    if (auto* circle = std::get_if<CircleGeometry>(&geometry)) {
        // These are the lengths of the mapped axes, so rotation and mirroring do not affect them.
        // A circle cannot become an ellipse: scale (2, 3) turns radius 0.5 into 1.5.
        const float sx = std::sqrt(map.a * map.a + map.b * map.b);
        const float sy = std::sqrt(map.c * map.c + map.d * map.d);
        circle->Center = ToB2(map.Point(FromB2(circle->Center)));
        circle->Radius *= std::max(sx, sy);
        return geometry;
    }
    if (auto* polygon = std::get_if<PolygonGeometry>(&geometry)) {
        MapInPlace(map, polygon->Points);
        return geometry;  // the winding is settled when the shape is checked
    }
    auto& chain = std::get<ChainGeometry>(geometry);
    MapInPlace(map, chain.Points);
    // Under scale (-1, 1), the points (-0.5, 0), (0.5, 0) map to (0.5, 0), (-0.5, 0), which would
    // put the solid side underneath. Reversed, they run left to right again.
    if (map.Determinant() < 0.0f) {
        // A mirror flips which side of the chain is solid; reversing flips it back.
        std::reverse(chain.Points.begin(), chain.Points.end());
    }
    return geometry;
}

// Fills the fields without touching a live shape; Build picks them up. The single friction and
// bounciness fields come after "Material", so they override its values.
void Collider2D::Read(FieldReader& fields) {
    fields.Field("IsTrigger", _isTrigger);
    fields.Field("AddsMass", _addsMass);
    fields.Field("Offset", _offset);
    fields.Field("Material", _material);
    fields.Field("Friction", _material.Friction);
    fields.Field("Bounciness", _material.Bounciness);
}

// ---------------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 size) {
    ReshapeWith(_size, size);
}

ColliderGeometry BoxCollider2D::LocalGeometry() const {
    // Corners run counter-clockwise from the bottom left. Size (2, 1) with offset (1, 0) spans x 0
    // to 2 and y -0.5 to 0.5.
    const float w = _size.x * 0.5f;
    const float h = _size.y * 0.5f;
    const Vector2 c = Offset();
    return PolygonGeometry{{ToB2(c + Vector2(-w, -h)), ToB2(c + Vector2(w, -h)),
                            ToB2(c + Vector2(w, h)), ToB2(c + Vector2(-w, h))}};
}

void BoxCollider2D::Read(FieldReader& fields) {
    Collider2D::Read(fields);
    fields.Field("Size", _size);
}

void CircleCollider2D::SetRadius(float radius) {
    ReshapeWith(_radius, radius);
}

ColliderGeometry CircleCollider2D::LocalGeometry() const {
    return CircleGeometry{ToB2(Offset()), _radius};
}

void CircleCollider2D::Read(FieldReader& fields) {
    Collider2D::Read(fields);
    fields.Field("Radius", _radius);
}

template <typename Geometry>
void PointsCollider2D<Geometry>::SetPoints(std::vector<Vector2> points) {
    // ReshapeWith swaps the lists, so the old points survive without a copy and can be put back if
    // the new ones are refused.
    ReshapeWith(_points, std::move(points));
}

template <typename Geometry>
ColliderGeometry PointsCollider2D<Geometry>::LocalGeometry() const {
    // The offset is added in local space, before the object's scale: an offset of 1 on an object
    // scaled by 2 moves the shape 2 units.
    return Geometry{Map(Affine2D{}, Shifted(_points, Offset()))};
}

template <typename Geometry>
void PointsCollider2D<Geometry>::Read(FieldReader& fields) {
    Collider2D::Read(fields);
    fields.Field("Points", _points);
}

// The template's bodies are in this file, so another geometry type needs its own instantiation
// here, matching the extern line in the header, or it will not link.
template class PointsCollider2D<PolygonGeometry>;
template class PointsCollider2D<ChainGeometry>;

}  // namespace Engine
