#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// The scene's confirm dialog: Panel(action, text) opens it with a question or an amount;
// its confirm button calls Confirm (closes it, then runs the action), its cancel button
// Revert (closes it, nothing runs). ConfirmPanel should hold a full-screen image that takes
// the pointer; the dialog makes it a modal layer, so nothing behind it takes a tap or a key. One
// per scene that needs it, on an object that stays shown (the panel is a child).
//
// Scenes place the template ui/ConfirmDialog, which holds one with its panel and buttons.
class Confirmer : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> ConfirmPanel;
    Engine::Handle<Engine::TextLabel> Notice;
    std::function<void()> Callback;

    // Opening it again while it is open replaces the text and the action.
    void Panel(std::function<void()> InAction, std::string InText);
    void Confirm();
    void Revert();

    bool IsOpen() const;

    void Read(Engine::FieldReader& fields) override;
    void Describe(nlohmann::json& out) const override;

private:
    void Show(bool InShown);
};

}  // namespace Gravlen
