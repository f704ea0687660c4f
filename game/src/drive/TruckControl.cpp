#include "game/src/drive/TruckControl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/startup/RewardedAds.h"
#include "game/src/state/GameData.h"
#include "game/src/state/IntMath.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/truck/SelectedTruck.h"
#include "game/src/truck/Truck.h"

namespace Gravlen {
namespace {

constexpr float MarkerSpan = 372.0f;  // the progress bar runs from -186 to 186

void SetAngle(const Engine::Handle<Engine::GameObject>& needle, float degrees) {
    if (needle)
        needle->SetLocalRotation(degrees);
}

int RoundHalfEven(float value) {
    return RoundToInt(value);
}

}  // namespace

void TruckControl::Read(Engine::FieldReader& fields) {
    fields.Reference("RefuelPanel", RefuelPanel);
    fields.Reference("SpeedArrow", SpeedArrow);
    fields.Reference("RpmArrow", RpmArrow);
    fields.References("Labels", Labels);
    fields.Reference("FuelLevel", FuelLevel);
    fields.Reference("FuelIndicator", FuelIndicator);
    fields.Reference("LockIndicator", LockIndicator);
    fields.Reference("AwdButton", AwdButton);
    fields.Reference("EngineButton", EngineButton);
    fields.Reference("DistanceImage", DistanceImage);
    fields.Asset("AwdOn", AwdOn);
    fields.Asset("AwdOff", AwdOff);
    fields.Asset("EngineOn", EngineOn);
    fields.Asset("EngineOff", EngineOff);
    fields.Asset("RefuelPanelYellow", RefuelPanelYellow);
    fields.Asset("RefuelPanelPurple", RefuelPanelPurple);
    fields.Reference("GearboxText", GearboxText);
    fields.Reference("RefuelText", RefuelText);
    fields.Reference("ShortSource", ShortSource);
    fields.Reference("ReverseSound", ReverseSound);
    fields.Asset("BrakeClip", BrakeClip);
    fields.Asset("StartClip", StartClip);
    fields.Asset("StopClip", StopClip);
    fields.Asset("SelectorClip", SelectorClip);
    fields.Asset("AwdClip", AwdClip);
    fields.Asset("ServiceClip", ServiceClip);
    fields.Reference("EngineSound", EngineSound);
}

void TruckControl::Awake() {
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
    if (AwdButton)
        AwdButton->Interactable = ChassisStage > 0;
    GearboxStage = GearboxRange = _data->Gearbox + StoredStage(SaveKeys::GearboxStage);
    Fuelbox = Fuel =
        (1.0f + 0.2f * static_cast<float>(StoredStage(SaveKeys::FuelboxStage))) * _data->Fuelbox;
    if (FuelLevel)
        FuelLevel->SetFillAmount(1.0f);
    SetLamp(FuelIndicator, false);
    SetLamp(LockIndicator, false);
    SetEnginePitch(0.0f);
    ShowGear();
}

void TruckControl::OnEnable() {
    if (GameData::TrackIndex == 0)
        Distance = 0.0f;
    const int nodes = static_cast<int>(GameData::Tracks.size());
    TotalDistance = static_cast<float>(std::max(nodes - 1, 0)) * RouteStep;
    for (int i = 0; i < static_cast<int>(Labels.size()); ++i) {
        Engine::GameObject* marker = Labels[static_cast<std::size_t>(i)].Get();
        if (!marker)
            continue;
        float x = 0.0f;
        const bool shown = MarkerX(i, nodes, x);
        marker->SetActive(shown);
        if (shown)
            marker->SetLocalPosition({x, 0.0f, 0.0f});
    }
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
    if (GameData::GetObject<TruckControl>() == this) {
        GameData::RemoveObject<TruckControl>(this);
        GameData::RemoveObject<IRefuelStation>(this);
    }
}

bool TruckControl::MarkerX(int i, int nodeCount, float& x) {
    if (i >= nodeCount - 2)
        return false;
    x = MarkerSpan / static_cast<float>(nodeCount - 1) * static_cast<float>(i + 1) -
        MarkerSpan / 2.0f;
    return true;
}

float TruckControl::Progress(float truckX) {
    // A one-node route has no length: its bar is full.
    if (!(TotalDistance > 0.0f))
        return 1.0f;
    return (Distance + truckX) / TotalDistance;
}

float TruckControl::TruckX() const {
    return VehicleCache ? VehicleCache->Position().x : 0.0f;
}

void TruckControl::Update() {
    const float vehicleSpeed = VehicleScript ? VehicleScript->VehicleSpeed : 0.0f;
    SpeedValue += (vehicleSpeed - SpeedValue) * 0.02f;
    SetAngle(SpeedArrow, SpeedValue * _data->GearRatio * -20.0f + NeedleRest);
    if (DistanceImage)
        DistanceImage->SetFillAmount(Progress(TruckX()));
    if (!IsEngine)
        return;
    if (IsDrive) {
        RpmValue += (SpeedValue + 1.0f - static_cast<float>(GearboxIndex) - RpmValue) * 0.04f;
        RpmValue = std::clamp(RpmValue, 0.0f, 0.8f);
        PitchValue = RpmValue + 0.8f;
    } else {
        RpmValue += (0.0f - RpmValue) * 0.04f;
        PitchValue = RpmValue + 0.6f;
    }
    SetAngle(RpmArrow, RpmValue * -225.0f + 120.0f);
    SetEnginePitch(PitchValue);
    const double now = GetWorld().Time().Time();
    if (now > Countdown) {
        Countdown = static_cast<float>(now) + StepSeconds;
        if (SelectorIndex == 0)
            SetGearbox();
        SetFuel();
    }
}

void TruckControl::SetGearbox() {
    const bool slip = VehicleScript && VehicleScript->SLip();
    if (static_cast<float>(GearboxIndex) < std::ceil(SpeedValue) && GearboxIndex < GearboxRange &&
        !slip) {
        ++GearboxIndex;
    } else if (std::ceil(SpeedValue + 0.2f) < static_cast<float>(GearboxIndex) &&
               GearboxIndex >= 2) {
        --GearboxIndex;
    } else {
        return;
    }
    ShowGear();
    if (IsDrive && !IsBrake)
        Gearbox();
}

void TruckControl::SetFuel() {
    Fuel -= FuelRate;
    if (Fuel < 0.0f) {
        Fuel = 0.0f;
        SetLamp(FuelIndicator, true);
        Engine();
        RefuelStation(true);
    } else if (Fuel / Fuelbox < 0.2f && FuelIndicator) {
        SetLamp(FuelIndicator, !FuelIndicator->Enabled());
    }
    if (FuelLevel)
        FuelLevel->SetFillAmount(Fuel / Fuelbox);
}

DriveOrder TruckControl::Order() const {
    if (IsBrake)
        return {DriveOrder::Kind::Brake};
    if (IsDrive && IsEngine) {
        const bool reverse = SelectorIndex >= 3;
        const float gear = reverse ? -2.0f : static_cast<float>(GearboxIndex);
        // At chassis stage 2 the gears above third drive the rear wheels only.
        const int awd = AwdStatus == 2 && !reverse && GearboxIndex > 3 ? 0 : AwdStatus;
        return {DriveOrder::Kind::Drive, gear, awd};
    }
    return {DriveOrder::Kind::Loose};
}

void TruckControl::Gearbox() {
    const DriveOrder order = Order();
    FuelRate = order.Command == DriveOrder::Kind::Drive ? _data->FuelRate : 0.5f * _data->FuelRate;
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
        if (!(Fuel > 0.0f)) {
            RefuelStation(true);
            return;
        }
        IsEngine = true;
        FuelRate = _data->FuelRate;
        if (EngineButton && EngineOn)
            EngineButton->Picture = EngineOn;
        PlayShort(StartClip);
    } else {
        IsEngine = false;
        RpmValue = 0.0f;
        SetEnginePitch(0.0f);
        SetAngle(RpmArrow, NeedleRest);
        if (EngineButton && EngineOff)
            EngineButton->Picture = EngineOff;
        PlayShort(StopClip);
    }
    Gearbox();
}

void TruckControl::SetSelector(int InValue) {
    SelectorIndex = InValue;
    if (InValue <= 0) {
        GearboxIndex = std::max(static_cast<int>(std::ceil(SpeedValue)), 1);
        GearboxIndex = std::min(GearboxIndex, GearboxRange);
    } else if (InValue <= 2) {
        GearboxIndex = InValue;
    } else {
        GearboxIndex = 1;
    }
    ShowGear();
    if (ReverseSound) {
        if (InValue >= 3)
            ReverseSound->Play();
        else
            ReverseSound->Stop();
    }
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
    if (AwdStatus != 0) {
        AwdStatus = 0;
        if (AwdButton && AwdOff)
            if (auto* image = AwdButton->GetComponent<Engine::Image>())
                image->Picture = AwdOff;
        SetLamp(LockIndicator, false);
        GearboxRange = GearboxStage;
    } else {
        AwdStatus = ChassisStage;
        if (ChassisStage == 1) {
            SetLamp(LockIndicator, true);
            if (SelectorIndex == 0) {
                GearboxRange = 3;
                if (GearboxIndex > 3) {
                    GearboxIndex = 3;
                    ShowGear();
                }
            }
        }
        if (AwdButton && AwdOn)
            if (auto* image = AwdButton->GetComponent<Engine::Image>())
                image->Picture = AwdOn;
    }
    Gearbox();
    PlayShort(AwdClip);
}

void TruckControl::RefuelStation(bool IsStation) {
    if (RefuelPanel)
        RefuelPanel->SetActive(IsStation);
    if (!IsStation)
        return;
    std::shared_ptr<Engine::Sprite> background = RefuelPanelYellow;
    if (VehicleScript && VehicleScript->StationStatus == 2) {
        StationStatus = 1;
        // An overfilled tank (a roadside refuel adds past the capacity) takes nothing.
        RefuelCount = std::max(RoundHalfEven(Fuelbox - Fuel), 0);
    } else if (RewardedAds::IsReady()) {
        StationStatus = 3;
        RefuelCount = RoadsideCount;
        background = RefuelPanelPurple;
    } else {
        StationStatus = 4;
        RefuelCount = RoadsideCount;
    }
    if (RefuelText)
        RefuelText->SetText(OfferText());
    if (RefuelPanel && background)
        if (auto* image = RefuelPanel->GetComponent<Engine::Image>())
            image->Picture = background;
}

std::string TruckControl::OfferText() const {
    if (StationStatus == 3)
        return GameData::GetContent(TextKeys::FreeRefuel);
    return GameData::GetContent(TextKeys::RefuelBefore) + " " + std::to_string(RefuelCount) + " " +
           GameData::GetContent(TextKeys::RefuelAfter) + " " +
           std::to_string(StationStatus * RefuelCount) + "$";
}

void TruckControl::Refuel() {
    if (RefuelPanel)
        RefuelPanel->SetActive(false);
    if (StationStatus == 3) {
        PlayUiSound(UiSound::Click);
        // One reward, one refuel, however often the service reports it.
        auto pending = std::make_shared<bool>(true);
        RewardedAds::Show("refuel", [self = Engine::Handle<TruckControl>(this),
                                     pending](const Orvina::Integrator::NullableString&) {
            if (self && std::exchange(*pending, false))
                self->SetRefuel();
        });
        return;
    }
    GameData::AddCash(-(StationStatus * RefuelCount));
    SetRefuel();
}

void TruckControl::SetRefuel() {
    Fuel += static_cast<float>(RefuelCount);
    SetLamp(FuelIndicator, false);
    if (FuelLevel)
        FuelLevel->SetFillAmount(Fuel / Fuelbox);
    PlayShort(ServiceClip);
}

void TruckControl::Callback() {
    IsDrive = IsBrake = IsEngine = false;
    SpeedValue = RpmValue = FuelRate = 0.0f;
    SetEnginePitch(0.0f);
    if (EngineButton && EngineOff)
        EngineButton->Picture = EngineOff;
    if (SelectorIndex == 0) {
        GearboxIndex = 1;
        ShowGear();
    }
    if (RefuelPanel)
        RefuelPanel->SetActive(false);
    SetAngle(SpeedArrow, NeedleRest);
    SetAngle(RpmArrow, NeedleRest);

    const float x = TruckX();
    const int last = static_cast<int>(GameData::Tracks.size()) - 1;
    const int reached = std::clamp(
        static_cast<int>(std::floor((Distance + x + NodeReach) / RouteStep)), 0, std::max(last, 0));
    if (reached < static_cast<int>(GameData::Nodes.size())) {
        GameData::NodeIndex = GameData::Nodes[static_cast<std::size_t>(reached)];
        GameData::SetValue(SaveKeys::Node, GameData::NodeIndex);
    }
    GameData::SetValue(SaveKeys::Mileage,
                       SaturatingAdd(GameData::GetValue(SaveKeys::Mileage), RoundHalfEven(x)));
    Distance += GameData::TrackLength;
    GameData::TrackLength = 0.0f;

    GameData::SceneEvent.Remove(this);
    IsCallback = false;
}

void TruckControl::ShowGear() {
    if (GearboxText)
        GearboxText->SetText(GearText());
}

std::string TruckControl::GearText() const {
    if (SelectorIndex >= 3)
        return "R";
    return (SelectorIndex == 0 ? "D" : "M") + std::to_string(GearboxIndex);
}

void TruckControl::SetLamp(const Engine::Handle<Engine::Image>& lamp, bool on) {
    if (lamp)
        lamp->SetEnabled(on);
}

void TruckControl::PlayShort(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (ShortSource && clip)
        ShortSource->PlayOneShot(clip);
}

void TruckControl::SetEnginePitch(float pitch) {
    if (EngineSound)
        EngineSound->SetPitch(pitch);
}

}  // namespace Gravlen
