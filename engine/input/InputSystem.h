#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ModalStack.h"
#include "engine/core/System.h"
#include "engine/input/InputAction.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up };

// Reads SDL's events each frame: keys and gamepad buttons fire the enabled actions bound to
// them; mouse and touch go to the pointer handler (mouse is pointer -1, fingers count from 0);
// everything else (window events, quit) goes to the event listeners. While one of the
// world's modal layers is up, keys reach only the actions inside it; a back key (Escape)
// that none of them takes answers the layer itself.
class InputSystem final : public IEngineSystem {
public:
    // Positions are fractions of the window, 0..1 from the bottom left, y up.
    using PointerHandler = std::function<void(PointerPhase phase, int pointerId, Vector2 at)>;
    using EventListener = std::function<void(const SDL_Event& event)>;

    // The controls that mean back.
    static bool IsBackControl(const std::string& control);

    InputSystem() = default;
    ~InputSystem() override;
    void Attach(World& world) override;

    void SetPointerHandler(PointerHandler handler) { _pointer = std::move(handler); }
    // The mouse wheel: where the pointer is (as for the pointer handler) and the steps turned,
    // y positive away from the user.
    using ScrollHandler = std::function<void(Vector2 at, Vector2 delta)>;
    void SetScrollHandler(ScrollHandler handler) { _scroll = std::move(handler); }
    void AddEventListener(EventListener listener) { _listeners.push_back(std::move(listener)); }

    // Presses a control as a key or button would ("Keyboard/Escape"), for scripts and tests.
    void Press(const std::string& control);
    // Lets it go again.
    void Release(const std::string& control);
    // Whether the control is one a key or button press gives: "Keyboard/" with SDL's name of
    // a key, or "Gamepad/" with SDL's name of a button, spelt as SDL spells them.
    static bool IsKnownControl(const std::string& control);
    // One SDL event, as PollEvents hands them on.
    void HandleEvent(const SDL_Event& event);

    void PollEvents() override;

    // Kept by InputAction::Enable/Disable.
    void Add(InputAction* action) { _actions.push_back(action); }
    void Remove(InputAction* action);

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    // Back goes only to the layer itself, never to the controls left live beside it.
    static bool Passes(const InputAction& action, const ModalStack::Layer* top, bool back);
    // A layer came up: actions held under it are let go.
    void ReleaseCovered();
    int FingerPointer(SDL_FingerID finger, bool allocate);
    void Pointer(PointerPhase phase, int id, Vector2 at);

    World* _world = nullptr;
    int _pushListener = 0;
    std::set<std::string> _down;  // controls pressed and not yet let go
    PointerHandler _pointer;
    ScrollHandler _scroll;
    std::vector<EventListener> _listeners;
    std::vector<InputAction*> _actions;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> _controllers;
    std::map<SDL_FingerID, int> _fingers;
    bool _mouseDown = false;
};

}  // namespace Engine
