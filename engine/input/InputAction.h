#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class InputSystem;
class World;
class InputAction;

struct InputActionContext {
    const InputAction* Action = nullptr;
    std::string Control;  // the binding that fired: "Keyboard/Escape", "Gamepad/a"
};

// A named action bound to keys and gamepad buttons ("Keyboard/<SDL key name>",
// "Gamepad/<SDL button name>"). Enabled actions raise Performed when a binding is pressed
// and Released when it is let go, so a held key can hold a control. While a modal layer is
// up, only actions whose Owner lies inside it are performed.
class InputAction {
public:
    using Callback = std::function<void(const InputActionContext&)>;

    InputAction() = default;
    InputAction(std::string name, std::vector<std::string> bindings)
        : Name(std::move(name)), Bindings(std::move(bindings)) {}
    ~InputAction();
    InputAction(const InputAction& other)
        : Name(other.Name),
          Bindings(other.Bindings),
          Owner(other.Owner),
          IgnoresLayers(other.IgnoresLayers) {}
    InputAction& operator=(const InputAction& other);

    std::string Name;
    std::vector<std::string> Bindings;
    // The object whose control this is; null: it belongs to no screen and is silent while
    // a layer is up, unless IgnoresLayers (a developer's toggle).
    const GameObject* Owner = nullptr;
    bool IgnoresLayers = false;

    // Listens through the world's input system (stays quiet when it has none).
    void Enable(World& world);
    void Enable(InputSystem* input);
    void Disable();
    bool IsEnabled() const { return _enabled; }

    // Returns an id for RemovePerformed; listeners run in the order added.
    int AddPerformed(Callback callback);
    void RemovePerformed(int id);
    // The same for the release of a binding.
    int AddReleased(Callback callback);
    void RemoveReleased(int id);

    bool IsBoundTo(const std::string& control) const;
    // Raises Performed (the input system calls this).
    void Perform(const std::string& control);
    // Raises Released (the input system calls this).
    void Release(const std::string& control);

private:
    using Listeners = std::vector<std::pair<int, Callback>>;
    void Raise(const Listeners& listeners, const std::string& control) const;

    Listeners _performed;
    Listeners _released;
    InputSystem* _input = nullptr;
    int _nextId = 1;
    bool _enabled = false;
};

}  // namespace Engine
