#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"
#include "game/src/drive/Gearshift.h"
#include "game/src/startup/RewardedAds.h"
#include "game/src/state/GameState.h"
#include "game/src/truck/IRefuelStation.h"
#include "game/src/truck/TruckData.h"

namespace Gravlen {

class Truck;

// The driver's cab: engine, pedals, gear lever, all-wheel drive, gauges, route progress and
// the refuel offer, turned into the truck's drive operations. Lives in the trip session's
// controls pack: created in the first drive scene of a session, shown in every drive scene.
// On leaving a drive scene it accounts the leg: the map node reached and the distance driven.
// The rules are Gearshift, FuelRules, RefuelOffer, CabGauges and RouteProgress; the cab holds
// their state, applies them and shows the outcome.
class TruckControl : public Engine::Component, public IRefuelStation {
public:
    // Shifting and fuel use come in steps of this much game time.
    static constexpr float StepSeconds = 0.4f;

    // x covered by the earlier legs of the current route, and the route's length.
    inline static float& Distance = GameState::Current.Distance;
    inline static float& TotalDistance = GameState::Current.TotalDistance;

    Engine::Handle<Engine::GameObject> RefuelPanel;
    Engine::Handle<Engine::GameObject> SpeedArrow;
    Engine::Handle<Engine::GameObject> RpmArrow;
    std::vector<Engine::Handle<Engine::GameObject>> Labels;
    Engine::Handle<Engine::Image> FuelLevel;
    Engine::Handle<Engine::Image> FuelIndicator;
    Engine::Handle<Engine::Image> LockIndicator;
    Engine::Handle<Engine::Button> AwdButton;
    Engine::Handle<Engine::Image> EngineButton;
    Engine::Handle<Engine::Image> DistanceImage;
    std::shared_ptr<Engine::Sprite> AwdOn, AwdOff, EngineOn, EngineOff;
    std::shared_ptr<Engine::Sprite> RefuelPanelYellow, RefuelPanelPurple;
    Engine::Handle<Engine::TextLabel> GearboxText;
    Engine::Handle<Engine::TextLabel> RefuelText;
    Engine::Handle<Engine::AudioSource> ShortSource;
    Engine::Handle<Engine::AudioSource> ReverseSound;
    std::shared_ptr<Engine::AudioClip> BrakeClip, StartClip, StopClip, SelectorClip, AwdClip,
        ServiceClip;
    Engine::Handle<Truck> VehicleScript;
    Engine::Handle<Engine::GameObject> VehicleCache;
    Engine::Handle<Engine::AudioSource> EngineSound;
    int GearboxIndex = 1;
    int GearboxStage = 0;
    int GearboxRange = 0;
    int ChassisStage = 0;
    int StationStatus = 0;
    int RefuelCount = 0;
    int AwdStatus = 0;
    int SelectorIndex = 0;
    float Countdown = 0.0f;
    float SpeedValue = 0.0f;
    float RpmValue = 0.0f;
    float PitchValue = 0.0f;
    float Fuel = 0.0f;
    float Fuelbox = 0.0f;
    float FuelRate = 0.0f;
    bool IsCallback = false;
    bool IsEngine = false;
    bool IsDrive = false;
    bool IsBrake = false;
    // Where the free offer's ad comes from.
    RewardedAds Ads;

    // Controls.
    void Engine();
    void Drive(bool InValue);
    void Brake(bool InValue);
    void AllWheelDrive();
    void SetSelector(int InValue);
    void Refuel();
    void RefuelStation(bool IsStation) override;

    // The 0.4 s steps: automatic shifting (in D) and fuel use.
    void SetGearbox();
    void SetFuel();

    // What Gearbox tells the truck in the current state.
    DriveOrder Order() const;
    // The gear display: "D{0}", "M{0}" or "R".
    std::string GearText() const;
    // The refuel panel's offer text for the open offer.
    std::string OfferText() const;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Gearbox();
    void SetRefuel();
    void Callback();
    void ShowGear();
    void SetLamp(const Engine::Handle<Engine::Image>& InLamp, bool InOn);
    void PlayShort(const std::shared_ptr<Engine::AudioClip>& InClip);
    void SetEnginePitch(float InPitch);
    void ShowFuel();
    float TruckX() const;

    std::shared_ptr<const TruckData> _data;
};

}  // namespace Gravlen
