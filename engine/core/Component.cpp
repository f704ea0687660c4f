/*
 * Passes a component's requests on to the world of its object and keeps the enabled flag in step
 * with the enable and disable callbacks. Routine, destroy and instantiate calls reach the world
 * through the object pointer, so the component must already be attached. SetEnabled also works
 * before that, when it just stores the flag.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/World.h"

namespace Engine {

World& Component::GetWorld() const {
    return _object->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!_object || !_awake || _destroyed)
        return;
    World& world = GetWorld();
    // _enabledCalled keeps the callbacks paired: enabling under a hidden object does nothing yet,
    // and disabling a component whose OnEnable has not run asks for no OnDisable.
    if (enabled && _object->ActiveInHierarchy() && !_enabledCalled)
        world.EnableComponent(*this);
    else if (!enabled && _enabledCalled)
        world.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    // Turns false at the destroy request, on the component or its object, not later when the
    // destruction happens.
    return _enabled && _object && _object->ActiveInHierarchy() && !_destroyRequested &&
           !_object->IsDestroyRequested();
}

std::string Component::TypeName() const {
    if (!_registeredName.empty())
        return _registeredName;
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc buffer, so it must go to free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The class name without its namespaces.
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

RoutineHandle Component::StartRoutine(Routine routine, RoutineStop stopRule) {
    return GetWorld().Routines().Start(std::move(routine), this, stopRule);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOf(this);
}

void Component::Destroy(GameObject& object) const {
    GetWorld().Destroy(object);
}

void Component::Destroy(Component& component) const {
    GetWorld().Destroy(component);
}

GameObject& Component::Instantiate(const std::string& templateName, GameObject* parent,
                                   Vector3 position, float rotation, Vector2 scale) const {
    return GetWorld().Instantiate(templateName, parent, position, rotation, scale);
}

void Component::DontDestroyOnLoad(GameObject& object) const {
    GetWorld().DontDestroyOnLoad(object);
}

void Component::Read(FieldReader&) {}

void Component::Describe(nlohmann::json&) const {}

}  // namespace Engine
