#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Contact.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/ModalStack.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "platform/Clock.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Settings.h"

namespace Engine {

struct WorldOptions {
    // Real time source; the system clock when null. Headless runs pass a ManualClock that
    // the host advances by a fixed step per frame.
    const Platform::IClock* Clock = nullptr;
    // Drained once per frame; the world makes its own (bound to this thread) when null.
    Platform::MainThreadDispatcher* Dispatcher = nullptr;
    Platform::SettingsStore* Settings = nullptr;
    // The assets folder; empty: in-memory assets only.
    std::filesystem::path AssetsRoot;
    std::uint64_t Seed = 1;
};

// The runtime context: time, scenes, objects, routines, assets, random sources, systems.
// One per run (tests make as many as they like). Main thread only.
class World {
public:
    explicit World(WorldOptions options = {});
    // Destroys every object without callbacks (call ApplicationQuit first for a clean end).
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running loop, for static game state that has no object at hand;
    // null when none. The host installs its world with a Scope.
    static World* Current();
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* _previous;
    };

    FrameTime& Time() { return _time; }
    const FrameTime& Time() const { return _time; }
    SceneManager& Scenes() { return *_scenes; }
    const SceneManager& Scenes() const { return *_scenes; }
    RoutineScheduler& Routines() { return _routines; }
    AssetStore& Assets() { return _assets; }
    ComponentRegistry& Registry() { return _registry; }
    // The layers shown on top that own the pointer and the keys.
    ModalStack& Modals() { return _modals; }
    const ModalStack& Modals() const { return _modals; }
    IRandom& Random() { return *_random; }
    void SetRandom(std::unique_ptr<IRandom> random) { _random = std::move(random); }
    const INoise& Noise() const { return *_noise; }
    void SetNoise(std::unique_ptr<INoise> noise) { _noise = std::move(noise); }
    // Null when the world was given none.
    Platform::SettingsStore* Settings() const { return _settings; }
    Platform::MainThreadDispatcher& Dispatcher() const { return *_dispatcher; }
    const Platform::IClock& Clock() const { return *_clock; }

    // -- Objects --
    // A new active object (a root of the target scene when parent is null). Awake/OnEnable
    // of components added to it run as they are added.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Instantiates a template at a world position and rotation; scale multiplies the
    // template root's own (-1 mirrors). Under an inactive parent it awakes when first shown.
    // Throws AssetError (no such template) or SceneLoadError (a bad template file).
    GameObject& Instantiate(std::string_view templateName, GameObject* parent = nullptr,
                            Vector3 position = {}, float rotation = 0.0f,
                            Vector2 scale = {1.0f, 1.0f});
    // Deferred to the end of the frame; idempotent; takes the children along.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Moves the object's root into the persistent set.
    void DontDestroyOnLoad(GameObject& object);
    // Moves the object's root into the scene active now (so the next load removes it).
    void MoveToActiveScene(GameObject& object);
    // The first component of type T on an active object: persistent set, then active scene.
    template <class T>
    T* FindFirstObjectByType() const {
        return dynamic_cast<T*>(FindFirstComponent(
            *this, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
    }
    // An object by path in the active scene, then the persistent set; null when none.
    GameObject* FindObject(std::string_view path) const;

    // -- Systems --
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        static_assert(std::is_base_of_v<IEngineSystem, T>);
        T& ref = *system;
        _systems.push_back(std::move(system));
        ref.Attach(*this);
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : _systems) {
            if (auto* match = dynamic_cast<T*>(s.get()))
                return match;
        }
        return nullptr;
    }
    // While alive, transform changes are not reported to systems (a system writing back).
    class MoveNotificationPause {
    public:
        explicit MoveNotificationPause(World& world) : _world(&world) { ++world._movesPaused; }
        ~MoveNotificationPause() { --_world->_movesPaused; }
        MoveNotificationPause(const MoveNotificationPause&) = delete;
        MoveNotificationPause& operator=(const MoveNotificationPause&) = delete;

    private:
        World* _world;
    };

    // -- Delivery from systems --
    // To every active, enabled, awoken component of self; dropped during quit teardown and
    // for objects being destroyed.
    void DeliverContact(GameObject& self, ContactPhase phase, bool trigger,
                        const ContactInfo& contact);
    void DeliverVisibility(GameObject& self, bool visible);

    // -- Application --
    void ApplicationPause(bool paused);
    // OnApplicationQuit to all, then tears every scene down (OnDisable, OnDestroy) with
    // contacts suppressed. The world stays usable for inspection afterwards.
    void ApplicationQuit();
    bool IsQuitting() const { return _quitting; }
    // Asks the host loop to end after this frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // -- The loop --
    // One whole frame (see IEngineSystem for the order). The clock is read once at its start.
    void Frame();
    // Runs the Start of every component waiting for it (also done inside Frame).
    void RunPendingStarts();
    // End-of-frame work: destroys, then the queued scene switch.
    void EndOfFrame();

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend Component* FindFirstComponent(const World& world, bool (*matches)(const Component&));

    // Lifecycle plumbing (Lifecycle.cpp).
    void OnComponentAttached(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void AddToFrameList(Component& component);
    void RemoveFromFrameList(Component& component);
    void CompactFrameList();
    void TearDown(GameObject& object, bool runCallbacks);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroys();
    void DestroyScene(Scene& scene);
    std::vector<Handle<Component>> CollectActiveComponents() const;
    void RunPhase(void (Component::*callback)());
    std::unique_ptr<GameObject> DetachRoot(GameObject& root);
    void MoveRootTo(GameObject& object, Scene& scene);  // the whole tree of object
    void AddRoot(Scene& scene, std::unique_ptr<GameObject> root);
    void NotifyMoved(GameObject& object);
    void NotifyReparented(GameObject& object);
    void NotifyLayerChanged(GameObject& object);
    void Guard(Component& component, void (Component::*callback)());
    template <class... A, class... P>
    void GuardArgs(Component& component, void (Component::*callback)(A...), P&&... args);

    const Platform::IClock* _clock;
    double _startReal = 0.0;
    std::unique_ptr<Platform::MainThreadDispatcher> _ownDispatcher;
    Platform::MainThreadDispatcher* _dispatcher;
    Platform::SettingsStore* _settings;
    FrameTime _time;
    RoutineScheduler _routines;
    AssetStore _assets;
    ComponentRegistry _registry;
    ModalStack _modals;
    std::unique_ptr<IRandom> _random;
    std::unique_ptr<INoise> _noise;
    std::vector<std::unique_ptr<IEngineSystem>> _systems;
    std::unique_ptr<SceneManager> _scenes;

    std::vector<Component*> _frameList;  // started, active and enabled; null = removed
    bool _frameListDirty = false;
    std::vector<Handle<Component>> _pendingStarts;
    std::vector<Handle<GameObject>> _destroyObjects;
    std::vector<Handle<Component>> _destroyComponents;
    int _movesPaused = 0;
    bool _quitting = false;
    bool _quitRequested = false;
};

}  // namespace Engine
