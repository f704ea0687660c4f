/*
 * Turns the action name into a Story member function once, when the fields are read, and calls it
 * on the enclosing panel at each click; without a panel or a bound operation a click does nothing.
 */
#include "game/src/story/StoryButton.h"

#include "game/src/story/Story.h"
#include "game/src/widgets/ActionTable.h"

namespace Gravlen {
namespace {

constexpr auto Actions =
    MakeActionTable<void (Story::*)()>("story", {{"Next", &Story::Next}, {"Skip", &Story::Skip}});

}  // namespace

void StoryButton::Read(Engine::FieldReader& fields) {
    _operation = Actions.Read(fields, Action);
}

void StoryButton::Start() {
    CallOnClick(*this, &StoryButton::Click);
}

void StoryButton::Click() const {
    if (auto* panel = GetComponentInParent<Story>(); panel && _operation)
        (panel->*_operation)();
}

}  // namespace Gravlen
