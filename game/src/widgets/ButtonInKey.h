#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/InputAction.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// A key or gamepad shortcut for the control on its object. The bound key acts as a finger:
// pressing it raises the object's pointer-down handlers (so a press-and-hold control such as
// a pedal holds while the key is held) and the button's click; letting it go raises the
// pointer-up handlers. Only the button's own Interactable flag is tested: a group that
// blocks the pointer does not block the shortcut. While a modal layer is up, only shortcuts
// inside it work (the input system sees to that: the action's owner is this object).
//
// Scene file: {"type": "ButtonInKey", "fields": {"ClickAction": ["Keyboard/Return", "Gamepad/a"]}}
// Code may listen to the key's release through ReleaseEvent.
class ButtonInKey : public Engine::Component {
public:
    // The pointer id that forwarded pointer events carry.
    static constexpr int KeyPointerId = -100;

    Engine::InputAction ClickAction;

    Engine::ClickEvent& ReleaseEvent() { return _release; }
    bool IsHeld() const { return _held; }

    void OnClickPerformed(const Engine::InputActionContext& context);
    void OnClickReleased(const Engine::InputActionContext& context);

    void Read(Engine::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsUsable() const;
    Engine::PointerEventData KeyPointer() const;
    void LetGo();

    Engine::ClickEvent _release;
    int _performedId = 0;
    int _releasedId = 0;
    bool _held = false;
};

}  // namespace Gravlen
