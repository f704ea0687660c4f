/*
 * Turns a bound input action into pointer events and a click on its own object. OnClickPerformed
 * marks the press in _held, calls the pointer-down handlers and invokes the click. LetGo clears
 * the mark, calls the pointer-up handlers and raises _release, whether the key came up or the
 * component was disabled.
 */
#include "game/src/widgets/ButtonInKey.h"

#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"

namespace Gravlen {

void ButtonInKey::Read(Engine::FieldReader& fields) {
    fields.Field("ClickAction", ClickAction.Bindings);
}

void ButtonInKey::OnEnable() {
    if (ClickAction.Name.empty())
        ClickAction.Name = Object().Name();
    ClickAction.Owner = &Object();
    ClickAction.Enable(GetWorld());
    _performedId = ClickAction.AddPerformed(
        [this](const Engine::InputActionContext& context) { OnClickPerformed(context); });
    _releasedId = ClickAction.AddReleased(
        [this](const Engine::InputActionContext& context) { OnClickReleased(context); });
}

void ButtonInKey::OnDisable() {
    // With the callbacks gone the action can no longer report a release, so LetGo is called
    // directly at the end.
    ClickAction.RemovePerformed(_performedId);
    ClickAction.RemoveReleased(_releasedId);
    ClickAction.Disable();
    // Hidden with the key down: a held control must not stay held.
    LetGo();
}

bool ButtonInKey::IsUsable() const {
    const auto* button = GetComponent<Engine::Button>();
    // An object without a Button counts as usable, so a control with only pointer handlers can
    // still be driven by key.
    return !button || button->Interactable;
}

Engine::PointerEventData ButtonInKey::KeyPointer() const {
    Engine::PointerEventData event;
    event.PointerId = KeyPointerId;
    return event;
}

void ButtonInKey::OnClickPerformed(const Engine::InputActionContext& /*context*/) {
    // A second press while held is dropped, which keeps downs and ups paired.
    if (_held || !IsActiveAndEnabled() || !IsUsable())
        return;
    // Set before the handlers run: if one of them leads to OnDisable, LetGo must find the press to
    // release it.
    _held = true;
    const Engine::PointerEventData event = KeyPointer();
    std::vector<Engine::IPointerDownHandler*> downs;
    Object().GetComponents(downs);
    for (auto* handler : downs)
        handler->OnPointerDown(event);
    // The press may have hidden or destroyed the object's controls: look again.
    if (auto* button = GetComponent<Engine::Button>(); button && button->Interactable)
        button->OnClick().Invoke();
}

void ButtonInKey::OnClickReleased(const Engine::InputActionContext& /*context*/) {
    LetGo();
}

void ButtonInKey::LetGo() {
    if (!_held)
        return;
    // Cleared first, so a handler that leads back here does not send the release twice.
    _held = false;
    const Engine::PointerEventData event = KeyPointer();
    std::vector<Engine::IPointerUpHandler*> ups;
    Object().GetComponents(ups);
    for (auto* handler : ups)
        handler->OnPointerUp(event);
    _release.Invoke();
}

}  // namespace Gravlen
