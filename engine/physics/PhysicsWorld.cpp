/*
 * Runs the physics step and turns Box2D's contacts into enter, stay and exit events. Step saves
 * the poses of dynamic bodies, lets effectors push what already touches their surfaces, advances
 * the b2World and then collects contacts. CollectContacts compares this step's sorted pairs with
 * those kept in _pairs, and Report writes one event per side. Bodies, colliders and effectors sit
 * here as raw pointers, so they have to register and unregister.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoints.h"

namespace Engine {

namespace {

// Unity-like solver iterations.
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

PhysicsCollider* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<PhysicsCollider*>(
        const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace

bool LayerMatrix::Collides(int a, int b) const {
    // The range check comes before the shift, since shifting a 32-bit mask by 32 or by a negative
    // count is undefined. A layer outside 0..31 collides with nothing.
    if (a < 0 || b < 0 || a >= PhysicsLayerCount || b >= PhysicsLayerCount) {
        return false;
    }
    return ((_masks[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

void LayerMatrix::SetCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= PhysicsLayerCount || b >= PhysicsLayerCount) {
        return;
    }
    const auto ua = static_cast<size_t>(a);
    const auto ub = static_cast<size_t>(b);
    // Both rows change together to keep the matrix symmetric: switching off 3 and 5 clears bit 5
    // in mask 3 and bit 3 in mask 5.
    if (collide) {
        _masks[ua] |= 1u << b;
        _masks[ub] |= 1u << a;
    } else {
        _masks[ua] &= ~(1u << b);
        _masks[ub] &= ~(1u << a);
    }
}

std::uint32_t LayerMatrix::MaskOf(int a) const {
    return a >= 0 && a < PhysicsLayerCount ? _masks[static_cast<size_t>(a)] : 0u;
}

// The layer matrix replaces Box2D's category bits.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(const LayerMatrix& layers) : _layers(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const PhysicsCollider* ca = ColliderOf(a);
        const PhysicsCollider* cb = ColliderOf(b);
        if (ca == nullptr || cb == nullptr) {
            return true;
        }
        return _layers.Collides(ca->Layer(), cb->Layer());
    }

private:
    const LayerMatrix& _layers;
};

// _layers is declared after _filter and is not constructed yet when Filter binds its reference, so
// Filter's constructor must not read it.
PhysicsWorld::PhysicsWorld(b2Vec2 gravity)
    : _world(std::make_unique<b2World>(gravity)), _filter(std::make_unique<Filter>(_layers)) {
    _world->SetContactFilter(_filter.get());
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
    // Handles may outlive the world, so they are cut loose while the b2World still exists. The
    // world is then reset by hand because it points to _filter, which as a later member would
    // otherwise be destroyed first.
    for (PhysicsBody* body : _bodies) {
        body->Detach();
    }
    for (PhysicsSurfaceEffector* effector : _effectors) {
        effector->_world = nullptr;
    }
    _world.reset();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (_layers.Collides(a, b) == collide) {
        return;
    }
    _layers.SetCollision(a, b, collide);
    RefilterLayers(a, b);
}

void PhysicsWorld::SetLayers(const LayerMatrix& layers) {
    _layers = layers;
    RefilterLayers(-1, -1);
}

// Box2D asks the filter only when a pair forms or is flagged, so changing the matrix alone leaves
// existing contacts as they are. Refilter flags them and lets newly allowed pairs form. A negative
// a selects every collider.
void PhysicsWorld::RefilterLayers(int a, int b) {
    for (const auto& [id, collider] : _colliders) {
        if (a < 0 || collider->Layer() == a || collider->Layer() == b) {
            for (b2Fixture* fixture : collider->Fixtures()) {
                fixture->Refilter();
            }
        }
    }
}

void PhysicsWorld::Register(PhysicsBody* body) {
    _bodies.push_back(body);
}

void PhysicsWorld::Unregister(PhysicsBody* body) {
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), body), _bodies.end());
}

std::uint64_t PhysicsWorld::Register(PhysicsCollider* collider) {
    // Ids are not reused, so one kept after its collider is gone finds nothing rather than a newer
    // collider.
    const std::uint64_t id = _nextColliderId++;
    _colliders.emplace(id, collider);
    return id;
}

void PhysicsWorld::Unregister(PhysicsCollider* collider) {
    _colliders.erase(collider->Id());
}

void PhysicsWorld::Register(PhysicsSurfaceEffector* effector) {
    _effectors.push_back(effector);
}

void PhysicsWorld::Unregister(PhysicsSurfaceEffector* effector) {
    _effectors.erase(std::remove(_effectors.begin(), _effectors.end(), effector), _effectors.end());
}

PhysicsCollider* PhysicsWorld::FindCollider(std::uint64_t id) const {
    const auto found = _colliders.find(id);
    return found == _colliders.end() ? nullptr : found->second;
}

void PhysicsWorld::Step(float dt) {
    for (PhysicsBody* body : _bodies) {
        if (body->Type() == BodyType::Dynamic) {
            body->RememberPose();
        }
    }
    ApplySurfaceEffectors();
    _world->Step(dt, VelocityIterations, PositionIterations);
    CollectContacts();
}

// A pair still touching at the next step is reported as entered again, since no record of it
// remains.
void PhysicsWorld::ForgetContacts() {
    _pairs.clear();
    _events.clear();
}

void PhysicsWorld::ApplySurfaceEffectors() {
    std::vector<b2Body*> pushed;
    for (PhysicsSurfaceEffector* effector : _effectors) {
        const PhysicsCollider* surface = FindCollider(effector->_surfaceId);
        if (surface == nullptr || surface->Fixtures().empty() || surface->IsTrigger()) {
            continue;
        }
        b2Body* surfaceBody = surface->Body()->Box2D();
        pushed.clear();
        for (b2ContactEdge* edge = surfaceBody->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() ||
                contact->GetFixtureB()->IsSensor()) {
                continue;
            }
            const bool surfaceIsA = ColliderOf(contact->GetFixtureA()) == surface;
            if (!surfaceIsA && ColliderOf(contact->GetFixtureB()) != surface) {
                continue;
            }
            contact->SetFriction(0.0f);
            b2Body* other = edge->other;
            // A body may touch the surface through several contacts but gets one push per effector
            // and step; otherwise the speed gap would be closed several times over.
            if (other->GetType() != b2_dynamicBody ||
                std::find(pushed.begin(), pushed.end(), other) != pushed.end()) {
                continue;
            }
            pushed.push_back(other);
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // Box2D's normal runs from fixture A to B, so it is negated when the surface is B to
            // point out of the surface. A normal of (0, 1) gives the tangent (1, 0).
            const b2Vec2 normal = surfaceIsA ? manifold.normal : -manifold.normal;
            const b2Vec2 tangent(normal.y, -normal.x);
            const float along =
                b2Dot(other->GetLinearVelocity() - surfaceBody->GetLinearVelocity(), tangent);
            // The mass factor makes the speed change the same for light and heavy bodies. With
            // Speed 2, ForceScale 0.1 and a body at rest, the first push adds 0.2 and, with
            // nothing else acting, the next adds 0.18.
            const float impulse = other->GetMass() * (effector->Speed - along) *
                                  std::clamp(effector->ForceScale, 0.0f, 1.0f);
            other->ApplyLinearImpulseToCenter(impulse * tangent, true);
        }
    }
}

void PhysicsWorld::CollectContacts() {
    _events.clear();
    _scratchPairs.clear();
    for (b2Contact* contact = _world->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) {
            continue;
        }
        const PhysicsCollider* a = ColliderOf(contact->GetFixtureA());
        const PhysicsCollider* b = ColliderOf(contact->GetFixtureB());
        if (a == nullptr || b == nullptr || a == b) {
            continue;
        }
        // Lower id first gives a pair one key whichever way round Box2D lists its fixtures. The
        // swap does not touch the contact, so its normal is negated separately below.
        const bool flip = a->Id() > b->Id();
        if (flip) {
            std::swap(a, b);
        }
        Pair pair{{a->Id(), a->Layer(), a->Tag()},
                  {b->Id(), b->Layer(), b->Tag()},
                  contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(),
                  {},
                  0,
                  b2Vec2(0.0f, 0.0f)};
        if (!pair.IsTrigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            pair.PointCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < pair.PointCount; ++i) {
                pair.Points[static_cast<size_t>(i)] = manifold.points[i];
            }
            pair.Normal = flip ? -manifold.normal : manifold.normal;
        }
        _scratchPairs.push_back(std::move(pair));
    }
    const auto keyLess = [](const Pair& x, const Pair& y) {
        return x.A.Id != y.A.Id ? x.A.Id < y.A.Id : x.B.Id < y.B.Id;
    };
    std::sort(_scratchPairs.begin(), _scratchPairs.end(), keyLess);
    // Several Box2D contacts of one collider pair (chain segments, polygon pieces) merge.
    size_t kept = 0;
    for (size_t i = 0; i < _scratchPairs.size(); ++i) {
        if (kept > 0 && _scratchPairs[kept - 1].A.Id == _scratchPairs[i].A.Id &&
            _scratchPairs[kept - 1].B.Id == _scratchPairs[i].B.Id) {
            // One contact's normal stands for the whole pair, while points add up to the limit:
            // three contacts of two points each fill the four slots and the last two points are
            // dropped.
            Pair& into = _scratchPairs[kept - 1];
            const Pair& from = _scratchPairs[i];
            for (int p = 0; p < from.PointCount && into.PointCount < MaxReportedContactPoints;
                 ++p) {
                into.Points[static_cast<size_t>(into.PointCount++)] =
                    from.Points[static_cast<size_t>(p)];
            }
            into.IsTrigger = into.IsTrigger || from.IsTrigger;
            continue;
        }
        if (kept != i) {
            _scratchPairs[kept] = std::move(_scratchPairs[i]);
        }
        ++kept;
    }
    _scratchPairs.resize(kept);

    size_t oldIndex = 0;
    size_t newIndex = 0;
    // Both lists are sorted by the same key, so one walk finds every change. Old (1,2), (1,5)
    // against new (1,5), (2,3) gives an exit for (1,2), a stay for (1,5) and an enter for (2,3).
    // Exits use the stored pair because its colliders may be gone.
    while (oldIndex < _pairs.size() || newIndex < _scratchPairs.size()) {
        if (newIndex == _scratchPairs.size() ||
            (oldIndex < _pairs.size() && keyLess(_pairs[oldIndex], _scratchPairs[newIndex]))) {
            Report(_pairs[oldIndex++], false, false, true);
        } else if (oldIndex == _pairs.size() ||
                   keyLess(_scratchPairs[newIndex], _pairs[oldIndex])) {
            Report(_scratchPairs[newIndex++], true, false, false);
        } else {
            if (_pairs[oldIndex].IsTrigger != _scratchPairs[newIndex].IsTrigger) {
                // A collider became or stopped being a trigger: one contact ends, another begins.
                Report(_pairs[oldIndex], false, false, true);
                Report(_scratchPairs[newIndex], true, false, false);
            } else {
                Report(_scratchPairs[newIndex], false, true, false);
            }
            ++oldIndex;
            ++newIndex;
        }
    }
    // Swapping vectors leaves the elements at their addresses, so the tag views in _events stay
    // valid. Exited pairs live on in _scratchPairs until the next collection, which clears the
    // events first.
    std::swap(_pairs, _scratchPairs);
}

void PhysicsWorld::Report(const Pair& pair, bool entered, bool stays, bool /*exited*/) {
    ContactKind kind;
    if (pair.IsTrigger) {
        kind = entered ? ContactKind::TriggerEnter
                       : (stays ? ContactKind::TriggerStay : ContactKind::TriggerExit);
    } else {
        kind = entered ? ContactKind::CollisionEnter
                       : (stays ? ContactKind::CollisionStay : ContactKind::CollisionExit);
    }
    for (int side = 0; side < 2; ++side) {
        const PairSide& self = side == 0 ? pair.A : pair.B;
        const PairSide& other = side == 0 ? pair.B : pair.A;
        ContactEvent event;
        event.Kind = kind;
        event.SelfId = self.Id;
        event.OtherId = other.Id;
        event.OtherLayer = other.Layer;
        // This is a view into pair, so Report must be given an element that stays in place while
        // the events are read, not a temporary.
        event.OtherTag = other.Tag;
        event.Points = pair.Points;
        event.PointCount = pair.PointCount;
        // The stored normal runs from A to B. For floor 3 under crate 7 it is (0, 1): the crate
        // receives that and the floor (0, -1).
        event.Normal = side == 0 ? -pair.Normal : pair.Normal;
        _events.push_back(std::move(event));
    }
}

// ---------------------------------------------------------------------------------------

PhysicsSurfaceEffector::PhysicsSurfaceEffector(PhysicsWorld& world, const PhysicsCollider& surface)
    : _world(&world), _surfaceId(surface.Id()) {
    world.Register(this);
}

PhysicsSurfaceEffector::~PhysicsSurfaceEffector() {
    // The pointer is null when the world was destroyed first, and then there is no list to leave.
    if (_world != nullptr) {
        _world->Unregister(this);
    }
}

}  // namespace Engine
