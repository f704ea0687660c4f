/*
 * Drives an InputSystem with named controls and hand-built SDL events and checks which InputAction
 * listeners run. An action is built from control names, takes its listeners, and is enabled
 * against a World that already holds the input system. Pressing or releasing a bound control then
 * calls the listeners with that control's name, while touches go to a separate pointer handler.
 * Each test owns its World, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

TEST(InputActionTest, EnabledActionsFireForTheirBindingsOnly) {
    World world;
    auto& input = world.AddSystem(std::make_unique<InputSystem>());
    InputAction back("Back", {"Keyboard/Escape", "Gamepad/b"});
    std::vector<std::string> fired;
    // The listener is added before Enable, so the first press below is dropped for want of
    // enabling and not for want of a listener.
    const int id =
        back.AddPerformed([&](const InputActionContext& c) { fired.push_back(c.Control); });

    input.Press("Keyboard/Escape");  // not enabled yet
    back.Enable(world);
    input.Press("Keyboard/Escape");
    input.Press("Gamepad/b");
    input.Press("Keyboard/Return");
    back.Disable();
    input.Press("Gamepad/b");
    EXPECT_EQ(fired, (std::vector<std::string>{"Keyboard/Escape", "Gamepad/b"}));

    // Enabled again so that only the removed listener can explain why the count stays at 2.
    back.Enable(world);
    back.RemovePerformed(id);
    input.Press("Keyboard/Escape");
    EXPECT_EQ(fired.size(), 2u);
}

TEST(InputActionTest, KeyAndButtonReleasesReachTheReleasedListeners) {
    World world;
    auto& input = world.AddSystem(std::make_unique<InputSystem>());
    InputAction gas("Gas", {"Keyboard/Right", "Gamepad/a"});
    std::vector<std::string> events;
    gas.AddPerformed([&](const InputActionContext& c) { events.push_back("down " + c.Control); });
    const int up =
        gas.AddReleased([&](const InputActionContext& c) { events.push_back("up " + c.Control); });
    gas.Enable(world);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;
    input.HandleEvent(key);
    key.type = SDL_KEYUP;
    input.HandleEvent(key);
    // No press came before this release, yet the listener still hears it.
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONUP;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleEvent(pad);
    input.Release("Keyboard/Left");  // not bound
    // Once removed by its id, the listener misses the release of a control that is still bound.
    gas.RemoveReleased(up);
    input.Release("Keyboard/Right");
    EXPECT_EQ(events, (std::vector<std::string>{"down Keyboard/Right", "up Keyboard/Right",
                                                "up Gamepad/a"}));
}

TEST(InputActionTest, SdlKeyAndTouchEventsAreTranslated) {
    World world;
    auto& input = world.AddSystem(std::make_unique<InputSystem>());
    InputAction jump("Jump", {"Keyboard/Space"});
    int jumps = 0;
    jump.AddPerformed([&](const InputActionContext&) { ++jumps; });
    jump.Enable(world);
    std::vector<std::pair<PointerPhase, int>> pointers;
    Vector2 last;
    input.SetPointerHandler([&](PointerPhase phase, int id, Vector2 at) {
        pointers.emplace_back(phase, id);
        last = at;
    });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    input.HandleEvent(key);
    key.key.repeat = 1;  // held keys repeat; an action fires once per press
    input.HandleEvent(key);
    EXPECT_EQ(jumps, 1);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;  // from the top
    input.HandleEvent(finger);
    // Pointer heights are measured from the bottom: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(last.y, 0.75f);
    // Finger ids 77 and 78 reach the handler as 0 and 1, and the later lift of 77 comes back as 0.
    finger.tfinger.fingerId = 78;
    input.HandleEvent(finger);
    finger.type = SDL_FINGERUP;
    finger.tfinger.fingerId = 77;
    input.HandleEvent(finger);
    SDL_Event copy{};  // SDL's mouse copy of a touch is dropped
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(copy);
    EXPECT_EQ(pointers,
              (std::vector<std::pair<PointerPhase, int>>{
                  {PointerPhase::Down, 0}, {PointerPhase::Down, 1}, {PointerPhase::Up, 0}}));
}

}  // namespace
}  // namespace Engine
