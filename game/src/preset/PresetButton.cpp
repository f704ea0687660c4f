#include "game/src/preset/PresetButton.h"

#include <array>
#include <string_view>

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/preset/PresetManager.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

constexpr std::array<std::string_view, 7> Actions = {
    "Menu", "Language", "InputAge", "DeleteAge", "StartTutorial", "SkipTutorial", "Quit"};

}  // namespace

void PresetButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    fields.Field("Value", Value);
    bool known = false;
    for (std::string_view action : Actions)
        known = known || action == Action;
    if (!known)
        fields.Fail("Action", "unknown first-screen operation \"" + Action + "\"");
}

void PresetButton::Run(PresetManager& InManager) const {
    if (Action == "Menu")
        InManager.Menu();
    else if (Action == "Language")
        InManager.Language(Value);
    else if (Action == "InputAge")
        InManager.InputAge(Value);
    else if (Action == "DeleteAge")
        InManager.DeleteAge();
    else if (Action == "StartTutorial")
        InManager.StartTutorial();
    else if (Action == "SkipTutorial")
        InManager.SkipTutorial();
    else if (Action == "Quit")
        InManager.Quit();
}

void PresetButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) {
        Platform::Log::Error("[Preset] " + Object().Path() + " has no button");
        return;
    }
    button->OnClick().AddListener([self = Engine::Handle<PresetButton>(this)] {
        if (!self)
            return;
        if (auto* manager = self->FindFirstObjectByType<PresetManager>())
            self->Run(*manager);
    });
}

}  // namespace Gravlen
