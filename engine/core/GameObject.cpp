/*
 * Keeps a tree of owned nodes whose world transforms are worked out on demand by walking up the
 * parents, so a change to one node needs no update of its descendants' stored values. Changes to
 * layer, position, parent and components are passed on to the World. SetActive and SetParent
 * compare the active state an object should have with the one it has, and ask the World to switch
 * the subtree only when they differ.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "platform/Errors.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children before components, the reverse of building.
    _children.clear();
    // Left to member destruction, components would go first, since _components is declared after
    // _children.
    _components.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount)
        throw Platform::ArgumentOutOfRangeError("layer must be 0..31");
    if (layer == _layer)
        return;
    _layer = layer;
    _world->NotifyLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    // A destroyed object only records the flag.
    if (_destroyed)
        return;
    // A root has no parent to ask, so it counts as active once it is in a scene.
    bool parentActive = _parent ? _parent->_activeInHierarchy : _scene != nullptr;
    bool nowActive = active && parentActive;
    if (nowActive && !_activeInHierarchy)
        _world->ActivateTree(*this);
    else if (!nowActive && _activeInHierarchy)
        _world->DeactivateTree(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    // Runs before anything is changed, so a rejected move leaves the tree as it was.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this)
            throw Platform::InvalidOperationError("an object cannot be its own ancestor");
    }
    // World values are read through _parent, so they must be taken before the object is relinked.
    Vector3 position = Position();
    float rotation = Rotation();
    Vector2 scale = LossyScale();

    std::unique_ptr<GameObject> self;
    // Found by walking to the root, which works only while the old links stand.
    Scene* scene = &GetScene();
    if (_parent) {
        auto& siblings = _parent->_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                // Ownership moves out before the erase, which would otherwise destroy this object.
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else {
        self = _world->DetachRoot(*this);
    }
    _parent = parent;
    if (parent) {
        // Only roots hold a scene; descendants find theirs through the root.
        _scene = nullptr;
        parent->_children.push_back(std::move(self));
    } else {
        _scene = scene;
        scene->_roots.push_back(std::move(self));
    }
    // _parent is already the new one here, so the setters convert world values to its space. A
    // world scale of 2 under a parent scale of 4 gives a local scale of 0.5; on an axis where the
    // parent's scale is 0, the world scale is stored instead of dividing.
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector2 parentScale = parent ? parent->LossyScale() : Vector2{1.0f, 1.0f};
        _localScale = {parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y};
    }
    _world->NotifyReparented(*this);

    // The new parent may be inactive, or active where the old one was not.
    bool parentActive = parent ? parent->_activeInHierarchy : _scene != nullptr;
    bool nowActive = _activeSelf && parentActive && !_destroyed;
    if (nowActive && !_activeInHierarchy)
        _world->ActivateTree(*this);
    else if (!nowActive && _activeInHierarchy)
        _world->DeactivateTree(*this);
}

// Takes one name per pass and follows the first child that matches, without going back to try a
// later sibling of the same name. An empty path gives the object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return *o;
}

std::string GameObject::Path() const {
    if (!_parent)
        return _name;
    return _parent->Path() + "/" + _name;
}

Scene& GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->_parent)
        o = o->_parent;
    if (!o->_scene)
        throw Platform::InvalidOperationError("object \"" + _name + "\" is in no scene");
    return *o->_scene;
}

void GameObject::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    TransformChanged();
}

void GameObject::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    TransformChanged();
}

void GameObject::SetLocalScale(Vector2 scale) {
    _localScale = scale;
    TransformChanged();
}

Affine2D GameObject::LocalToWorld() const {
    Affine2D local = Affine2D::FromTrs(_localPosition.XY(), _localRotation, _localScale);
    return _parent ? _parent->LocalToWorld() * local : local;
}

Vector3 GameObject::Position() const {
    if (!_parent)
        return _localPosition;
    Vector2 xy = _parent->LocalToWorld().Point(_localPosition.XY());
    // Depth simply adds up the tree, untouched by rotation or scale.
    return {xy.x, xy.y, _parent->Position().z + _localPosition.z};
}

void GameObject::SetPosition(Vector3 position) {
    if (!_parent) {
        _localPosition = position;
    } else {
        Vector2 xy = _parent->WorldToLocal().Point(position.XY());
        _localPosition = {xy.x, xy.y, position.z - _parent->Position().z};
    }
    TransformChanged();
}

float GameObject::Rotation() const {
    return _parent ? _parent->Rotation() + _localRotation : _localRotation;
}

void GameObject::SetRotation(float degrees) {
    // Under a parent at 30 degrees, a world rotation of 90 is stored as 60.
    _localRotation = _parent ? degrees - _parent->Rotation() : degrees;
    TransformChanged();
}

Vector2 GameObject::LossyScale() const {
    if (!_parent)
        return _localScale;
    Vector2 p = _parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y};
}

Vector2 GameObject::TransformDirection(Vector2 local) const {
    float radians = Rotation() * DegToRad;
    float s = std::sin(radians);
    float c = std::cos(radians);
    // At 90 degrees, (1, 0) becomes (0, 1).
    return {c * local.x - s * local.y, s * local.x + c * local.y};
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (!component)
        throw Platform::ArgumentNullError("attaching a null component");
    // The owner is set before the World is told, as the component reaches its object through this
    // pointer.
    component->_object = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    _world->OnComponentAttached(ref);
    return ref;
}

void GameObject::TransformChanged() {
    _world->NotifyMoved(*this);
}

}  // namespace Engine
