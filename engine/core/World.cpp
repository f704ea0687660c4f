/*
 * Runs the main loop and takes objects and components through their life. Placing an object in a
 * scene or under an active parent leads to ActivateTree, which calls Awake and OnEnable; Start is
 * queued and runs before the next fixed step or Update, after which the component joins _frameList
 * for the per-frame callbacks. Destroy marks and queues, and the end of the frame tears down and
 * frees before it switches scenes. Callbacks may create, hide or destroy things, so loops that run
 * them go by index, and flags are set before a call and checked again after it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/SceneFile.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Engine {

namespace {

// One value per thread: a Scope opened on one thread does not change what Current() returns on
// another.
thread_local World* CurrentWorld = nullptr;

void LogCallbackError(const Component& component, const char* what) {
    Platform::Log::Error(component.TypeName() + ": " + what);
}

template <class F>
void ForEachObject(GameObject& object, F&& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ForEachObject(object.Child(i), visit);
}

}  // namespace

World::World(WorldOptions options)
    : _clock(options.Clock ? options.Clock : &Platform::SystemClock::Shared()),
      _dispatcher(options.Dispatcher),
      _settings(options.Settings),
      _routines(_time),
      _assets(options.AssetsRoot),
      _random(std::make_unique<SeededRandom>(options.Seed)),
      _noise(std::make_unique<PerlinNoise>()),
      _scenes(std::make_unique<SceneManager>(*this)) {
    if (!_dispatcher) {
        _ownDispatcher = std::make_unique<Platform::MainThreadDispatcher>(*_clock);
        _dispatcher = _ownDispatcher.get();
    }
    _startReal = _clock->RealtimeSinceStartup();
    _time.StartAt(_startReal);
    // Real time counts from the creation of the world: a clock at 120 then and 125 now gives 5.
    // The lambda captures nothing and gets the world as its context, so the world must stay at
    // this address.
    _time.SetRealtimeSource(
        [](const void* context) {
            auto* world = static_cast<const World*>(context);
            return world->_clock->RealtimeSinceStartup() - world->_startReal;
        },
        this);
}

World::~World() {
    if (CurrentWorld == this)
        CurrentWorld = nullptr;
    _routines.StopAll();
    // Objects go first, while the scene manager and the systems are still whole, so a
    // component's destructor may still reach them.
    for (Scene* scene : {&_scenes->ActiveScene(), &_scenes->PersistentScene()}) {
        // The list is moved out first, so a destructor that looks into the scene finds it empty
        // and not half freed.
        auto roots = std::move(scene->_roots);
        roots.clear();
    }
    _scenes.reset();
}

World* World::Current() {
    return CurrentWorld;
}

World::Scope::Scope(World& world) : _previous(CurrentWorld) {
    CurrentWorld = &world;
}

World::Scope::~Scope() {
    CurrentWorld = _previous;
}

// ---- Objects --------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        object->_parent = parent;
        // Destroy marks the objects that exist at the time, so a child added later takes the mark
        // from its parent, with which it will go.
        object->_destroyRequested = parent->_destroyRequested;
        parent->_children.push_back(std::move(object));
        if (parent->_activeInHierarchy && !parent->_destroyed)
            ActivateTree(ref);
    } else {
        AddRoot(_scenes->TargetScene(), std::move(object));
    }
    return ref;
}

GameObject& World::Instantiate(std::string_view templateName, GameObject* parent, Vector3 position,
                               float rotation, Vector2 scale) {
    auto asset = _assets.LoadTemplate(templateName);
    std::unique_ptr<GameObject> root =
        SceneFileLoader(*this).BuildTemplate(asset->Root, asset->File, asset->Name);
    GameObject& ref = *root;
    // Position and rotation are world values; the scale multiplies the template's own.
    if (parent) {
        // Set before anything is activated, so Awake sees the final place. With a parent at z 2
        // and rotation 30, a request for z 5 and rotation 90 gives a local z of 3 and a local
        // rotation of 60.
        Vector2 xy = parent->WorldToLocal().Point(position.XY());
        root->_localPosition = {xy.x, xy.y, position.z - parent->Position().z};
        root->_localRotation = rotation - parent->Rotation();
    } else {
        root->_localPosition = position;
        root->_localRotation = rotation;
    }
    root->_localScale = {root->_localScale.x * scale.x, root->_localScale.y * scale.y};
    if (parent) {
        root->_parent = parent;
        if (parent->_destroyRequested)
            ForEachObject(*root, [](GameObject& o) { o._destroyRequested = true; });
        parent->_children.push_back(std::move(root));
        if (ref._activeSelf && parent->_activeInHierarchy && !parent->_destroyed)
            ActivateTree(ref);
    } else {
        AddRoot(_scenes->TargetScene(), std::move(root));
    }
    return ref;
}

void World::Destroy(GameObject& object) {
    // Already requested, for itself or with an ancestor.
    if (object._destroyRequested)
        return;
    // The marks count at once, for example in RunPhase and DeliverContact, while the objects live
    // on until ProcessDestroys. One queue entry is enough, as the subtree goes with its top.
    ForEachObject(object, [](GameObject& o) { o._destroyRequested = true; });
    _destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroyRequested)
        return;
    component._destroyRequested = true;
    _destroyComponents.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    MoveRootTo(object, _scenes->PersistentScene());
}

void World::MoveToActiveScene(GameObject& object) {
    MoveRootTo(object, _scenes->TargetScene());
}

void World::MoveRootTo(GameObject& object, Scene& scene) {
    // Whole trees move, not parts: given Truck/Body, Truck goes. A root without a scene, or
    // already in the target, is left alone.
    GameObject& root = object.Root();
    if (!root._scene || root._scene == &scene)
        return;
    auto owned = DetachRoot(root);
    owned->_scene = &scene;
    scene._roots.push_back(std::move(owned));
}

Component* FindFirstComponent(const World& world, bool (*matches)(const Component&)) {
    Component* found = nullptr;
    // Depth first, an object's components before its children. A hidden or marked object cuts off
    // its whole subtree, but a disabled component can still match. The lambda gets itself as an
    // argument because it cannot name itself.
    auto search = [&](const GameObject& object, auto& self) -> bool {
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested())
            return false;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.ComponentAt(i);
            if (!c.IsDestroyRequested() && matches(c)) {
                found = &c;
                return true;
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (self(object.Child(i), self))
                return true;
        }
        return false;
    };
    const SceneManager& scenes = world.Scenes();
    // Persistent objects win here, while FindObject asks them last.
    const Scene* order[] = {&scenes.PersistentScene(), &scenes.ActiveScene(),
                            scenes.IsSwitching() ? &scenes.TargetScene() : nullptr};
    for (const Scene* scene : order) {
        if (!scene)
            continue;
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (search(scene->Root(i), search))
                return found;
        }
    }
    return nullptr;
}

GameObject* World::FindObject(std::string_view path) const {
    if (GameObject* found = _scenes->ActiveScene().Find(path))
        return found;
    if (_scenes->IsSwitching()) {
        if (GameObject* found = _scenes->TargetScene().Find(path))
            return found;
    }
    return _scenes->PersistentScene().Find(path);
}

// ---- Lifecycle --------------------------------------------------------------------------

void World::Guard(Component& component, void (Component::*callback)()) {
    // An exception ends here with a log line, so one failing component does not stop the others or
    // the frame. Flags set before the call stay: a component whose Awake threw counts as awake and
    // is not awoken again.
    try {
        (component.*callback)();
    } catch (const std::exception& error) {
        LogCallbackError(component, error.what());
    } catch (...) {
        LogCallbackError(component, "unknown exception");
    }
}

template <class... A, class... P>
void World::GuardArgs(Component& component, void (Component::*callback)(A...), P&&... args) {
    try {
        (component.*callback)(std::forward<P>(args)...);
    } catch (const std::exception& error) {
        LogCallbackError(component, error.what());
    } catch (...) {
        LogCallbackError(component, "unknown exception");
    }
}

void World::OnComponentAttached(Component& component) {
    GameObject& object = *component._object;
    if (!object._activeInHierarchy || object._destroyed)
        return;
    component._awake = true;
    Guard(component, &Component::Awake);
    // Awake may have hidden the object, disabled the component or already enabled it, so the state
    // is looked at afresh.
    if (object._activeInHierarchy && component._enabled && !component._enabledCalled &&
        !component._destroyed)
        EnableComponent(component);
}

void World::ActivateTree(GameObject& object) {
    if (object._destroyed)
        return;
    // Set before the callbacks, so that a child created under this object in Awake is activated
    // too.
    object._activeInHierarchy = true;
    // Each component gets Awake and then OnEnable before the next one's Awake, so Awake cannot
    // count on later components being awake. Components added by a callback are met too; their
    // flags keep them from a second Awake.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        if (!object._activeInHierarchy)
            return;  // hidden again by a callback
        Component& c = *object._components[i];
        if (c._destroyed)
            continue;
        if (!c._awake) {
            c._awake = true;
            Guard(c, &Component::Awake);
            if (!object._activeInHierarchy)
                return;
        }
        if (c._enabled && !c._enabledCalled)
            EnableComponent(c);
    }
    for (auto& system : _systems)
        system->OnObjectActivated(object);
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        if (!object._activeInHierarchy)
            return;
        GameObject& child = *object._children[i];
        // A child hidden by its own flag stays hidden; one that a callback already activated is
        // passed over.
        if (child._activeSelf && !child._activeInHierarchy)
            ActivateTree(child);
    }
}

void World::DeactivateTree(GameObject& object) {
    // OnDisable already sees the object hidden.
    object._activeInHierarchy = false;
    // Components without a matching OnEnable get no OnDisable. The children's _activeSelf is not
    // touched, so a later ActivateTree brings back the same ones.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._enabledCalled)
            DisableComponent(c);
    }
    _routines.StopDisableBoundOf(&object);
    for (auto& system : _systems)
        system->OnObjectDeactivated(object);
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        GameObject& child = *object._children[i];
        if (child._activeInHierarchy)
            DeactivateTree(child);
    }
}

void World::EnableComponent(Component& component) {
    // Set first, so that a DisableComponent from inside OnEnable clears it and the check below
    // sees that.
    component._enabledCalled = true;
    Guard(component, &Component::OnEnable);
    if (!component._enabledCalled)
        return;  // disabled inside OnEnable
    // The first time, the component joins the frame list after its Start, so Update cannot come
    // before Start; later it joins directly.
    if (!component._started)
        QueueStart(component);
    else
        AddToFrameList(component);
}

void World::DisableComponent(Component& component) {
    component._enabledCalled = false;
    // Done before OnDisable, so a RunPhase in progress skips the component from here on.
    RemoveFromFrameList(component);
    _routines.StopDisableBoundOf(&component);
    Guard(component, &Component::OnDisable);
}

void World::QueueStart(Component& component) {
    if (component._startQueued)
        return;
    component._startQueued = true;
    _pendingStarts.emplace_back(&component);
}

void World::RunPendingStarts() {
    // The size is read anew each round: when a Start enables another new component, that one's
    // Start runs in this same pass.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i].Get();
        if (!c)
            continue;
        // Cleared before the checks, otherwise QueueStart would refuse a component that is skipped
        // here and enabled later.
        c->_startQueued = false;
        // One that was hidden or disabled meanwhile is queued again when next enabled.
        if (c->_started || !c->_enabledCalled || !c->IsActiveAndEnabled())
            continue;
        c->_started = true;
        Guard(*c, &Component::Start);
        // Start may have disabled its own component. If it switched it off and on again, it is in
        // the list already and AddToFrameList returns.
        if (c->_enabledCalled && c->IsActiveAndEnabled())
            AddToFrameList(*c);
    }
    _pendingStarts.clear();
}

void World::AddToFrameList(Component& component) {
    if (component._frameSlot >= 0)
        return;
    component._frameSlot = static_cast<int>(_frameList.size());
    _frameList.push_back(&component);
}

void World::RemoveFromFrameList(Component& component) {
    if (component._frameSlot < 0)
        return;
    // Leaves an empty place and does not erase: RunPhase may be in the middle of the list, and the
    // other components' slots must stay true.
    _frameList[static_cast<std::size_t>(component._frameSlot)] = nullptr;
    component._frameSlot = -1;
    _frameListDirty = true;
}

void World::CompactFrameList() {
    if (!_frameListDirty)
        return;
    // Closes the gaps in place and keeps the order: A, null, B becomes A, B, with B's slot going
    // from 2 to 1. Must not run during RunPhase, whose index and count would no longer fit.
    std::size_t out = 0;
    for (Component* c : _frameList) {
        if (!c)
            continue;
        c->_frameSlot = static_cast<int>(out);
        _frameList[out++] = c;
    }
    _frameList.resize(out);
    _frameListDirty = false;
}

void World::TearDown(GameObject& object, bool runCallbacks) {
    // Marked before the callbacks run, so ActivateTree refuses to wake this object during its
    // teardown.
    object._destroyed = true;
    object._destroyRequested = true;
    // Children go first, so a child's OnDestroy still finds the parent's components not yet torn
    // down.
    for (std::size_t i = 0; i < object._children.size(); ++i)
        TearDown(*object._children[i], runCallbacks);
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._destroyed)
            continue;
        c._destroyRequested = true;
        if (runCallbacks && c._enabledCalled)
            DisableComponent(c);
        if (runCallbacks && c._awake)
            Guard(c, &Component::OnDestroy);
    }
    // A second loop, so that handles to the other components still work while each OnDestroy runs.
    // Frame list and routines are cleared here too, because without callbacks DisableComponent was
    // not called.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        RemoveFromFrameList(c);
        _routines.StopAllOf(&c);
        c._destroyed = true;
        c.ExpireHandles();
    }
    object._activeInHierarchy = false;
    _routines.StopAllOf(&object);
    if (runCallbacks) {
        for (auto& system : _systems)
            system->OnObjectDestroyed(object);
    }
    object.ExpireHandles();
}

void World::DestroyObjectNow(GameObject& object) {
    TearDown(object, true);
    std::unique_ptr<GameObject> owned;
    if (object._parent) {
        // Looked up after the teardown, as its callbacks may have changed the list of siblings.
        auto& siblings = object._parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (object._scene) {
        owned = DetachRoot(object);
    }
    // owned frees the object and its subtree here.
}

void World::DestroyComponentNow(Component& component) {
    if (component._destroyed)
        return;
    if (component._enabledCalled)
        DisableComponent(component);
    if (component._awake)
        Guard(component, &Component::OnDestroy);
    RemoveFromFrameList(component);
    _routines.StopAllOf(&component);
    component._destroyed = true;
    component.ExpireHandles();
    auto& list = component._object->_components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void World::ProcessDestroys() {
    // OnDestroy may request further destroys, so this goes on until both queues are empty. A
    // component queued on an object that the first loop destroyed has an expired handle by the
    // second and is passed over.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        for (std::size_t i = 0; i < _destroyObjects.size(); ++i) {
            GameObject* object = _destroyObjects[i].Get();
            if (object && !object->_destroyed)
                DestroyObjectNow(*object);
        }
        _destroyObjects.clear();
        for (std::size_t i = 0; i < _destroyComponents.size(); ++i) {
            Component* component = _destroyComponents[i].Get();
            if (component && !component->_destroyed)
                DestroyComponentNow(*component);
        }
        _destroyComponents.clear();
    }
}

void World::DestroyScene(Scene& scene) {
    // A copy, because callbacks may add or move roots while the loop below runs.
    std::vector<GameObject*> roots;
    for (const auto& root : scene._roots)
        roots.push_back(root.get());
    for (GameObject* root : roots) {
        // A root may have left the scene (made persistent) during an earlier teardown.
        bool stillHere = std::any_of(scene._roots.begin(), scene._roots.end(),
                                     [&](const auto& r) { return r.get() == root; });
        if (stillHere && !root->_destroyed)
            TearDown(*root, true);
    }
    // Freed together at the end, so roots torn down earlier keep their memory while later ones run
    // OnDestroy.
    std::erase_if(scene._roots, [](const auto& r) { return r->_destroyed; });
}

std::unique_ptr<GameObject> World::DetachRoot(GameObject& root) {
    // The caller becomes the owner of the tree and must put it in a new place or let it be freed.
    // It gets null when the root was in no scene.
    std::unique_ptr<GameObject> owned;
    if (Scene* scene = root._scene) {
        auto it = std::find_if(scene->_roots.begin(), scene->_roots.end(),
                               [&](const auto& r) { return r.get() == &root; });
        if (it != scene->_roots.end()) {
            owned = std::move(*it);
            scene->_roots.erase(it);
        }
    }
    root._scene = nullptr;
    return owned;
}

void World::AddRoot(Scene& scene, std::unique_ptr<GameObject> root) {
    GameObject& ref = *root;
    root->_scene = &scene;
    root->_parent = nullptr;
    scene._roots.push_back(std::move(root));
    // A root that is already active gets no second round of callbacks.
    if (ref._activeSelf && !ref._activeInHierarchy)
        ActivateTree(ref);
}

void World::NotifyMoved(GameObject& object) {
    if (_movesPaused > 0)
        return;
    for (auto& system : _systems)
        system->OnObjectMoved(object);
}

void World::NotifyReparented(GameObject& object) {
    for (auto& system : _systems)
        system->OnObjectReparented(object);
}

void World::NotifyLayerChanged(GameObject& object) {
    for (auto& system : _systems)
        system->OnLayerChanged(object);
}

// ---- Delivery ---------------------------------------------------------------------------

void World::DeliverContact(GameObject& self, ContactPhase phase, bool trigger,
                           const ContactInfo& contact) {
    if (_quitting || self._destroyRequested || !self._activeInHierarchy)
        return;
    using Callback = void (Component::*)(const ContactInfo&);
    // Indexed by the phase's number, so ContactPhase must count Enter, Stay, Exit from 0: number 2
    // with trigger set picks OnTriggerExit. A new phase needs an entry in both tables.
    static constexpr Callback Collision[] = {
        &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
    static constexpr Callback Trigger[] = {&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                           &Component::OnTriggerExit};
    Callback callback = (trigger ? Trigger : Collision)[static_cast<int>(phase)];
    for (std::size_t i = 0; i < self._components.size(); ++i) {
        Component& c = *self._components[i];
        if (c._awake && c.IsActiveAndEnabled())
            GuardArgs(c, callback, contact);
    }
}

void World::DeliverVisibility(GameObject& self, bool visible) {
    if (self._destroyed)
        return;
    for (std::size_t i = 0; i < self._components.size(); ++i) {
        Component& c = *self._components[i];
        if (c._awake && !c._destroyed)
            Guard(c, visible ? &Component::OnBecameVisible : &Component::OnBecameInvisible);
    }
}

// ---- Application ------------------------------------------------------------------------

std::vector<Handle<Component>> World::CollectActiveComponents() const {
    // Handles and not pointers, since callbacks run while the list is in use. Disabled components
    // are included as long as they are awake; ones created by a callback are not in the list.
    std::vector<Handle<Component>> out;
    auto collect = [&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            ForEachObject(scene.Root(i), [&](GameObject& o) {
                if (!o._activeInHierarchy || o._destroyed)
                    return;
                for (auto& c : o._components) {
                    if (c->_awake && !c->_destroyed)
                        out.emplace_back(c.get());
                }
            });
        }
    };
    collect(_scenes->PersistentScene());
    collect(_scenes->ActiveScene());
    return out;
}

void World::ApplicationPause(bool paused) {
    for (auto& system : _systems)
        system->OnApplicationPause(paused);
    for (const auto& handle : CollectActiveComponents()) {
        if (Component* c = handle.Get())
            GuardArgs(*c, &Component::OnApplicationPause, paused);
    }
}

void World::ApplicationQuit() {
    if (_quitting)
        return;
    // Set first: it blocks a second quit, further contacts, the remaining fixed steps and the
    // scene switch at the end of the frame.
    _quitting = true;
    for (const auto& handle : CollectActiveComponents()) {
        if (Component* c = handle.Get())
            Guard(*c, &Component::OnApplicationQuit);
    }
    for (auto& system : _systems)
        system->OnApplicationQuit();
    // The persistent set goes last, so objects of the active scene can still reach it in
    // OnDestroy.
    DestroyScene(_scenes->ActiveScene());
    DestroyScene(_scenes->PersistentScene());
    _destroyObjects.clear();
    _destroyComponents.clear();
    _pendingStarts.clear();
    _routines.StopAll();
}

// ---- The loop ---------------------------------------------------------------------------

void World::RunPhase(void (Component::*callback)()) {
    // Fixed at the start: with 10 entries, a component enabled again during Update gets slot 10,
    // misses this Update and gets LateUpdate in the same frame.
    std::size_t count = _frameList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _frameList[i];
        if (!c || c->_destroyRequested || c->_object->_destroyRequested)
            continue;
        Guard(*c, callback);
    }
}

void World::Frame() {
    CompactFrameList();
    int steps = _time.BeginFrame(_clock->RealtimeSinceStartup());
    for (auto& system : _systems)
        system->PollEvents();
    _dispatcher->Drain();
    for (auto& system : _systems)
        system->PollInput();
    for (int i = 0; i < steps && !_quitting; ++i) {
        RunPendingStarts();
        _time.BeginFixedStep();
        RunPhase(&Component::FixedUpdate);
        for (auto& system : _systems)
            system->FixedStep(_time.FixedDeltaTime());
        _time.EndFixedStep();
    }
    // Needed again after the loop: a frame may have no fixed step, and a step may have enabled new
    // components.
    RunPendingStarts();
    RunPhase(&Component::Update);
    _routines.Step();
    RunPhase(&Component::LateUpdate);
    for (auto& system : _systems)
        system->Render();
    EndOfFrame();
    for (auto& system : _systems)
        system->EndFrame();
}

void World::EndOfFrame() {
    // Done before the switch, so objects whose destroy was requested are gone when the new scene
    // is built.
    ProcessDestroys();
    CompactFrameList();
    if (!_quitting) {
        _scenes->ProcessPending();
        // Objects that destroyed themselves while the new scene was made.
        ProcessDestroys();
        CompactFrameList();
    }
}

}  // namespace Engine
