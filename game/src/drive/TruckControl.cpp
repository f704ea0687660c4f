/*
 * Runs the cab: it turns pedal, lever, engine and all-wheel-drive input into orders for the truck
 * and shows speed, revs, fuel and route progress. The input methods change the state fields and
 * then call Gearbox, which derives one order from all of them and sets the matching fuel rate.
 * Update moves the needles each frame and takes a gear and fuel step on a timer while the engine
 * runs. The scene event ends a leg through Callback, which resets the cab and saves the progress;
 * OnEnable subscribes again for the next leg.
 */
#include "game/src/drive/TruckControl.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/drive/CabGauges.h"
#include "game/src/drive/FuelRules.h"
#include "game/src/drive/RefuelOffer.h"
#include "game/src/drive/RouteProgress.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/state/GameData.h"
#include "game/src/state/IntMath.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/truck/SelectedTruck.h"
#include "game/src/truck/Truck.h"

namespace Gravlen {
namespace {

void SetAngle(const Engine::Handle<Engine::GameObject>& InNeedle, float InDegrees) {
    InNeedle->SetLocalRotation(InDegrees);
}

int RoundHalfEven(float InValue) {
    return RoundToInt(InValue);
}

}  // namespace

void TruckControl::Read(Engine::FieldReader& fields) {
    // The dash's parts are required; a sprite or clip left out only shows or plays nothing.
    fields.Required("RefuelPanel", RefuelPanel);
    fields.Required("SpeedArrow", SpeedArrow);
    fields.Required("RpmArrow", RpmArrow);
    fields.RequiredReferences("Labels", Labels);
    fields.Required("FuelLevel", FuelLevel);
    fields.Required("FuelIndicator", FuelIndicator);
    fields.Required("LockIndicator", LockIndicator);
    fields.Required("AwdButton", AwdButton);
    fields.Required("EngineButton", EngineButton);
    fields.Required("DistanceImage", DistanceImage);
    fields.Asset("AwdOn", AwdOn);
    fields.Asset("AwdOff", AwdOff);
    fields.Asset("EngineOn", EngineOn);
    fields.Asset("EngineOff", EngineOff);
    fields.Asset("RefuelPanelYellow", RefuelPanelYellow);
    fields.Asset("RefuelPanelPurple", RefuelPanelPurple);
    fields.Required("GearboxText", GearboxText);
    fields.Required("RefuelText", RefuelText);
    fields.Required("ShortSource", ShortSource);
    fields.Required("ReverseSound", ReverseSound);
    fields.Asset("BrakeClip", BrakeClip);
    fields.Asset("StartClip", StartClip);
    fields.Asset("StopClip", StopClip);
    fields.Asset("SelectorClip", SelectorClip);
    fields.Asset("AwdClip", AwdClip);
    fields.Asset("ServiceClip", ServiceClip);
    fields.Required("EngineSound", EngineSound);
}

void TruckControl::Awake() {
    // Registered under two types: the buttons look up TruckControl, other code can ask for
    // IRefuelStation. OnDestroy has to take back both.
    GameData::SetObject<TruckControl>(this);
    GameData::SetObjectAs<IRefuelStation>(this);
    VehicleScript = GameData::GetObject<Truck>();
    if (VehicleScript) {
        VehicleCache = &VehicleScript->Object();
        // A truck with an engine sound of its own uses it; else the cab's.
        if (auto* sound = VehicleScript->GetComponent<Engine::AudioSource>())
            EngineSound = sound;
    }
    _data = SelectedTruck(GetWorld().Assets());
    ChassisStage = StoredStage(SaveKeys::ChassisStage);
    // Without a chassis stage the button is dead, as switching on would set the status to 0, which
    // means off.
    AwdButton->Interactable = ChassisStage > 0;
    // GearboxStage keeps the full range, while GearboxRange may shrink under all-wheel drive and
    // is restored from it.
    GearboxStage = GearboxRange = _data->Gearbox + StoredStage(SaveKeys::GearboxStage);
    // A truck's tank of 100 at stage 2 holds 140, and the drive starts with it full.
    Fuelbox = Fuel = FuelRules::Capacity(_data->Fuelbox, StoredStage(SaveKeys::FuelboxStage));
    FuelLevel->SetFillAmount(1.0f);
    SetLamp(FuelIndicator, false);
    SetLamp(LockIndicator, false);
    SetEnginePitch(0.0f);
    ShowGear();
}

void TruckControl::OnEnable() {
    // The first track starts a new route; on later ones Distance keeps the sum of the legs before.
    if (GameData::TrackIndex == 0)
        Distance = 0.0f;
    const int nodes = static_cast<int>(GameData::Tracks.size());
    TotalDistance = RouteProgress::TotalDistance(nodes);
    for (int i = 0; i < static_cast<int>(Labels.size()); ++i) {
        Engine::GameObject& marker = *Labels[static_cast<std::size_t>(i)];
        float x = 0.0f;
        // Labels beyond the route's intermediate nodes are hidden, and x is valid only when this
        // is true.
        const bool shown = RouteProgress::MarkerX(i, nodes, x);
        marker.SetActive(shown);
        if (shown)
            marker.SetLocalPosition({x, 0.0f, 0.0f});
    }
    // The flag keeps a repeated enable from subscribing twice; Callback and OnDestroy clear it.
    if (!IsCallback) {
        GameData::SceneEvent.Add(this, [this] { Callback(); });
        IsCallback = true;
    }
}

void TruckControl::OnDestroy() {
    if (IsCallback) {
        GameData::SceneEvent.Remove(this);
        IsCallback = false;
    }
    // If another cab has registered in the meantime, its entries must stay.
    if (GameData::GetObject<TruckControl>() == this) {
        GameData::RemoveObject<TruckControl>(this);
        GameData::RemoveObject<IRefuelStation>(this);
    }
}

float TruckControl::TruckX() const {
    return VehicleCache ? VehicleCache->Position().x : 0.0f;
}

void TruckControl::Update() {
    const float vehicleSpeed = VehicleScript ? VehicleScript->VehicleSpeed : 0.0f;
    // Runs with the engine off too, so the needle sinks gradually while the truck rolls out.
    SpeedValue = CabGauges::FollowSpeed(SpeedValue, vehicleSpeed);
    SetAngle(SpeedArrow, CabGauges::SpeedAngle(SpeedValue, _data->GearRatio));
    DistanceImage->SetFillAmount(RouteProgress::Fill(Distance, TruckX(), TotalDistance));
    // With the engine off there is no automatic shifting and no fuel use, and Engine has already
    // put the revs to rest.
    if (!IsEngine)
        return;
    const EngineRevs revs = CabGauges::Revs(RpmValue, SpeedValue, GearboxIndex, IsDrive);
    RpmValue = revs.RpmValue;
    PitchValue = revs.PitchValue;
    SetAngle(RpmArrow, CabGauges::RpmAngle(RpmValue));
    SetEnginePitch(PitchValue);
    const double now = GetWorld().Time().Time();
    // Countdown is the time of the next step, not the time left. It is set from now, so a long
    // frame gives one step instead of several to catch up.
    if (now > Countdown) {
        Countdown = static_cast<float>(now) + StepSeconds;
        // Only D shifts by itself; in the other gates the gear stays what SetSelector chose.
        if (SelectorIndex == 0)
            SetGearbox();
        SetFuel();
    }
}

void TruckControl::SetGearbox() {
    const bool slip = VehicleScript && VehicleScript->SLip();
    const int gear = Gearshift::Shift(GearboxIndex, SpeedValue, GearboxRange, slip);
    if (gear == GearboxIndex)
        return;
    GearboxIndex = gear;
    ShowGear();
    // While braking or rolling the order does not depend on the gear, so the truck need not be
    // told; the next pedal change sends the new gear.
    if (IsDrive && !IsBrake)
        Gearbox();
}

void TruckControl::SetFuel() {
    const FuelStep step = FuelRules::Use(Fuel, Fuelbox, FuelRate);
    Fuel = step.Fuel;
    if (step.Empty) {
        SetLamp(FuelIndicator, true);
        // Engine is a toggle. Update gets here only with the engine running, so this call switches
        // it off, and its own empty-tank branch is not reached.
        Engine();
        RefuelStation(true);
    } else if (step.Low) {
        // Flipping the lamp once per step makes the blink; SetRefuel puts it out.
        SetLamp(FuelIndicator, !FuelIndicator->Enabled());
    }
    ShowFuel();
}

void TruckControl::ShowFuel() {
    FuelLevel->SetFillAmount(FuelRules::Gauge(Fuel, Fuelbox));
}

DriveOrder TruckControl::Order() const {
    return Gearshift::Order(IsBrake, IsDrive, IsEngine, SelectorIndex, GearboxIndex, AwdStatus);
}

void TruckControl::Gearbox() {
    const DriveOrder order = Order();
    // Set before the truck is looked up, so fuel use follows the pedals even without one.
    FuelRate = FuelRules::Rate(order.Command, _data->FuelRate);
    Truck* truck = VehicleScript.Get();
    if (!truck)
        return;
    switch (order.Command) {
        case DriveOrder::Kind::Brake:
            truck->Brake();
            break;
        case DriveOrder::Kind::Drive:
            truck->Drive(order.Gear, order.Awd);
            break;
        case DriveOrder::Kind::Loose:
            truck->Loose();
            break;
    }
}

void TruckControl::Engine() {
    if (!IsEngine) {
        // An empty tank opens the refuel offer and leaves the engine off.
        if (!(Fuel > 0.0f)) {
            RefuelStation(true);
            return;
        }
        IsEngine = true;
        FuelRate = _data->FuelRate;
        if (EngineOn)
            EngineButton->Picture = EngineOn;
        PlayShort(StartClip);
    } else {
        IsEngine = false;
        // Update leaves the revs alone once the engine is off, so value, pitch and needle must be
        // reset here.
        RpmValue = 0.0f;
        SetEnginePitch(0.0f);
        SetAngle(RpmArrow, CabGauges::NeedleRest);
        if (EngineOff)
            EngineButton->Picture = EngineOff;
        PlayShort(StopClip);
    }
    // The pedal state is kept across the switch: with the accelerator held, starting the engine
    // sets the truck driving at once.
    Gearbox();
}

void TruckControl::SetSelector(int InValue) {
    SelectorIndex = InValue;
    // In D this may jump several gears at once, to the one that fits the shown speed, unlike the
    // single steps of SetGearbox.
    GearboxIndex = Gearshift::Select(SelectorIndex, SpeedValue, GearboxRange);
    ShowGear();
    if (Gearshift::IsReverse(InValue))
        ReverseSound->Play();
    else
        ReverseSound->Stop();
    Gearbox();
    PlayShort(SelectorClip);
}

void TruckControl::Drive(bool InValue) {
    IsDrive = InValue;
    Gearbox();
}

void TruckControl::Brake(bool InValue) {
    IsBrake = InValue;
    Gearbox();
    if (!InValue)
        PlayShort(BrakeClip);
}

void TruckControl::AllWheelDrive() {
    // Taken before AwdStatus is overwritten, as the picture below depends on the old state.
    const bool wasOn = AwdStatus != 0;
    // At chassis stage 1, in D and gear 5, the first press gives range 3 and gear 3. The next
    // press restores the range and leaves gear 3, from which SetGearbox climbs step by step.
    const Gearshift::Awd next = Gearshift::SwitchAwd({AwdStatus, GearboxRange, GearboxIndex},
                                                     ChassisStage, GearboxStage, SelectorIndex);
    AwdStatus = next.AwdStatus;
    GearboxRange = next.GearboxRange;
    if (next.GearboxIndex != GearboxIndex) {
        GearboxIndex = next.GearboxIndex;
        ShowGear();
    }
    SetLamp(LockIndicator, Gearshift::LocksGears(AwdStatus));
    const std::shared_ptr<Engine::Sprite>& picture = wasOn ? AwdOff : AwdOn;
    if (picture)
        if (auto* image = AwdButton->GetComponent<Engine::Image>())
            image->Picture = picture;
    Gearbox();
    PlayShort(AwdClip);
}

void TruckControl::RefuelStation(bool IsStation) {
    RefuelPanel->SetActive(IsStation);
    // Closing the panel leaves the stored offer as it was.
    if (!IsStation)
        return;
    // The truck's StationStatus has its own numbering: 2 there means at a station, while the cab's
    // field of the same name holds the offer's kind.
    const bool atStation = VehicleScript && VehicleScript->StationStatus == 2;
    const RefuelOffer offer =
        atStation ? RefuelOffer::AtStation(Fuelbox, Fuel) : RefuelOffer::Away(Ads.IsReady());
    // The offer is kept in the two fields until the player accepts; OfferText and Refuel rebuild
    // it from them, so they must be set before the text is made.
    StationStatus = offer.StationStatus;
    RefuelCount = offer.RefuelCount;
    const std::shared_ptr<Engine::Sprite>& background =
        offer.IsFree() ? RefuelPanelPurple : RefuelPanelYellow;
    RefuelText->SetText(OfferText());
    if (background)
        if (auto* image = RefuelPanel->GetComponent<Engine::Image>())
            image->Picture = background;
}

std::string TruckControl::OfferText() const {
    const RefuelOffer offer{StationStatus, RefuelCount};
    if (offer.IsFree())
        return GameData::GetContent(TextKeys::FreeRefuel);
    // A roadside offer of 50 units at 4 each ends in "200$".
    return GameData::GetContent(TextKeys::RefuelBefore) + " " + std::to_string(RefuelCount) + " " +
           GameData::GetContent(TextKeys::RefuelAfter) + " " + std::to_string(offer.Price()) + "$";
}

void TruckControl::Refuel() {
    RefuelPanel->SetActive(false);
    const RefuelOffer offer{StationStatus, RefuelCount};
    if (offer.IsFree()) {
        PlayUiSound(UiSound::Click);
        // The callback may come after the cab is gone, so it holds a handle and tests it before
        // refuelling.
        Ads.Show(GetWorld().Dispatcher(), "refuel", [self = Engine::Handle<TruckControl>(this)] {
            if (self)
                self->SetRefuel();
        });
        return;
    }
    GameData::AddCash(-offer.Price());
    SetRefuel();
}

void TruckControl::SetRefuel() {
    // Not limited to the tank: 120 of 140 plus 50 roadside units gives 170. The engine stays off
    // after running dry until Engine is called again.
    Fuel += static_cast<float>(RefuelCount);
    SetLamp(FuelIndicator, false);
    ShowFuel();
    PlayShort(ServiceClip);
}

void TruckControl::Callback() {
    // The fields are cleared directly, without Gearbox, so the truck gets no order here. The pedal
    // buttons rely on this when they are disabled.
    IsDrive = IsBrake = IsEngine = false;
    SpeedValue = RpmValue = FuelRate = 0.0f;
    SetEnginePitch(0.0f);
    if (EngineOff)
        EngineButton->Picture = EngineOff;
    // The manual gates and reverse keep their gear, since the lever is not moved.
    if (SelectorIndex == 0) {
        GearboxIndex = 1;
        ShowGear();
    }
    RefuelPanel->SetActive(false);
    SetAngle(SpeedArrow, CabGauges::NeedleRest);
    SetAngle(RpmArrow, CabGauges::NeedleRest);

    const float x = TruckX();
    // Needs Distance as it was before this leg is added below. With 200 from earlier legs and the
    // truck at x 180, the sum with the reach of 30 is 410, which gives node 2.
    const int reached =
        RouteProgress::NodeReached(Distance, x, static_cast<int>(GameData::Tracks.size()));
    // The index was limited by the number of tracks, so it is checked against Nodes before use.
    if (reached < static_cast<int>(GameData::Nodes.size())) {
        GameData::NodeIndex = GameData::Nodes[static_cast<std::size_t>(reached)];
        GameData::SetValue(SaveKeys::Node, GameData::NodeIndex);
    }
    // Mileage grows by the truck's x, the part really driven, whereas Distance grows by the whole
    // track.
    GameData::SetValue(SaveKeys::Mileage,
                       SaturatingAdd(GameData::GetValue(SaveKeys::Mileage), RoundHalfEven(x)));
    Distance += GameData::TrackLength;
    // Zeroed once added, so the same length cannot count twice.
    GameData::TrackLength = 0.0f;

    // Each subscription serves one leg; with the flag cleared, the next OnEnable makes a new one.
    GameData::SceneEvent.Remove(this);
    IsCallback = false;
}

void TruckControl::ShowGear() {
    GearboxText->SetText(GearText());
}

std::string TruckControl::GearText() const {
    return Gearshift::Text(SelectorIndex, GearboxIndex);
}

void TruckControl::SetLamp(const Engine::Handle<Engine::Image>& InLamp, bool InOn) {
    InLamp->SetEnabled(InOn);
}

void TruckControl::PlayShort(const std::shared_ptr<Engine::AudioClip>& InClip) {
    if (InClip)
        ShortSource->PlayOneShot(InClip);
}

void TruckControl::SetEnginePitch(float InPitch) {
    EngineSound->SetPitch(InPitch);
}

}  // namespace Gravlen
