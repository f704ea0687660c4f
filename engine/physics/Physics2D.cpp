/*
 * Couples the game's object tree to a Box2D world. Components are kept in plain pointer lists;
 * changes in the tree raise flags, and the next fixed step or query pushes the new poses into
 * bodies and colliders before it uses the physics world. A fixed step then builds joints, binds
 * effectors, steps, writes body poses back to the tree and last hands out the collected contacts,
 * so handlers see the tree as the step left it. The way back from a physics shape to its component
 * is the collider's UserData.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DataFileError.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "platform/Errors.h"
#include "platform/JsonNumber.h"

namespace Engine {

namespace {

// Does nothing when the value is absent. The rest keep their order, so taking a body out of
// _bodies does not spoil its sorting.
template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

template <typename T>
void AddOnce(std::vector<T*>& list, T* value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

// UserData has to hold a Collider2D pointer, as the cast cannot check it. A null collider or an
// empty UserData gives null.
Collider2D* ComponentOf(const PhysicsCollider* collider) {
    return collider != nullptr ? static_cast<Collider2D*>(collider->UserData) : nullptr;
}

std::vector<Collider2D*> Components(const std::vector<PhysicsCollider*>& found) {
    std::vector<Collider2D*> result;
    result.reserve(found.size());
    for (const PhysicsCollider* collider : found) {
        if (Collider2D* component = ComponentOf(collider)) {
            result.push_back(component);
        }
    }
    return result;
}

// A hit on a shape without a component is kept, with a null Collider, whereas Components drops
// such shapes.
std::optional<RaycastHit2D> Convert(const std::optional<CastHit>& hit) {
    if (!hit) {
        return std::nullopt;
    }
    return RaycastHit2D{ComponentOf(hit->Collider), FromB2(hit->Point), FromB2(hit->Normal),
                        hit->Distance};
}

}  // namespace

void from_json(const nlohmann::json& in, ContactFilter2D& filter) {
    // Starts from the defaults, so a reused filter keeps nothing from an earlier read and an
    // absent LayerMask leaves the default mask.
    filter = ContactFilter2D{};
    filter.UseLayerMask = in.value("UseLayerMask", false);
    filter.UseTriggers = in.value("UseTriggers", false);
    if (const auto mask = in.find("LayerMask"); mask != in.end()) {
        if (mask->is_array()) {
            // The list is built up from an empty mask: [10, 11] gives 1024 | 2048 = 3072. An empty
            // list therefore selects no layer.
            filter.LayerMask = 0;
            for (const auto& layer : *mask) {
                const auto index = Platform::TryCheckedNumber<int>(layer);
                if (!index || *index < 0 || *index >= PhysicsLayerCount) {
                    throw nlohmann::json::other_error::create(501, "layer out of 0..31", &in);
                }
                // The unsigned 1 matters for layer 31, whose bit would be the sign bit of an int.
                filter.LayerMask |= 1u << *index;
            }
        } else {
            const auto bits = Platform::TryCheckedNumber<std::uint32_t>(*mask);
            if (!bits) {
                throw nlohmann::json::other_error::create(
                    501, "LayerMask is neither a list of layers nor a 32-bit mask", &in);
            }
            filter.LayerMask = *bits;
        }
    }
}

void from_json(const nlohmann::json& in, PhysicsMaterial& material) {
    material = PhysicsMaterial{};
    // Both keys are optional and keep their defaults when absent, but a key holding anything other
    // than a number in float range throws instead of being passed over.
    for (auto [key, target] : {std::pair{"Friction", &material.Friction},
                               std::pair{"Bounciness", &material.Bounciness}}) {
        if (const auto it = in.find(key); it != in.end()) {
            const auto value = Platform::TryCheckedNumber<float>(*it);
            if (!value) {
                throw nlohmann::json::other_error::create(
                    501, std::string(key) + " is not a number in float range", &in);
            }
            *target = *value;
        }
    }
}

bool IsAtOrBelow(const GameObject& descendant, const GameObject& root) {
    for (const GameObject* object = &descendant; object; object = object->Parent()) {
        if (object == &root) {
            return true;
        }
    }
    return false;
}

Physics2D::Physics2D() = default;

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Of(World& world) {
    Physics2D* system = world.GetSystem<Physics2D>();
    if (system == nullptr) {
        throw Platform::InvalidOperationError("[Physics] the world has no physics system");
    }
    return *system;
}

void Physics2D::Attach(World& world) {
    _host = &world;
    // The project's layer matrix. An assets folder without one would let every layer collide
    // with every other, which no project wants silently; a world without assets has none.
    const std::string file = std::string(LayerSettingsName) + ".json";
    const auto settings = world.Assets().LoadText(LayerSettingsName);
    if (!settings) {
        if (world.Assets().Root().empty())
            return;
        throw Platform::InvalidOperationError("[Physics] " + file + " is missing from " +
                                              world.Assets().Root().string());
    }
    nlohmann::json matrix;
    // Parser messages do not name the file, so its name and the root path are added here.
    // ReadLayerMatrix puts both into its own errors, so the second handler adds just the prefix.
    try {
        matrix = nlohmann::json::parse(settings->Text);
    } catch (const nlohmann::json::exception& error) {
        throw Platform::InvalidOperationError("[Physics] " + file + ": /: " + error.what());
    }
    try {
        ReadLayerMatrix(matrix);
    } catch (const std::exception& error) {
        throw Platform::InvalidOperationError(std::string("[Physics] ") + error.what());
    }
}

// Fills a fresh matrix and hands it over after the last pair has passed, so a bad entry leaves the
// layers in force as they were. Pairs not listed go back to the default, even if SetLayerCollision
// had changed them. Errors point at the entry: in [[4, 10], [6]] the second one fails as
// /Ignore/1.
void Physics2D::ReadLayerMatrix(const nlohmann::json& matrix) {
    const std::string file = std::string(LayerSettingsName) + ".json";
    if (!matrix.is_object() || !matrix.contains("Ignore") || !matrix["Ignore"].is_array())
        throw DataFileError(file, "/Ignore", "expected a list of layer pairs [[a, b], ...]");
    LayerMatrix layers;
    const auto& pairs = matrix["Ignore"];
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& pair = pairs[i];
        const std::string path = "/Ignore/" + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2)
            throw DataFileError(file, path, "expected a layer pair [a, b]");
        const auto a = Platform::TryCheckedNumber<int>(pair[0]);
        const auto b = Platform::TryCheckedNumber<int>(pair[1]);
        if (!a || !b || *a < 0 || *b < 0 || *a >= PhysicsLayerCount || *b >= PhysicsLayerCount) {
            throw Platform::ArgumentOutOfRangeError(file + ": " + path + ": layer pair " +
                                                    pair.dump() + " is outside 0..31");
        }
        layers.SetCollision(*a, *b, false);
    }
    _world.SetLayers(layers);
}

void Physics2D::Add(Rigidbody2D& body) {
    AddOnce(_bodies, &body);
    _sortNeeded = true;
}

void Physics2D::Remove(Rigidbody2D& body) {
    EraseValue(_bodies, &body);
}

void Physics2D::Add(Collider2D& collider) {
    AddOnce(_colliders, &collider);
}

void Physics2D::Remove(Collider2D& collider) {
    EraseValue(_colliders, &collider);
}

void Physics2D::Add(Joint2D& joint) {
    AddOnce(_joints, &joint);
}

void Physics2D::Remove(Joint2D& joint) {
    EraseValue(_joints, &joint);
}

void Physics2D::Add(SurfaceEffector2D& effector) {
    AddOnce(_effectors, &effector);
}

void Physics2D::Remove(SurfaceEffector2D& effector) {
    EraseValue(_effectors, &effector);
}

// Contact events carry the shape id, so Deliver can still match it once the shape is gone. A
// Handle is stored rather than a pointer because the collider may be destroyed before that
// delivery.
void Physics2D::Retire(std::uint64_t shapeId, Collider2D& collider) {
    _retired.emplace_back(shapeId, Handle<Collider2D>(&collider));
}

void Physics2D::ReattachColliders(const GameObject& root) {
    // Loops over a copy, so an Attach that adds or removes colliders cannot upset the iteration.
    for (Collider2D* collider : std::vector<Collider2D*>(_colliders)) {
        if (IsAtOrBelow(collider->Object(), root)) {
            collider->Attach();
        }
    }
}

void Physics2D::SortBodies() {
    // Stable, so bodies of equal depth keep their relative order from one sort to the next.
    std::stable_sort(
        _bodies.begin(), _bodies.end(),
        [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->Depth() < b->Depth(); });
    _sortNeeded = false;
}

void Physics2D::SyncTransforms() {
    if (!_transformsDirty) {
        return;
    }
    // Cleared before the work, so a move reported while bodies and colliders sync is left for the
    // next call instead of being lost.
    _transformsDirty = false;
    if (_sortNeeded) {
        SortBodies();
    }
    for (Rigidbody2D* body : _bodies) {
        body->SyncFromObject();
    }
    for (Collider2D* collider : _colliders) {
        collider->Sync();
    }
}

void Physics2D::FixedStep(float dt) {
    if (_quitting || _host == nullptr) {
        return;
    }
    // Joints and effectors follow the sync so that they are set up on current poses, and precede
    // Step so that they take part in it.
    SyncTransforms();
    for (Joint2D* joint : _joints) {
        joint->Build();
    }
    for (SurfaceEffector2D* effector : _effectors) {
        effector->Bind();
    }
    _world.Step(dt);
    WriteBack();
    Deliver();
}

void Physics2D::WriteBack() {
    // SyncTransforms returns early when no transform is dirty, so a body added since then may
    // still be unsorted. Writing a child before its parent would let the parent's new pose carry
    // the child away from its own.
    if (_sortNeeded) {
        SortBodies();
    }
    World::MoveNotificationPause pause(*_host);
    for (Rigidbody2D* body : _bodies) {
        body->WriteToObject();
    }
}

void Physics2D::Deliver() {
    const std::vector<ContactEvent>& events = _world.Events();
    const size_t retiredBefore = _retired.size();  // handlers may retire more for the next step
    for (const ContactEvent& event : events) {
        // Looked up afresh for each event, because an earlier handler in this loop may have
        // destroyed the collider. Without a self there is nobody to tell.
        Collider2D* self = ComponentOf(_world.FindCollider(event.SelfId));
        if (self == nullptr || _quitting) {
            continue;
        }
        Collider2D* other = ComponentOf(_world.FindCollider(event.OtherId));
        // A shape given up before this delivery may no longer be found by id, but the retired list
        // still names its collider. If that is gone too, other stays null and the layer and tag
        // stored in the event are used.
        if (other == nullptr) {
            for (const auto& [id, retired] : _retired) {
                if (id == event.OtherId) {
                    other = retired.Get();
                }
            }
        }
        ContactInfo info;
        if (other != nullptr) {
            info.Other = Handle<GameObject>(&other->Object());
            info.OtherCollider = Handle<Component>(other);
        }
        info.OtherLayer = event.OtherLayer;
        // A tag set by code since the pair began still counts; a gone object keeps its last.
        info.OtherTag = other != nullptr ? other->Object().Tag() : std::string(event.OtherTag);
        info.PointCount = std::min(event.PointCount, MaxContactPoints);
        for (int i = 0; i < info.PointCount; ++i) {
            info.Points[static_cast<size_t>(i)] = FromB2(event.Points[static_cast<size_t>(i)]);
        }
        info.Normal = FromB2(event.Normal);
        bool trigger = false;
        ContactPhase phase = ContactPhase::Enter;
        switch (event.Kind) {
            case ContactKind::TriggerEnter:
                trigger = true;
                break;
            case ContactKind::TriggerStay:
                trigger = true;
                phase = ContactPhase::Stay;
                break;
            case ContactKind::TriggerExit:
                trigger = true;
                phase = ContactPhase::Exit;
                break;
            case ContactKind::CollisionEnter:
                break;
            case ContactKind::CollisionStay:
                phase = ContactPhase::Stay;
                break;
            case ContactKind::CollisionExit:
                phase = ContactPhase::Exit;
                break;
        }
        GameObject& object = self->Object();
        Rigidbody2D* body = self->AttachedRigidbody();
        // Chosen before the first delivery, so a handler that changes the collider's body does not
        // alter who else hears of this contact. When collider and body share an object, it is told
        // once.
        GameObject* bodyObject = body != nullptr ? &body->Object() : nullptr;
        _host->DeliverContact(object, phase, trigger, info);
        if (bodyObject != nullptr && bodyObject != &object) {
            _host->DeliverContact(*bodyObject, phase, trigger, info);
        }
    }
    // Their exits went out with this step.
    _retired.erase(_retired.begin(), _retired.begin() + static_cast<std::ptrdiff_t>(retiredBefore));
}

void Physics2D::OnObjectMoved(GameObject& /*object*/) {
    _transformsDirty = true;
}

void Physics2D::OnObjectReparented(GameObject& object) {
    // A new parent can change the depth of the whole subtree and the body a collider belongs to,
    // so a sort and a reattachment come on top of what a move needs. Colliders are reattached at
    // once, while poses wait for the next sync.
    _transformsDirty = true;
    _sortNeeded = true;
    ReattachColliders(object);
}

void Physics2D::OnLayerChanged(GameObject& object) {
    // An object may carry several colliders, so the loop does not stop at the first match.
    for (Collider2D* collider : _colliders) {
        if (&collider->Object() == &object && collider->Shape() != nullptr) {
            collider->Shape()->SetLayer(object.Layer());
        }
    }
}

void Physics2D::OnApplicationQuit() {
    _quitting = true;
    _world.ForgetContacts();
    _retired.clear();
}

// Without a world or a positive step it gives 1, which also avoids dividing by zero. With a step
// of 0.02 and game time 0.005 past the last step the factor is 0.25; the clamp covers time running
// more than one step ahead.
float Physics2D::InterpolationFactor() const {
    if (_host == nullptr) {
        return 1.0f;
    }
    const FrameTime& time = _host->Time();
    const float step = time.FixedDeltaTime();
    if (step <= 0.0f) {
        return 1.0f;
    }
    const double past = time.Time() - time.FixedTime();
    return std::clamp(static_cast<float>(past / step), 0.0f, 1.0f);
}

std::vector<Collider2D*> Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle,
                                               const ContactFilter2D& filter) {
    // As in the other queries, the sync comes first so that an object moved by code since the last
    // step is found at its new place.
    SyncTransforms();
    return Components(_world.OverlapBox(ToB2(center), ToB2(size), angle, filter));
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vector2 center, float radius,
                                                  const ContactFilter2D& filter) {
    SyncTransforms();
    return Components(_world.OverlapCircle(ToB2(center), radius, filter));
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter) {
    SyncTransforms();
    return Components(_world.OverlapPoint(ToB2(point), filter));
}

std::vector<Collider2D*> Physics2D::Overlap(const Collider2D& collider,
                                            const ContactFilter2D& filter) {
    SyncTransforms();
    if (collider.Shape() == nullptr) {
        return {};
    }
    return Components(_world.OverlapCollider(*collider.Shape(), filter));
}

std::optional<RaycastHit2D> Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle,
                                               Vector2 direction, float distance,
                                               const ContactFilter2D& filter) {
    SyncTransforms();
    return Convert(
        _world.BoxCast(ToB2(origin), ToB2(size), angle, ToB2(direction), distance, filter));
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                               const ContactFilter2D& filter) {
    SyncTransforms();
    return Convert(_world.Raycast(ToB2(origin), ToB2(direction), distance, filter));
}

}  // namespace Engine
