#include "game/src/cargo/LoaderButton.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/cargo/Loader.h"
#include "game/src/cargo/LoaderManager.h"
#include "game/src/widgets/ActionTable.h"

namespace Gravlen {

// A hold control of the crane (Value while pressed, 0 after), or a click on the crane or on
// the scene.
struct LoaderButton::Operation {
    void (Loader::*Hold)(float) = nullptr;
    void (Loader::*OnCrane)() = nullptr;
    void (LoaderManager::*OnScene)() = nullptr;
};

namespace {

constexpr auto Actions = MakeActionTable<LoaderButton::Operation>(
    "loading", {{"Horizontal", {.Hold = &Loader::Horizontal}},
                {"Vertical", {.Hold = &Loader::Vertical}},
                {"Grip", {.Hold = &Loader::Grip}},
                {"Fix", {.OnCrane = &Loader::Fix}},
                {"Map", {.OnScene = &LoaderManager::Map}}});

}  // namespace

void LoaderButton::Read(Engine::FieldReader& fields) {
    _operation = &Actions.Read(fields, Action);
    fields.Field("Value", Value);
    // An action needs only its own target: the crane's controls the crane, "Map" the scene.
    if (_operation->OnScene) {
        fields.Required("Manager", Manager);
        fields.Reference("Loader", Crane);
    } else {
        fields.Required("Loader", Crane);
        fields.Reference("Manager", Manager);
    }
}

bool LoaderButton::IsHold() const {
    return _operation && _operation->Hold;
}

void LoaderButton::Start() {
    if (!IsHold())
        CallOnClick(*this, &LoaderButton::Click);
}

void LoaderButton::Click() const {
    if (!_operation)
        return;
    if (_operation->OnCrane)
        (Crane.Get()->*_operation->OnCrane)();
    if (_operation->OnScene)
        (Manager.Get()->*_operation->OnScene)();
}

void LoaderButton::Hold(float InValue) {
    // Checked: the release on hiding comes at teardown too, when the crane may be gone.
    if (Loader* crane = Crane.Get(); crane && IsHold())
        (crane->*_operation->Hold)(InValue);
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
