#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace Gravlen {

class Loader;
class LoaderManager;

// Binds the control on its object to the crane or the scene: "Horizontal", "Vertical" and
// "Grip" are hold controls (Value while pressed, 0 when let go or hidden); "Fix" (grab) and
// "Map" are clicks of the Button on the object. Comes before the Button on its object, so
// that a finger's press and release reach it.
class LoaderButton : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler {
public:
    std::string Action;
    float Value = 1.0f;
    Engine::Handle<Loader> Crane;
    Engine::Handle<LoaderManager> Manager;

    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnPointerUp(const Engine::PointerEventData& event) override;
    bool IsHeld() const { return _held; }

    void Read(Engine::FieldReader& fields) override;

    // What an action runs; the action table defines them.
    struct Operation;

protected:
    void Start() override;
    void OnDisable() override;

private:
    bool IsHold() const;
    void Hold(float InValue);
    void Click() const;

    const Operation* _operation = nullptr;  // bound from Action when read
    bool _held = false;
};

}  // namespace Gravlen
