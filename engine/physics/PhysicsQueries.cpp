/*
 * Answers overlap, box cast and ray queries against the Box2D world and collects outlines for
 * debug drawing. Overlap and cast queries work in two stages: the broad phase reports fixtures
 * whose bounds come near the query, then an exact test on each child shape decides. Fixtures lead
 * back to their collider through the user data pointer, and the filter is applied to the
 * collider's layer and trigger flag. A collider may own several fixtures, so the overlap results
 * are kept free of duplicates.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoints.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

PhysicsCollider* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<PhysicsCollider*>(
        const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Adapts a lambda to Box2D's query interface. Returning true keeps the query going, so the lambda
// sees every candidate and can skip one just by returning.
class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(std::function<void(b2Fixture*)> report) : _report(std::move(report)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        _report(fixture);
        return true;
    }

private:
    std::function<void(b2Fixture*)> _report;
};

// Box2D keeps a skin of twice the slop around polygons and edges; queries use the true outline.
void SetProxy(b2DistanceProxy& proxy, const b2Shape* shape, int child) {
    proxy.Set(shape, child);
    // A circle's radius is its real size and must stay; for the other shapes the radius is only
    // the skin.
    if (shape->GetType() != b2Shape::e_circle) {
        proxy.m_radius = 0.0f;
    }
}

// Exact test between one child of each shape. With useRadii the circle radii are taken off the
// distance: radii 1 and 0.5 with centres 1.4 apart give 0, an overlap. The small tolerance makes
// shapes that just touch count as well.
bool Overlaps(const b2Shape* a, int childA, const b2Transform& xa, const b2Shape* b, int childB,
              const b2Transform& xb) {
    b2DistanceInput input;
    SetProxy(input.proxyA, a, childA);
    SetProxy(input.proxyB, b, childB);
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    // The cache is read as input too, and a count of zero tells Box2D to start afresh.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

// Builds a box centred on its origin from full sizes. Negative sizes lose their sign and thin ones
// are widened, since Box2D cannot hold a flat polygon: size (0, 2) gives half extents of
// b2_linearSlop and 1.
b2PolygonShape Box(b2Vec2 size) {
    b2PolygonShape shape;
    shape.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop),
                   std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
    return shape;
}

b2Transform Pose(b2Vec2 position, float angle) {
    return b2Transform(position, b2Rot(angle * RadiansPerDegree));
}

// Returns the zero vector when the input is too short to normalise, which Raycast uses to detect a
// missing direction.
b2Vec2 Normalized(b2Vec2 v) {
    const float length = v.Normalize();
    return length > 0.0f ? v : b2Vec2(0.0f, 0.0f);
}

// A linear search that keeps the order in which colliders were found.
void Add(std::vector<PhysicsCollider*>& found, PhysicsCollider* collider) {
    if (std::find(found.begin(), found.end(), collider) == found.end()) {
        found.push_back(collider);
    }
}

}  // namespace

namespace {

// Shared by the box, circle and collider overlaps. Only child 0 of shape is tested, so a chain has
// to be passed in one edge at a time. The except collider is left out of the result; null excludes
// nothing.
std::vector<PhysicsCollider*> OverlapShape(const b2World& world, const b2Shape& shape,
                                           const b2Transform& pose, const ContactFilter2D& filter,
                                           const PhysicsCollider* except) {
    b2AABB bounds;
    shape.ComputeAABB(&bounds, pose, 0);
    std::vector<PhysicsCollider*> found;
    QueryCallback callback([&](b2Fixture* fixture) {
        PhysicsCollider* collider = ColliderOf(fixture);
        if (collider == nullptr || collider == except ||
            !filter.Accepts(collider->Layer(), collider->IsTrigger()) ||
            std::find(found.begin(), found.end(), collider) != found.end()) {
            return;
        }
        const b2Shape* other = fixture->GetShape();
        const b2Transform& otherPose = fixture->GetBody()->GetTransform();
        for (int child = 0; child < other->GetChildCount(); ++child) {
            b2AABB childBounds;
            other->ComputeAABB(&childBounds, otherPose, child);
            // The broad phase works with enlarged bounds, so the cheap check on the child's own
            // bounds comes before the costlier distance test.
            if (b2TestOverlap(bounds, childBounds) &&
                Overlaps(&shape, 0, pose, other, child, otherPose)) {
                Add(found, collider);
                return;
            }
        }
    });
    world.QueryAABB(&callback, bounds);
    return found;
}

}  // namespace

std::vector<PhysicsCollider*> PhysicsWorld::OverlapBox(b2Vec2 center, b2Vec2 size, float angle,
                                                       const ContactFilter2D& filter) const {
    const b2PolygonShape box = Box(size);
    return OverlapShape(*_world, box, Pose(center, angle), filter, nullptr);
}

std::vector<PhysicsCollider*> PhysicsWorld::OverlapCircle(b2Vec2 center, float radius,
                                                          const ContactFilter2D& filter) const {
    b2CircleShape circle;
    // A negative radius becomes 0, which turns the query into a point test with the tolerance of
    // Overlaps.
    circle.m_radius = std::max(radius, 0.0f);
    return OverlapShape(*_world, circle, Pose(center, 0.0f), filter, nullptr);
}

// The bounds shrink to the point itself and Box2D's TestPoint decides. Chains and edges have no
// inside, so they are never found here.
std::vector<PhysicsCollider*> PhysicsWorld::OverlapPoint(b2Vec2 point,
                                                         const ContactFilter2D& filter) const {
    b2AABB bounds;
    bounds.lowerBound = point;
    bounds.upperBound = point;
    std::vector<PhysicsCollider*> found;
    QueryCallback callback([&](b2Fixture* fixture) {
        PhysicsCollider* collider = ColliderOf(fixture);
        if (collider != nullptr && filter.Accepts(collider->Layer(), collider->IsTrigger()) &&
            fixture->TestPoint(point)) {
            Add(found, collider);
        }
    });
    _world->QueryAABB(&callback, bounds);
    return found;
}

// Tests each piece of the collider where its body stands now. A collider without fixtures gives an
// empty result.
std::vector<PhysicsCollider*> PhysicsWorld::OverlapCollider(const PhysicsCollider& collider,
                                                            const ContactFilter2D& filter) const {
    std::vector<PhysicsCollider*> found;
    for (const b2Fixture* fixture : collider.Fixtures()) {
        const b2Shape* shape = fixture->GetShape();
        const b2Transform& pose = fixture->GetBody()->GetTransform();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            // Chains are tested one segment at a time.
            b2EdgeShape edge;
            const b2Shape* piece = shape;
            if (shape->GetType() == b2Shape::e_chain) {
                static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
                piece = &edge;
            }
            for (PhysicsCollider* other : OverlapShape(*_world, *piece, pose, filter, &collider)) {
                // Another collider can touch several pieces of this one, so the results are merged
                // without duplicates.
                Add(found, other);
            }
        }
    }
    return found;
}

// Sweeps a box along direction and returns the nearest hit, or nothing. A box that already
// overlaps a shape at the start hits it at distance 0; with a distance of 0 or less only such hits
// are possible.
std::optional<CastHit> PhysicsWorld::BoxCast(b2Vec2 origin, b2Vec2 size, float angle,
                                             b2Vec2 direction, float distance,
                                             const ContactFilter2D& filter) const {
    direction = Normalized(direction);
    distance = std::max(distance, 0.0f);
    const b2PolygonShape box = Box(size);
    const b2Transform start = Pose(origin, angle);
    const b2Vec2 translation = distance * direction;
    // The sweep bounds join the box's bounds at the start and at the end. A 1 by 1 box moved 5
    // along +x from the origin covers x from about -0.5 to 5.5.
    b2AABB sweep;
    box.ComputeAABB(&sweep, start, 0);
    b2AABB end = sweep;
    end.lowerBound += translation;
    end.upperBound += translation;
    sweep.Combine(end);

    std::optional<CastHit> best;
    // Tracks fixtures and not colliders: a chain fixture is reported once per segment and needs
    // one pass, but each fixture of a collider must be tried, as any of them may be the nearest.
    std::vector<const b2Fixture*> seen;
    QueryCallback callback([&](b2Fixture* fixture) {
        PhysicsCollider* collider = ColliderOf(fixture);
        if (collider == nullptr || !filter.Accepts(collider->Layer(), collider->IsTrigger()) ||
            std::find(seen.begin(), seen.end(), fixture) != seen.end()) {
            return;
        }
        seen.push_back(fixture);
        const b2Shape* shape = fixture->GetShape();
        const b2Transform& pose = fixture->GetBody()->GetTransform();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB childBounds;
            shape->ComputeAABB(&childBounds, pose, child);
            if (!b2TestOverlap(sweep, childBounds)) {
                continue;
            }
            CastHit hit;
            hit.Collider = collider;
            if (Overlaps(&box, 0, start, shape, child, pose)) {
                // There is no surface point for a box that starts inside, so the hit uses the
                // box's centre and a normal facing against the motion.
                hit.Distance = 0.0f;
                hit.Point = origin;
                hit.Normal = -direction;
            } else {
                b2ShapeCastInput input;
                SetProxy(input.proxyA, shape, child);
                SetProxy(input.proxyB, &box, 0);
                input.transformA = pose;
                input.transformB = start;
                input.translationB = translation;
                b2ShapeCastOutput output;
                if (distance <= 0.0f || !b2ShapeCast(&output, &input)) {
                    continue;
                }
                // Lambda is the fraction of the translation covered: 0.4 of a distance of 5 is 2.
                hit.Distance = output.lambda * distance;
                hit.Point = output.point;
                hit.Normal = output.normal;
                // Box2D stops the cast a little short; close the remaining gap along the way.
                b2DistanceInput gap;
                SetProxy(gap.proxyA, shape, child);
                SetProxy(gap.proxyB, &box, 0);
                gap.transformA = pose;
                // Places the box where the cast stopped, to measure the gap that is left.
                gap.transformB = b2Transform(start.p + hit.Distance * direction, start.q);
                gap.useRadii = true;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput separation;
                b2Distance(&separation, &cache, &gap);
                const float facing = -b2Dot(hit.Normal, direction);
                // Moving along direction closes the gap only at the rate facing, so a gap of 0.01
                // met at facing 0.5 needs 0.02 more travel. For grazing hits the division would
                // blow up, so they keep Box2D's distance. The result never exceeds the requested
                // distance.
                if (facing > 0.1f) {
                    hit.Distance = std::min(hit.Distance + separation.distance / facing, distance);
                }
            }
            // On equal distances the hit found first stays.
            if (!best || hit.Distance < best->Distance) {
                best = hit;
            }
        }
    });
    _world->QueryAABB(&callback, sweep);
    return best;
}

namespace {

// Finds the closest accepted hit. The filter is held by reference and must outlive the callback.
class RayCallback : public b2RayCastCallback {
public:
    RayCallback(const ContactFilter2D& filter, float distance)
        : _filter(filter), _distance(distance) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        PhysicsCollider* collider = ColliderOf(fixture);
        if (collider == nullptr || !_filter.Accepts(collider->Layer(), collider->IsTrigger())) {
            // A negative value makes Box2D ignore this fixture and go on with the ray unchanged.
            return -1.0f;
        }
        Hit = CastHit{collider, point, normal, fraction * _distance};
        // Cuts the ray at this hit, so later reports can only be as near or nearer and the last
        // one stored is the closest. Box2D reports in no fixed order, so this return value
        // matters.
        return fraction;
    }
    std::optional<CastHit> Hit;

private:
    const ContactFilter2D& _filter;
    float _distance;
};

// A shape's vertices placed in the world, as one line to draw.
DebugDrawData::Polyline Outline(const b2Transform& pose, const b2Vec2* vertices, int count,
                                bool closed, bool trigger) {
    DebugDrawData::Polyline line{{}, closed, trigger};
    for (int i = 0; i < count; ++i) {
        line.Points.push_back(b2Mul(pose, vertices[i]));
    }
    return line;
}

}  // namespace

std::optional<CastHit> PhysicsWorld::Raycast(b2Vec2 origin, b2Vec2 direction, float distance,
                                             const ContactFilter2D& filter) const {
    direction = Normalized(direction);
    // Box2D needs a ray with some length, so a zero direction or a distance of 0 or less finds
    // nothing.
    if (distance <= 0.0f || direction.LengthSquared() == 0.0f) {
        return std::nullopt;
    }
    // Unlike BoxCast, a ray that starts inside a circle or polygon does not hit that shape.
    RayCallback callback(filter, distance);
    _world->RayCast(&callback, origin, origin + distance * direction);
    return callback.Hit;
}

// Takes a snapshot in world coordinates of the shapes on enabled bodies, and of the joints.
// Polygons are marked closed, chains and edges open.
DebugDrawData PhysicsWorld::DebugShapes() const {
    DebugDrawData data;
    for (const b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) {
            continue;
        }
        const b2Transform& pose = body->GetTransform();
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture;
             fixture = fixture->GetNext()) {
            const b2Shape* shape = fixture->GetShape();
            const bool trigger = fixture->IsSensor();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    const auto* circle = static_cast<const b2CircleShape*>(shape);
                    data.Circles.push_back({b2Mul(pose, circle->m_p), circle->m_radius,
                                            body->GetAngle() * DegreesPerRadian, trigger});
                    break;
                }
                case b2Shape::e_polygon: {
                    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
                    data.Shapes.push_back(
                        Outline(pose, polygon->m_vertices, polygon->m_count, true, trigger));
                    break;
                }
                case b2Shape::e_chain: {
                    const auto* chain = static_cast<const b2ChainShape*>(shape);
                    data.Shapes.push_back(
                        Outline(pose, chain->m_vertices, chain->m_count, false, trigger));
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* edge = static_cast<const b2EdgeShape*>(shape);
                    data.Shapes.push_back(
                        {{b2Mul(pose, edge->m_vertex1), b2Mul(pose, edge->m_vertex2)},
                         false,
                         trigger});
                    break;
                }
                case b2Shape::e_typeCount:
                    break;
            }
        }
    }
    for (b2Joint* joint = _world->GetJointList(); joint; joint = joint->GetNext()) {
        // Both conditions are needed: a PhysicsJoint tied to the ground has its pointer set and is
        // still drawn.
        if (joint->GetUserData().pointer == 0 && joint->GetBodyA() == _ground) {
            continue;  // axis freezes are not drawn
        }
        // Two lines per joint, each between a body's origin and its own anchor, so anchors that
        // have drifted apart show as a break.
        data.Joints.push_back({joint->GetBodyA()->GetPosition(), joint->GetAnchorA()});
        data.Joints.push_back({joint->GetAnchorB(), joint->GetBodyB()->GetPosition()});
    }
    return data;
}

}  // namespace Engine
