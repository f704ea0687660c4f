#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/FieldReader.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// One operation of a button, under the name scene files give it.
template <class Operation>
struct NamedAction {
    std::string_view Name;
    Operation Run;
};

// The operations one kind of button can be bound to, by name. A button reads its "Action"
// field through the table when its scene is read: an unknown name fails the load there, a
// known one gives the operation, which the button keeps, so a click never compares names.
template <class Operation, std::size_t Count>
class ActionTable {
public:
    // kind names the button in errors: "unknown <kind> action ...". Names must differ.
    constexpr ActionTable(std::string_view InKind,
                          std::array<NamedAction<Operation>, Count> InActions)
        : _kind(InKind), _actions(InActions) {
        for (std::size_t i = 0; i < Count; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (_actions[i].Name == _actions[j].Name)
                    throw std::logic_error("an action table names an action twice");
    }

    // Reads the "Action" field into name and returns the operation it names. A missing or
    // unknown name fails the load at that field, listing the names there are.
    const Operation& Read(Engine::FieldReader& fields, std::string& InName) const {
        fields.Field("Action", InName);
        for (const auto& action : _actions)
            if (action.Name == InName)
                return action.Run;
        std::string known;
        for (const auto& action : _actions)
            known.append(known.empty() ? "" : ", ").append(action.Name);
        fields.Fail("Action", "unknown " + std::string(_kind) + " action \"" + InName +
                                  "\"; expected one of " + known);
    }

private:
    std::string_view _kind;
    std::array<NamedAction<Operation>, Count> _actions;
};

// A table of the given operation type, sized by its list:
//   constexpr auto Actions = MakeActionTable<void (Story::*)()>(
//       "story", {{"Next", &Story::Next}, {"Skip", &Story::Skip}});
template <class Operation, std::size_t Count>
constexpr ActionTable<Operation, Count> MakeActionTable(
    std::string_view InKind, const NamedAction<Operation> (&InActions)[Count]) {
    std::array<NamedAction<Operation>, Count> list{};
    for (std::size_t i = 0; i < Count; ++i)
        list[i] = InActions[i];
    return ActionTable<Operation, Count>(InKind, list);
}

// Calls (button.*click)() on each click of the Button on button's object, for as long as
// button lives. False, and nothing added, when the object has no Button.
template <class T>
bool CallOnClick(T& InButton, void (T::*InClick)() const) {
    auto* target = InButton.template GetComponent<Engine::Button>();
    if (!target)
        return false;
    target->OnClick().AddListener([self = Engine::Handle<T>(&InButton), InClick] {
        if (self)
            (self.Get()->*InClick)();
    });
    return true;
}

}  // namespace Gravlen
