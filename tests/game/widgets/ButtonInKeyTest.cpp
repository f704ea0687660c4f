/*
 * Checks that a bound key works a button as a pointer would: pressing it holds the control and
 * clicks at once, and releasing it lets go. The fixture puts a Button, a HoldControl and the
 * ButtonInKey on one object and feeds key events to an InputSystem by hand. The tests then read
 * Held, IsPressed and the click count.
 */
#include "game/src/widgets/ButtonInKey.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// A press-and-hold control as the cab's pedals are: held between pointer down and up.
class HoldControl : public Engine::Component,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler {
public:
    void OnPointerDown(const Engine::PointerEventData&) override { Held = true; }
    void OnPointerUp(const Engine::PointerEventData&) override { Held = false; }
    bool Held = false;
};

class ButtonInKeyTest : public ::testing::Test {
protected:
    ButtonInKeyTest() {
        // The world owns the system and the components; the fixture keeps plain pointers to them,
        // valid as long as the world lives.
        input = &world.World.AddSystem(std::make_unique<Engine::InputSystem>());
        Engine::GameObject& object = world.World.CreateObject("Gas");
        button = &object.AddComponent<Engine::Button>();
        button->OnClick().AddListener([this] { ++clicks; });
        control = &object.AddComponent<HoldControl>();
        key = &object.AddComponent<ButtonInKey>();
        key->ClickAction.Bindings = {"Keyboard/Right", "Gamepad/a"};
    }

    Testing::TestWorld world;
    Engine::InputSystem* input = nullptr;
    Engine::Button* button = nullptr;
    HoldControl* control = nullptr;
    ButtonInKey* key = nullptr;
    int clicks = 0;
};

TEST_F(ButtonInKeyTest, AHeldKeyHoldsTheControlAndClicksOnce) {
    input->Press("Keyboard/Right");
    EXPECT_TRUE(control->Held);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
    input->Press("Gamepad/a");  // a second binding while held adds nothing
    EXPECT_EQ(clicks, 1);
    // "Gamepad/a" is still down here, yet releasing the key that began the hold ends it.
    input->Release("Keyboard/Right");
    EXPECT_FALSE(control->Held);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonInKeyTest, OnlyTheButtonsOwnFlagStopsTheShortcut) {
    auto& group = world.World.CreateObject("Group").AddComponent<Engine::CanvasGroup>();
    // Placed under the group, so that the group's flag covers this button.
    key->Object().SetParent(&group.Object());
    group.Interactable = false;  // blocks the pointer, not the key
    input->Press("Keyboard/Right");
    input->Release("Keyboard/Right");
    EXPECT_EQ(clicks, 1);

    button->Interactable = false;
    input->Press("Keyboard/Right");
    // Still the one click from the press above.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(control->Held);
}

TEST_F(ButtonInKeyTest, HidingTheControlWhileHeldLetsItGo) {
    int releases = 0;
    key->ReleaseEvent().AddListener([&] { ++releases; });
    input->Press("Keyboard/Right");
    key->Object().SetActive(false);
    // Hiding does the release itself, once; the key coming up later adds no second one.
    EXPECT_FALSE(control->Held);
    EXPECT_EQ(releases, 1);
    input->Release("Keyboard/Right");
    input->Press("Keyboard/Right");  // hidden: the shortcut is off
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 1);
    key->Object().SetActive(true);
    // The press made while hidden was not released, but this one still counts as new.
    input->Press("Keyboard/Right");
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Gravlen
