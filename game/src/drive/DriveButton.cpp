/*
 * Connects the drive screen's buttons and pedals to the cab and the trip session. Reading the
 * fields binds an action name to an entry in one of two constant tables; a click or a pointer
 * event then runs that entry. The target is looked up in GameData at that moment, so a button may
 * exist before its cab does, and input without a target does nothing there.
 */
#include "game/src/drive/DriveButton.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"
#include "game/src/drive/GearboxControl.h"
#include "game/src/drive/ITripSession.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/state/GameData.h"
#include "game/src/widgets/ActionTable.h"
#include "platform/Log.h"

namespace Gravlen {

// An operation of the cab or of the trip session, run when that one is registered.
struct DriveButton::Operation {
    // Each row of the table fills one of these two; Run skips the one left null.
    void (*OnCab)(TruckControl& InCab, const DriveButton& InButton) = nullptr;
    void (*OnTrip)(ITripSession& InTrip, int InValue) = nullptr;
};

namespace {

constexpr auto Actions = MakeActionTable<DriveButton::Operation>(
    "drive",
    {{"Engine", {.OnCab = [](TruckControl& InCab, const DriveButton&) { InCab.Engine(); }}},
     {"AllWheelDrive",
      {.OnCab = [](TruckControl& InCab, const DriveButton&) { InCab.AllWheelDrive(); }}},
     {"Refuel", {.OnCab = [](TruckControl& InCab, const DriveButton&) { InCab.Refuel(); }}},
     {"CloseRefuel",
      {.OnCab = [](TruckControl& InCab, const DriveButton&) { InCab.RefuelStation(false); }}},
     {"Gear",
      {.OnCab =
           [](TruckControl&, const DriveButton& InButton) {
               // The lever sets the cab's selector itself, so the cab passed in is not used here,
               // though Run still needs one registered to get this far.
               if (auto* lever = InButton.FindFirstObjectByType<GearboxControl>())
                   lever->MoveTo(InButton.Value);
           }}},
     {"Help", {.OnTrip = [](ITripSession& InTrip, int) { InTrip.Help(); }}},
     {"Pause", {.OnTrip = [](ITripSession& InTrip, int InValue) { InTrip.Pause(InValue != 0); }}},
     {"Map", {.OnTrip = [](ITripSession& InTrip, int) { InTrip.Map(); }}}});

constexpr auto Pedals = MakeActionTable<void (TruckControl::*)(bool)>(
    "pedal", {{"Drive", &TruckControl::Drive}, {"Brake", &TruckControl::Brake}});

}  // namespace

void DriveButton::Read(Engine::FieldReader& fields) {
    _operation = &Actions.Read(fields, Action);
    fields.Field("Value", Value);
}

void DriveButton::Start() {
    if (!CallOnClick(*this, &DriveButton::Run))
        Platform::Log::Error("[Drive] " + Object().Path() + " has no button");
}

void DriveButton::Run() const {
    if (!_operation)
        return;
    if (_operation->OnCab)
        if (TruckControl* cab = GameData::GetObject<TruckControl>())
            _operation->OnCab(*cab, *this);
    if (_operation->OnTrip)
        if (ITripSession* trip = GameData::GetObject<ITripSession>())
            _operation->OnTrip(*trip, Value);
}

void PedalButton::Read(Engine::FieldReader& fields) {
    _pedal = Pedals.Read(fields, Action);
}

void PedalButton::Hold(bool InValue) {
    // Repeated events of the same state end here, so the cab hears of each change once.
    if (_held == InValue)
        return;
    _held = InValue;
    ShowHeld();
    // The tint has changed by now, so a pedal shows its state even with no cab to act on.
    if (TruckControl* cab = GameData::GetObject<TruckControl>(); cab && _pedal)
        (cab->*_pedal)(InValue);
}

void PedalButton::OnPointerDown(const Engine::PointerEventData& /*event*/) {
    Hold(true);
}

void PedalButton::OnPointerUp(const Engine::PointerEventData& /*event*/) {
    Hold(false);
}

// Clears the state without Hold, which would pass the release on to the cab and, for the brake,
// play its clip.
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
