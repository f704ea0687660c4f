/*
 * Turns SDL events into action presses, pointer calls and scrolls. PollEvents drains the queue
 * into HandleEvent, which builds control names such as "Keyboard/Escape" for Press and Release and
 * passes pointer positions on as window fractions. Press asks Passes which actions the modal
 * layers let through, while _down remembers held controls so that ReleaseCovered can let go of
 * them when a layer is pushed. Handlers may change the action list in mid-call, so these loops
 * walk a copy and look each pointer up in _actions before using it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <string_view>

#include "engine/core/World.h"

namespace Engine {

bool InputSystem::IsBackControl(const std::string& control) {
    return control == "Keyboard/Escape" || control == "Keyboard/AC Back";
}

void InputSystem::Attach(World& world) {
    _world = &world;
    _pushListener = world.Modals().AddPushListener([this] { ReleaseCovered(); });
}

// Needs the world's modal stack still alive; World declares _modals before _systems, so the
// systems are destroyed first. Disable calls back into Remove, which erases from _actions, hence
// the copy in the loop.
InputSystem::~InputSystem() {
    if (_world)
        _world->Modals().RemovePushListener(_pushListener);
    // Actions may outlive the system; they must not call back into it.
    for (InputAction* action : std::vector<InputAction*>(_actions))
        action->Disable();
}

void InputSystem::Remove(InputAction* action) {
    std::erase(_actions, action);
}

// The name must survive a round trip through SDL, because IsBoundTo compares exact strings.
// "Keyboard/escape" does find a key, but SDL spells it "Escape", so it is refused.
bool InputSystem::IsKnownControl(const std::string& control) {
    constexpr std::string_view keyboard = "Keyboard/", gamepad = "Gamepad/";
    if (control.starts_with(keyboard)) {
        const std::string name = control.substr(keyboard.size());
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        return key != SDLK_UNKNOWN && name == SDL_GetKeyName(key);
    }
    if (control.starts_with(gamepad)) {
        const std::string name = control.substr(gamepad.size());
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        const char* canonical = SDL_GameControllerGetStringForButton(button);
        return button != SDL_CONTROLLER_BUTTON_INVALID && canonical && name == canonical;
    }
    return false;
}

bool InputSystem::Passes(const InputAction& action, const ModalStack::Layer* top, bool back) {
    if (action.IgnoresLayers || !top)
        return true;
    if (!action.Owner)
        return false;
    if (!back)
        return ModalStack::Allows(action.Owner, top);
    // For a back control only the layer's root counts; its other fields are left at their
    // defaults.
    ModalStack::Layer alone;
    alone.Root = top->Root;
    return ModalStack::Allows(action.Owner, &alone);
}

void InputSystem::Press(const std::string& control) {
    // Recorded before any handler runs, so a layer pushed by one of them finds this control held.
    _down.insert(control);
    // The layer on top when the key went down: one it closes does not let the key through
    // to what lay under it.
    const ModalStack::Layer* shown = _world ? _world->Modals().TopLayer() : nullptr;
    // Copied by value because a handler may close the layer; from here on the shown pointer is
    // only tested for null.
    const ModalStack::Layer top = shown ? *shown : ModalStack::Layer{};
    const bool back = IsBackControl(control);
    bool taken = false;
    // Copy: a handler may enable or disable actions.
    const std::vector<InputAction*> actions = _actions;
    // An action must pass both the layer from the start of the press and the one on top now. The
    // second test stops later actions outside a layer that an earlier handler has just opened.
    for (InputAction* action : actions)
        if (std::find(_actions.begin(), _actions.end(), action) != _actions.end() &&
            action->IsBoundTo(control) && Passes(*action, shown ? &top : nullptr, back) &&
            Passes(*action, _world ? _world->Modals().TopLayer() : nullptr, back)) {
            // Read before Perform, whose listeners may destroy the action. One that ignores layers
            // doesn't count as taking the key, so Back can still follow.
            taken = taken || !action->IgnoresLayers;
            action->Perform(control);
        }
    // An Escape that opens the first layer doesn't also close it, since shown was null when the
    // key went down.
    if (shown && !taken && back)
        _world->Modals().Back();
}

// Layers aren't consulted, so a listener can get Released without a Performed, or a second time
// after ReleaseCovered.
void InputSystem::Release(const std::string& control) {
    _down.erase(control);
    // Always: a control held when a layer came up must be able to let go.
    const std::vector<InputAction*> actions = _actions;
    for (InputAction* action : actions)
        if (std::find(_actions.begin(), _actions.end(), action) != _actions.end() &&
            action->IsBoundTo(control))
            action->Release(control);
}

// Runs on each push. The controls stay in _down until the real key up, and passing false for back
// judges a held Escape by the whole layer.
void InputSystem::ReleaseCovered() {
    const ModalStack::Layer* top = _world->Modals().TopLayer();
    const std::vector<InputAction*> actions = _actions;
    for (const std::string& control : std::set<std::string>(_down))
        for (InputAction* action : actions)
            if (std::find(_actions.begin(), _actions.end(), action) != _actions.end() &&
                action->IsBoundTo(control) && !Passes(*action, top, false))
                action->Release(control);
}

int InputSystem::FingerPointer(SDL_FingerID finger, bool allocate) {
    if (auto it = _fingers.find(finger); it != _fingers.end())
        return it->second;
    // Differs from the mouse's -1, and HandleEvent drops the event on any negative number.
    if (!allocate)
        return -2;
    // With fingers 0 and 1 down, lifting 0 gives that number to the next finger, while 1 keeps its
    // own.
    int id = 0;  // the lowest free number, as fingers come and go
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [&](const auto& entry) { return entry.second == id; }))
        ++id;
    _fingers[finger] = id;
    return id;
}

void InputSystem::Pointer(PointerPhase phase, int id, Vector2 at) {
    if (_pointer)
        _pointer(phase, id, at);
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    // Measures from the bottom left with y upwards: in an 800 by 600 window, the pixel (200, 150)
    // becomes (0.25, 0.75).
    auto windowFraction = [](Uint32 windowId, int x, int y) {
        int w = 1, h = 1;
        if (SDL_Window* window = SDL_GetWindowFromID(windowId))
            SDL_GetWindowSize(window, &w, &h);
        return Vector2{static_cast<float>(x) / std::max(w, 1),
                       1.0f - static_cast<float>(y) / std::max(h, 1)};
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are dropped, so a held key is pressed once.
            if (!e.key.repeat) {
                const std::string control =
                    std::string("Keyboard/") + SDL_GetKeyName(e.key.keysym.sym);
                e.type == SDL_KEYDOWN ? Press(control) : Release(control);
            }
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL gives a device index here but an instance id on removal, so the map is keyed by
            // instance id.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                _controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))].reset(c);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            _controllers.erase(e.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
                const std::string control = std::string("Gamepad/") + name;
                e.type == SDL_CONTROLLERBUTTONDOWN ? Press(control) : Release(control);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch makes its own events below; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return;
            // Motion is passed on only while this is set, so the mouse reports drags but no
            // hovering.
            _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            Pointer(_mouseDown ? PointerPhase::Down : PointerPhase::Up, -1,
                    windowFraction(e.button.windowID, e.button.x, e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown)
                return;
            Pointer(PointerPhase::Move, -1,
                    windowFraction(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID || !_scroll)
                return;
            {
                // Undoes the system's reversed scrolling: a flipped 1 becomes -1.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                _scroll(windowFraction(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY),
                        Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip);
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a finger going down gets a number; motion or release of an unknown finger is
            // ignored.
            const int id = FingerPointer(e.tfinger.fingerId, down);
            if (id < 0)
                return;
            // SDL already gives touch positions as fractions, so only y is turned over.
            const Vector2 at{e.tfinger.x, 1.0f - e.tfinger.y};
            // The number is freed before the callback, which still receives it through id.
            if (e.type == SDL_FINGERUP)
                _fingers.erase(e.tfinger.fingerId);
            Pointer(down                     ? PointerPhase::Down
                    : e.type == SDL_FINGERUP ? PointerPhase::Up
                                             : PointerPhase::Move,
                    id, at);
            return;
        }
        default:
            // Listeners see only the event types not handled above, since each of those cases
            // returns.
            for (const auto& listener : _listeners)
                listener(e);
    }
}

void InputSystem::PollEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;  // headless: nothing to read
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
}

}  // namespace Engine
