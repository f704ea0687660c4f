#include "game/src/drive/DriveButton.h"

#include <array>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"
#include "game/src/drive/GearboxControl.h"
#include "game/src/drive/ITripSession.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/state/GameData.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

constexpr std::array<std::string_view, 8> Actions = {
    "Engine", "AllWheelDrive", "Refuel", "CloseRefuel", "Gear", "Help", "Pause", "Map"};

}  // namespace

void DriveButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    fields.Field("Value", Value);
    bool known = false;
    for (std::string_view action : Actions)
        known = known || action == Action;
    if (!known)
        fields.Fail("Action", "unknown drive operation \"" + Action + "\"");
}

void DriveButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) {
        Platform::Log::Error("[Drive] " + Object().Path() + " has no button");
        return;
    }
    button->OnClick().AddListener([self = Engine::Handle<DriveButton>(this)] {
        if (self)
            self->Run();
    });
}

void DriveButton::Run() const {
    if (TruckControl* cab = GameData::GetObject<TruckControl>()) {
        if (Action == "Engine")
            cab->Engine();
        else if (Action == "AllWheelDrive")
            cab->AllWheelDrive();
        else if (Action == "Refuel")
            cab->Refuel();
        else if (Action == "CloseRefuel")
            cab->RefuelStation(false);
        else if (Action == "Gear")
            if (auto* lever = FindFirstObjectByType<GearboxControl>())
                lever->MoveTo(Value);
    }
    if (ITripSession* trip = GameData::GetObject<ITripSession>()) {
        if (Action == "Help")
            trip->Help();
        else if (Action == "Pause")
            trip->Pause(Value != 0);
        else if (Action == "Map")
            trip->Map();
    }
}

void PedalButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    if (Action != "Drive" && Action != "Brake")
        fields.Fail("Action", "expected \"Drive\" or \"Brake\"");
}

void PedalButton::Hold(bool InValue) {
    if (_held == InValue)
        return;
    _held = InValue;
    ShowHeld();
    if (TruckControl* cab = GameData::GetObject<TruckControl>()) {
        if (Action == "Drive")
            cab->Drive(InValue);
        else
            cab->Brake(InValue);
    }
}

void PedalButton::OnPointerDown(const Engine::PointerEventData& /*event*/) {
    Hold(true);
}

void PedalButton::OnPointerUp(const Engine::PointerEventData& /*event*/) {
    Hold(false);
}

void PedalButton::OnDisable() {
    // The cab lets go of its pedals itself when the scene changes.
    _held = false;
    ShowHeld();
}

void PedalButton::ShowHeld() {
    // A held pedal looks pressed down, as a button does.
    if (auto* image = GetComponent<Engine::Image>())
        image->Tint = _held ? Engine::Color{0.78f, 0.78f, 0.78f, 1.0f} : Engine::Color{};
}

}  // namespace Gravlen
