#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Gravlen {

class TruckControl;

// Binds the button on its object to an operation of the drive screen. Action names it:
// the cab's "Engine", "AllWheelDrive", "Refuel", "CloseRefuel", "Gear" (Value: the gate);
// the trip session's "Help", "Pause" (Value 1 on, 0 off) and "Map".
class DriveButton : public Engine::Component {
public:
    std::string Action;
    int Value = 0;

    void Run() const;
    void Read(Engine::FieldReader& fields) override;

    // What an action runs; the action table defines them.
    struct Operation;

protected:
    void Start() override;

private:
    const Operation* _operation = nullptr;  // bound from Action when read
};

// A pedal: held down, it holds the accelerator ("Drive") or the brake ("Brake").
class PedalButton : public Engine::Component,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler {
public:
    std::string Action;

    bool IsHeld() const { return _held; }
    void Hold(bool InValue);

    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnPointerUp(const Engine::PointerEventData& event) override;
    void Read(Engine::FieldReader& fields) override;

protected:
    void OnDisable() override;

private:
    void ShowHeld();

    void (TruckControl::*_pedal)(bool) = nullptr;  // bound from Action when read
    bool _held = false;
};

}  // namespace Gravlen
