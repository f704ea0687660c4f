#include "game/src/cargo/LoaderButton.h"

#include "engine/ui/UiComponents.h"
#include "game/src/cargo/Loader.h"
#include "game/src/cargo/LoaderManager.h"

namespace Gravlen {

void LoaderButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    fields.Field("Value", Value);
    fields.Reference("Loader", Crane);
    fields.Reference("Manager", Manager);
    if (Action != "Horizontal" && Action != "Vertical" && Action != "Grip" && Action != "Fix" &&
        Action != "Map")
        fields.Fail("Action", "unknown action \"" + Action + "\"");
}

bool LoaderButton::IsHold() const {
    return Action == "Horizontal" || Action == "Vertical" || Action == "Grip";
}

void LoaderButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button || IsHold())
        return;
    button->OnClick().AddListener([self = Engine::Handle<LoaderButton>(this)] {
        if (!self)
            return;
        if (self->Action == "Fix" && self->Crane)
            self->Crane->Fix();
        else if (self->Action == "Map" && self->Manager)
            self->Manager->Map();
    });
}

void LoaderButton::Hold(float value) {
    Loader* crane = Crane.Get();
    if (!crane)
        return;
    if (Action == "Horizontal")
        crane->Horizontal(value);
    else if (Action == "Vertical")
        crane->Vertical(value);
    else
        crane->Grip(value);
}

void LoaderButton::OnPointerDown(const Engine::PointerEventData& event) {
    // The pointer reaches only the first handler on the object: this one, which lets the
    // button look pressed as well.
    auto* button = GetComponent<Engine::Button>();
    if (button)
        button->OnPointerDown(event);
    if (!IsHold() || _held || (button && !button->IsInteractable()))
        return;
    _held = true;
    Hold(Value);
}

void LoaderButton::OnPointerUp(const Engine::PointerEventData& event) {
    if (auto* button = GetComponent<Engine::Button>())
        button->OnPointerUp(event);
    if (!_held)
        return;
    _held = false;
    Hold(0.0f);
}

void LoaderButton::OnDisable() {
    // Hidden while held: the motor must not run on.
    if (_held) {
        _held = false;
        Hold(0.0f);
    }
}

}  // namespace Gravlen
