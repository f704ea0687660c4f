/*
 * Sets up the shared game state, a truck and, on demand, a cab wired to plain UI objects, so that
 * cab logic can be tested without a drive scene. Construction fills GameData and registers the
 * truck; Cab() builds the controls on first use, and WithAds() puts a fake ads service behind the
 * global start-up object. Tests set a speed with Rolling() and read the results from the controls.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiComponents.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/startup/Bootstrap.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/Truck.h"
#include "game/src/truck/TruckData.h"
#include "tests/support/FakeRewardedAds.h"
#include "tests/support/TestWorld.h"

namespace Gravlen::Testing {

// A registered truck without wheels (its speed set by hand) and the cab with the controls
// its logic writes to, in a world of their own.
class CabFixture {
public:
    explicit CabFixture(TruckData data = Default(), std::vector<int> tracks = {0, 0, 0}) {
        GameData::TruckInfo = std::make_shared<const TruckData>(data);
        GameData::Tracks = tracks;
        GameData::Nodes.clear();
        // Gives each track a distinct node, so the lists stay equally long; three tracks get nodes
        // 10, 11 and 12.
        for (std::size_t i = 0; i < tracks.size(); ++i)
            GameData::Nodes.push_back(static_cast<int>(10 + i));
        Engine::GameObject& truckObject = W.World.CreateObject("Truck");
        TheTruck = &truckObject.AddComponent<Truck>();
        GameData::SetObject<Truck>(TheTruck);
    }
    // The instance may point at a component of this world. The body runs before the members are
    // destroyed, so the global is cleared while that component still exists.
    ~CabFixture() { Bootstrap::Instance = nullptr; }

    // The start-up object holding a context with the fake ads service (never started).
    void WithAds() {
        Engine::GameObject& holder = W.World.CreateObject("Bootstrap");
        holder.SetActive(false);
        auto& bootstrap = holder.AddComponent<Bootstrap>();
        // The fake is shared with the Ads member, so a test can steer and inspect the service that
        // the context hands out.
        bootstrap.OrvinaContext = std::make_shared<Orvina::Integrator::IntegrationContext>(
            nullptr, std::static_pointer_cast<Orvina::Integrator::IAdsService>(Ads), nullptr);
        Bootstrap::Instance = &bootstrap;
    }

    static TruckData Default() {
        // Fields not set here keep the defaults of TruckData.
        TruckData data;
        data.Gearbox = 4;
        data.GearRatio = 2.0f;
        data.Fuelbox = 100.0f;
        data.FuelRate = 1.0f;
        return data;
    }

    // Creates the cab (shown at once, as in the first drive scene).
    TruckControl& Cab() {
        // Later calls return the same cab, so a test may call this freely and keep references to
        // its controls.
        if (_cab)
            return *_cab;
        Engine::GameObject& panel = W.World.CreateObject("Panel");
        Engine::GameObject& refuel = W.World.CreateObject("Refuel", &panel);
        refuel.AddComponent<Engine::Image>();
        refuel.SetActive(false);
        Engine::GameObject& awd = W.World.CreateObject("Awd", &panel);
        awd.AddComponent<Engine::Image>();
        Engine::GameObject& cabObject = W.World.CreateObject("Cab");
        // Inactive while the references below are assigned, so the cab does not start with null
        // controls. The panel is a separate root and is not hidden with it.
        cabObject.SetActive(false);
        auto& cab = cabObject.AddComponent<TruckControl>();
        cab.RefuelPanel = &refuel;
        cab.AwdButton = &awd.AddComponent<Engine::Button>();
        cab.SpeedArrow = &W.World.CreateObject("Speed", &panel);
        cab.RpmArrow = &W.World.CreateObject("Rpm", &panel);
        cab.FuelLevel = &W.World.CreateObject("Fuel", &panel).AddComponent<Engine::Image>();
        cab.FuelIndicator = &W.World.CreateObject("Lamp", &panel).AddComponent<Engine::Image>();
        cab.LockIndicator = &W.World.CreateObject("Lock", &panel).AddComponent<Engine::Image>();
        cab.DistanceImage = &W.World.CreateObject("Bar", &panel).AddComponent<Engine::Image>();
        cab.GearboxText = &W.World.CreateObject("Gear", &panel).AddComponent<Engine::TextLabel>();
        cab.RefuelText = &W.World.CreateObject("Offer", &panel).AddComponent<Engine::TextLabel>();
        cab.EngineButton = &W.World.CreateObject("Engine", &panel).AddComponent<Engine::Image>();
        cab.ShortSource =
            &W.World.CreateObject("Short", &cabObject).AddComponent<Engine::AudioSource>();
        cab.ReverseSound =
            &W.World.CreateObject("Reverse", &cabObject).AddComponent<Engine::AudioSource>();
        cab.EngineSound = &cabObject.AddComponent<Engine::AudioSource>();
        // Two separate sprites, so a test can tell by pointer which one is shown.
        cab.RefuelPanelYellow = std::make_shared<Engine::Sprite>();
        cab.RefuelPanelPurple = std::make_shared<Engine::Sprite>();
        for (int i = 0; i < 8; ++i)
            cab.Labels.push_back(&W.World.CreateObject("Marker" + std::to_string(i), &panel));
        // Has to follow the assignments above, since activation lets the cab start using them.
        cabObject.SetActive(true);
        _cab = &cab;
        return cab;
    }

    void Rolling(float speed) {
        // Truck and cab are given the same speed, so the two agree before the next frame. Calling
        // this first also builds the cab.
        TheTruck->VehicleSpeed = speed;
        Cab().SpeedValue = speed;
    }

    TestWorld W;
    Truck* TheTruck = nullptr;
    std::shared_ptr<FakeRewardedAds> Ads = std::make_shared<FakeRewardedAds>();

private:
    // Null until Cab() is first called; the world owns the component.
    TruckControl* _cab = nullptr;
};

}  // namespace Gravlen::Testing
