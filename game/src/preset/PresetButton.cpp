/*
 * Turns the action name stored with a button into a function pointer while the component is read,
 * and calls it on a click. The table's entries share one signature, so operations that need no
 * number are handed Value and ignore it. The manager is searched for at click time instead of
 * being held, so a click that finds no PresetManager does nothing.
 */
#include "game/src/preset/PresetButton.h"

#include "game/src/preset/PresetManager.h"
#include "game/src/widgets/ActionTable.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

constexpr auto Actions = MakeActionTable<void (*)(PresetManager&, int)>(
    "first-screen",
    {{"Menu", [](PresetManager& InManager, int) { InManager.Menu(); }},
     {"Language", [](PresetManager& InManager, int InValue) { InManager.Language(InValue); }},
     {"InputAge", [](PresetManager& InManager, int InValue) { InManager.InputAge(InValue); }},
     {"DeleteAge", [](PresetManager& InManager, int) { InManager.DeleteAge(); }},
     {"StartTutorial", [](PresetManager& InManager, int) { InManager.StartTutorial(); }},
     {"SkipTutorial", [](PresetManager& InManager, int) { InManager.SkipTutorial(); }},
     {"Quit", [](PresetManager& InManager, int) { InManager.Quit(); }}});

}  // namespace

void PresetButton::Read(Engine::FieldReader& fields) {
    _operation = Actions.Read(fields, Action);
    fields.Field("Value", Value);
}

// With no operation bound the pointer is still null, and the call does nothing.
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
