#pragma once

// Components: behaviour attached to a GameObject. Subclass, override the callbacks you need,
// attach with GameObject::AddComponent<T>() or from a scene file (ComponentRegistry).
//
// Callback order
// - Awake runs once, when the object is first active in the hierarchy: at once inside
//   AddComponent (or CreateObject / Instantiate / a scene load) for an active object, or
//   when a hidden object (or a hidden ancestor) is shown for the first time. Awake runs even
//   if the component itself is disabled.
// - OnEnable follows Awake, and runs again each time the component becomes active and
//   enabled (SetEnabled(true), or the object or an ancestor is shown). OnDisable is its
//   mirror (SetEnabled(false), the object or an ancestor hidden, or before OnDestroy).
// - Start runs once, before the component's first FixedUpdate/Update, never inside the call
//   that created it: the creator's synchronous code returns first. A component that is
//   disabled or hidden before then starts when it is next active and enabled.
// - Per frame: FixedUpdate (zero or more times, once per fixed step of game time; none at
//   time scale 0), Update, routine steps, LateUpdate. Update and LateUpdate run at any time
//   scale. Only started, active and enabled components get them.
// - Destroy (World::Destroy / Component::Destroy) is deferred to the end of the frame and
//   idempotent. From the request on, the object gets no Start and no frame callbacks (so an
//   object destroyed in its own Awake never starts). At the end of the frame: OnDisable
//   (if it was enabled), OnDestroy (if it was awoken), children first; then its routines
//   stop and every Handle to it tests false.
// - Scene switch (end of frame): old scene disabled and destroyed; scene-unloaded raised;
//   new objects created (Awake, OnEnable); the new scene becomes active; scene-loaded raised
//   with the build index; Start for the new components. No fixed step runs in between.
// - OnApplicationPause(true/false) and OnApplicationQuit go to every awoken component of
//   every object active in a loaded scene (the persistent set included).
// - Contact and trigger callbacks come from the physics system after a fixed step, to the
//   active and enabled components of both objects; none during quit teardown.
// - A callback that throws is logged as an error; the loop goes on.
// - Handlers a component adds to world events (scene loaded/unloaded) capture it: remove
//   them in OnDestroy.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Contact.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class World;
class FieldReader;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& Object() const { return *_object; }
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return _awake; }
    bool HasStarted() const { return _started; }
    bool IsDestroyRequested() const { return _destroyRequested; }

    // The registered type name for components made by the registry, else the class name.
    std::string TypeName() const;

    // Lookups (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // The first component of type T on an active object of a loaded scene (the persistent
    // objects included).
    template <class T>
    T* FindFirstObjectByType() const;

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine, RoutineStop stopRule = RoutineStop::OnDestroy);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Shorthands for the world's object operations.
    void Destroy(GameObject& object) const;
    void Destroy(Component& component) const;
    GameObject& Instantiate(const std::string& templateName, GameObject* parent = nullptr,
                            Vector3 position = {}, float rotation = 0.0f,
                            Vector2 scale = {1.0f, 1.0f}) const;
    void DontDestroyOnLoad(GameObject& object) const;

    // Reads this component's fields from a scene or template file. Every field present in
    // the file must be read here; the default reads none.
    virtual void Read(FieldReader& fields);
    // Adds state worth showing to an object-tree dump (a label adds its text).
    virtual void Describe(nlohmann::json& out) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const ContactInfo& /*contact*/) {}
    virtual void OnCollisionStay(const ContactInfo& /*contact*/) {}
    virtual void OnCollisionExit(const ContactInfo& /*contact*/) {}
    virtual void OnTriggerEnter(const ContactInfo& /*contact*/) {}
    virtual void OnTriggerStay(const ContactInfo& /*contact*/) {}
    virtual void OnTriggerExit(const ContactInfo& /*contact*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    friend class World;
    friend class GameObject;
    friend class ComponentRegistry;
    friend class SceneFileLoader;

    GameObject* _object = nullptr;
    std::string _registeredName;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    int _frameSlot = -1;  // index in the world's per-frame list, -1 when not in it
};

// Used by FindFirstObjectByType; defined by the world.
Component* FindFirstComponent(const World& world, bool (*matches)(const Component&));

}  // namespace Engine

#include "engine/core/GameObject.h"
