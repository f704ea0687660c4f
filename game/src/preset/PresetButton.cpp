#include "game/src/preset/PresetButton.h"

#include "game/src/preset/PresetManager.h"
#include "game/src/widgets/ActionTable.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

constexpr auto Actions = MakeActionTable<void (*)(PresetManager&, int)>(
    "first-screen",
    {{"Menu", [](PresetManager& manager, int) { manager.Menu(); }},
     {"Language", [](PresetManager& manager, int value) { manager.Language(value); }},
     {"InputAge", [](PresetManager& manager, int value) { manager.InputAge(value); }},
     {"DeleteAge", [](PresetManager& manager, int) { manager.DeleteAge(); }},
     {"StartTutorial", [](PresetManager& manager, int) { manager.StartTutorial(); }},
     {"SkipTutorial", [](PresetManager& manager, int) { manager.SkipTutorial(); }},
     {"Quit", [](PresetManager& manager, int) { manager.Quit(); }}});

}  // namespace

void PresetButton::Read(Engine::FieldReader& fields) {
    _operation = Actions.Read(fields, Action);
    fields.Field("Value", Value);
}

void PresetButton::Run(PresetManager& InManager) const {
    if (_operation)
        _operation(InManager, Value);
}

void PresetButton::Start() {
    if (!CallOnClick(*this, &PresetButton::Click))
        Platform::Log::Error("[Preset] " + Object().Path() + " has no button");
}

void PresetButton::Click() const {
    if (auto* manager = FindFirstObjectByType<PresetManager>())
        Run(*manager);
}

}  // namespace Gravlen
