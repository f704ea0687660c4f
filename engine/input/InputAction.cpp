/*
 * Keeps an action's listeners and its registration with one input system. Enable gives the system
 * the action's address, and Perform and Release then reach the listeners through Raise. Disable,
 * which the destructor also calls, takes the address back, so the system's list holds no dead
 * action.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace Engine {

InputAction::~InputAction() {
    Disable();
}

// Listeners, ids and the enabled state stay with the target, so assigning never registers or
// unregisters anything.
InputAction& InputAction::operator=(const InputAction& other) {
    if (this != &other) {
        Name = other.Name;
        Bindings = other.Bindings;
        Owner = other.Owner;
        IgnoresLayers = other.IgnoresLayers;
    }
    return *this;
}

void InputAction::Enable(World& world) {
    Enable(world.GetSystem<InputSystem>());
}

void InputAction::Enable(InputSystem* input) {
    // An enabled action stays with its first system until Disable, even if another one is passed.
    if (_enabled)
        return;
    _enabled = true;
    _input = input;
    if (_input)
        _input->Add(this);
}

void InputAction::Disable() {
    if (!_enabled)
        return;
    _enabled = false;
    if (_input)
        _input->Remove(this);
    _input = nullptr;
}

// Both lists draw on _nextId, so an id from AddReleased matches nothing in _performed.
int InputAction::AddPerformed(Callback callback) {
    _performed.emplace_back(_nextId, std::move(callback));
    return _nextId++;
}

void InputAction::RemovePerformed(int id) {
    std::erase_if(_performed, [id](const auto& entry) { return entry.first == id; });
}

int InputAction::AddReleased(Callback callback) {
    _released.emplace_back(_nextId, std::move(callback));
    return _nextId++;
}

void InputAction::RemoveReleased(int id) {
    std::erase_if(_released, [id](const auto& entry) { return entry.first == id; });
}

bool InputAction::IsBoundTo(const std::string& control) const {
    return std::find(Bindings.begin(), Bindings.end(), control) != Bindings.end();
}

void InputAction::Perform(const std::string& control) {
    Raise(_performed, control);
}

void InputAction::Release(const std::string& control) {
    Raise(_released, control);
}

void InputAction::Raise(const Listeners& listeners, const std::string& control) const {
    // Checked once: a listener that disables the action doesn't silence those after it in this
    // raise.
    if (!_enabled)
        return;
    const InputActionContext context{this, control};
    const Listeners copy = listeners;  // a listener may unsubscribe
    for (const auto& [id, callback] : copy)
        if (callback)
            callback(context);
}

}  // namespace Engine
