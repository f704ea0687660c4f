#include "game/src/widgets/Confirmer.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/src/widgets/ButtonInKey.h"
#include "tests/support/UiSounds.h"

namespace Gravlen {
namespace {

// A dialog with Enter on its confirm button and Escape on its cancel button, and a map
// button behind it with a shortcut of its own.
class ConfirmerTest : public ::testing::Test {
protected:
    ConfirmerTest() : sounds(world) {
        input = &world.World.AddSystem(std::make_unique<Engine::InputSystem>());
        Engine::GameObject& root = world.World.CreateObject("Dialog");
        dialog = &root.AddComponent<Confirmer>();
        Engine::GameObject& panel = world.World.CreateObject("Panel", &root);
        dialog->ConfirmPanel = Engine::Handle<Engine::GameObject>(&panel);
        dialog->Notice = Engine::Handle<Engine::TextLabel>(
            &world.World.CreateObject("Notice", &panel).AddComponent<Engine::TextLabel>());
        Shortcut(panel, "Yes", "Keyboard/Return").OnClick().AddListener([this] {
            dialog->Confirm();
        });
        Shortcut(panel, "No", "Keyboard/Escape").OnClick().AddListener([this] {
            dialog->Revert();
        });
        panel.SetActive(false);
        Shortcut(world.World.CreateObject("Map"), "Garage", "Keyboard/Escape")
            .OnClick()
            .AddListener([this] { ++garage; });
        world.Frame();
        sounds.Reset();
    }
    Engine::Button& Shortcut(Engine::GameObject& parent, const char* name, const char* key) {
        Engine::GameObject& object = world.World.CreateObject(name, &parent);
        auto& button = object.AddComponent<Engine::Button>();
        object.AddComponent<ButtonInKey>().ClickAction.Bindings = {key};
        object.SetActive(false);  // enable again with the bindings set
        object.SetActive(true);
        return button;
    }

    Testing::TestWorld world;
    Testing::UiSounds sounds;
    Engine::InputSystem* input = nullptr;
    Confirmer* dialog = nullptr;
    int garage = 0;
};

TEST_F(ConfirmerTest, ConfirmRunsTheActionOncePerPressAndRevertNever) {
    int runs = 0;
    dialog->Panel([&] { ++runs; }, "-500$");
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Notice->Text(), "-500$");
    EXPECT_TRUE(sounds.Played(0));
    sounds.Reset();
    dialog->Confirm();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(sounds.Played(0));  // confirming plays nothing of its own

    input->Press("Keyboard/Return");  // the closed dialog's button is hidden
    EXPECT_EQ(runs, 1);

    dialog->Panel([&] { ++runs; }, "again");
    dialog->Revert();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(sounds.Played(0));
}

TEST_F(ConfirmerTest, ASecondPanelReplacesTextAndAction) {
    std::string ran;
    dialog->Panel([&] { ran = "first"; }, "first");
    dialog->Panel([&] { ran = "second"; }, "second");
    EXPECT_EQ(dialog->Notice->Text(), "second");
    dialog->Confirm();
    EXPECT_EQ(ran, "second");
}

TEST_F(ConfirmerTest, KeysReachOnlyTheOpenDialog) {
    int runs = 0;
    input->Press("Keyboard/Escape");  // closed: the map's shortcut works
    EXPECT_EQ(garage, 1);

    Engine::GameObject& map = *world.World.FindObject("Map");
    for (bool mapFirst : {true, false}) {
        dialog->Panel([&] { ++runs; }, "?");
        if (!mapFirst) {  // the map's key now listens after the dialog's
            map.SetActive(false);
            map.SetActive(true);
        }
        input->Press("Keyboard/Escape");  // cancels the dialog, not the map behind it
        EXPECT_EQ(garage, 1) << mapFirst;
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(runs, 0);
    }
    world.Frame();
    input->Press("Keyboard/Escape");  // a later press reaches the map again
    EXPECT_EQ(garage, 2);

    dialog->Panel([&] { ++runs; }, "?");
    input->Press("Keyboard/Return");
    input->Press("Keyboard/Return");  // a second press finds the dialog closed
    EXPECT_EQ(runs, 1);
}

TEST_F(ConfirmerTest, AnActionMayOpenTheDialogAgain) {
    int runs = 0;
    dialog->Panel(
        [&] {
            ++runs;
            dialog->Panel([&] { runs += 10; }, "next");
        },
        "first");
    dialog->Confirm();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialog->IsOpen());
    dialog->Confirm();
    EXPECT_EQ(runs, 11);
}

// The panel may be an object of its own that stays when the dialog goes: back on it then
// reaches no dialog.
TEST(ConfirmerPanel, BackOnAPanelThatOutlivesItsDialogDoesNothing) {
    Testing::TestWorld world;
    Engine::GameObject& panel = world.World.CreateObject("Panel");
    Engine::GameObject& holder = world.World.CreateObject("Dialog");
    auto& dialog = holder.AddComponent<Confirmer>();
    dialog.ConfirmPanel = Engine::Handle<Engine::GameObject>(&panel);
    dialog.Notice = Engine::Handle<Engine::TextLabel>(&panel.AddComponent<Engine::TextLabel>());
    dialog.Panel([] {}, "?");
    auto* layer = panel.GetComponent<Engine::ModalLayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->OnBack);
    world.World.Destroy(holder);
    world.Frame();
    layer->OnBack();
    EXPECT_TRUE(panel.ActiveSelf()) << "no dialog closed it";
}

}  // namespace
}  // namespace Gravlen
