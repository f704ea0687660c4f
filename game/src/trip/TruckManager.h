#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/UiComponents.h"
#include "game/src/drive/ITripSession.h"
#include "platform/EventList.h"

namespace Gravlen {

class Truck;

// The trip session, from leaving the garage until the garage is entered again. Made in the
// trip setup scene, it keeps itself and its two packs across scene loads:
// - VehiclePack holds the truck and its trailer (the truck is registered as `Truck` in
//   GameData's object registry from the start);
// - ControllerlPack holds the driver's cab and the drive camera.
// After each scene has unloaded it shows or hides the packs by GameData::SceneIndex: both in
// a drive scene, the vehicle alone in the loading scenes (3, 4), neither in the map, boat or
// setup scenes (1); entering the garage (0) destroys it all. A scene that needs the truck
// takes it with GameData::GetObject<Truck>() once it is shown (in its Start, or later): the
// truck then stands at its start pose and its trailer hangs on.
//
// It also offers the pause panel, abandoning a leg for the map, and the tow service: a tow
// truck that drives up, hooks the truck and pulls it, for a fee every 10 s of game time. The
// drive screen's buttons reach these as the registry's ITripSession.
class TruckManager : public Engine::Component, public ITripSession {
public:
    static constexpr float FeePeriod = 10.0f;
    static constexpr float EndReach = 30.0f;

    Engine::Handle<Engine::GameObject> VehiclePack;
    Engine::Handle<Engine::GameObject> ControllerlPack;
    Engine::Handle<Engine::GameObject> MapPanel;
    Engine::Handle<Engine::GameObject> PricePanel;
    Engine::Handle<Engine::Image> PriceImage;
    Engine::Handle<Engine::TextLabel> ButtonText;
    Engine::Handle<Engine::TextLabel> PriceText;
    Engine::TemplateRef HelperTemplate;
    std::vector<Engine::TemplateRef> VehicleList;
    std::vector<Engine::TemplateRef> TrailerList;
    Engine::Handle<Engine::GameObject> VehicleCache;
    int TowPrice = 0;
    float Countdown = 0.0f;
    bool IsTow = false;

    // 20 x 1.4^truck in single precision, cut toward zero.
    static int TowPriceFor(int InTruckIndex);

    void Help() override;
    void Pause(bool IsPause) override;
    void Map() override;
    bool IsFeeRunning() const { return _fee.IsRunning(); }

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Engine::TemplateRef> ReadTemplates(Engine::FieldReader& fields, const char* InKey);
    void Callback(Engine::Scene& scene);
    void StopTow();
    Engine::Routine SlowTick();
    Truck* TheTruck() const;

    Engine::RoutineHandle _fee;
    Platform::EventList<Engine::Scene&>::Key _unloadedKey = nullptr;
};

}  // namespace Gravlen
