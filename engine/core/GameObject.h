#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {

class Scene;
class World;

inline constexpr int LayerCount = 32;

// A node of the object tree: name, tag, layer, active flag, transform and components.
// Owned by its parent, or by its scene when it is a root; create objects through the World
// (CreateObject, Instantiate, scene loads), never directly.
//
// Transform: local position (x, y, z), rotation about z in degrees (counter-clockwise) and
// scale (x, y; negative mirrors). The world transform is parent * translate * rotate * scale.
// World rotation is the sum of the local rotations up the tree (mirroring does not flip it);
// LocalToWorld() gives the full map, mirroring included, for drawing and physics.
class GameObject final : public EngineObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return *_world; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    // 0..31; others throw ArgumentOutOfRangeError.
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Shows or hides the object; enable/disable (and a first Awake) run at once, in tree order.
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }

    // -- Tree --
    GameObject* Parent() const { return _parent; }
    // Moves the object under parent (null: a root of its scene). worldPositionStays keeps
    // its world position, rotation and scale. Throws InvalidOperationError for a cycle.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children.at(index); }
    // A descendant by relative path ("Arm/Grip"); null when none.
    GameObject* Find(std::string_view path) const;
    GameObject& Root();
    // "Root/Child/Grandchild".
    std::string Path() const;
    // The scene that holds the object's root.
    Scene& GetScene() const;

    // -- Transform --
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vector2 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector2 scale);
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The product of the scales up the tree.
    Vector2 LossyScale() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Point(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Point(world); }
    // World direction of a local direction by rotation only (no scale).
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 Right() const { return TransformDirection({1.0f, 0.0f}); }
    Vector2 Up() const { return TransformDirection({0.0f, 1.0f}); }

    // -- Components --
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Attaches a component made elsewhere (the registry); it awakes at once if the object
    // is active.
    Component& Attach(std::unique_ptr<Component> component);
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* match = dynamic_cast<T*>(c.get()))
                return match;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (auto* match = dynamic_cast<T*>(c.get()))
                out.push_back(match);
        }
    }
    // On this object or its descendants, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (auto* match = GetComponent<T>())
            return match;
        for (const auto& child : _children) {
            if (auto* match = child->GetComponentInChildren<T>(includeInactive))
                return match;
        }
        return nullptr;
    }
    // Every one on this object and its descendants, depth first, appended to out; inactive
    // objects only when asked.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        GetComponents(out);
        for (const auto& child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    // On this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (auto* match = o->GetComponent<T>())
                return match;
        }
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;
    friend class SceneFileLoader;

    void TransformChanged();

    World* _world;
    Scene* _scene = nullptr;  // set on roots only
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    Vector2 _localScale{1.0f, 1.0f};
};

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    _object->GetComponentsInChildren(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _object->GetComponentInParent<T>();
}
template <class T>
T* Component::FindFirstObjectByType() const {
    return dynamic_cast<T*>(FindFirstComponent(
        GetWorld(), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}

}  // namespace Engine
