/*
 * Turns drive, brake and loose orders into one command per wheel, and tracks speed and the
 * fuel-station state. The first enable runs Preset, which collects the wheels, finds the start
 * position, builds the drive train and hitches the trailer; later enables only go back to that
 * start. Drive, Brake and Loose share one path: the drive train computes the commands, Send hands
 * them out, and BrakeEvent tells listeners such as the trailer. Update averages the wheel speeds,
 * and that speed decides when the refuel offer opens.
 */
#include "game/src/truck/Truck.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/truck/IRefuelStation.h"
#include "game/src/truck/SelectedTruck.h"
#include "game/src/truck/StationState.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

// A vehicle shown again stands still, whatever speed it had when it was hidden.
void StopBodies(const Engine::GameObject& InObject) {
    std::vector<Engine::Rigidbody2D*> bodies;
    InObject.GetComponentsInChildren(bodies, true);
    for (Engine::Rigidbody2D* body : bodies) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

}  // namespace

void Truck::Read(Engine::FieldReader& fields) {
    fields.Required("TowHook", TowHook);
    fields.Required("Coupler", Coupler);
    // Left out, the truck drives without a puff (vehicle authoring takes its first emitter).
    fields.Reference("Smoke", Smoke);
}

void Truck::OnEnable() {
    if (!IsPreset) {
        Preset();
        IsPreset = true;
    } else {
        ShowAgain();
    }
}

void Truck::Preset() {
    std::vector<TruckWheel*> wheels;
    GetComponentsInChildren(wheels, true);
    WheelList.assign(wheels.begin(), wheels.end());
    // Filled in the same order as WheelList, because Send later matches commands to wheels by
    // index alone.
    std::vector<bool> isFront;
    for (TruckWheel* wheel : wheels) {
        isFront.push_back(wheel->IsFront);
    }

    // The lowest drawn point (or the origin, if lower) comes to rest at y = -1.
    std::vector<Engine::SpriteRenderer*> sprites;
    GetComponentsInChildren(sprites, true);
    const Engine::Vector3 position = Object().Position();
    float bottom = position.y;
    for (const Engine::SpriteRenderer* sprite : sprites) {
        Engine::Vector2 min;
        Engine::Vector2 max;
        if (sprite->Bounds(min, max)) {
            bottom = std::min(bottom, min.y);
        }
    }
    // With the origin at y = 2 and the lowest sprite edge at 0.5, the start is 2 - 0.5 - 1 = 0.5;
    // the edge, 1.5 below the origin, then sits at -1.
    StartPosition = {0.0f, position.y - bottom - 1.0f, 0.0f};
    Object().SetPosition(StartPosition);

    _data = SelectedTruck(GetWorld().Assets());
    // If the drive train rejects its input, _train stays empty: the truck still shows, and Drive,
    // Brake and Loose still raise their event but send no wheel commands.
    try {
        _train.emplace(std::move(isFront), _data->TruckMass, _data->WorkMass,
                       StoredStage(SaveKeys::EngineStage));
        DriveWheel = _train->DriveWheel();
        TotalPower = _train->TotalPower();
        PowerRatio = _train->PowerRatio();
        BrakeRatio = _train->BrakeRatio();
    } catch (const std::invalid_argument& error) {
        Platform::Log::Error("[Truck] " + Object().Name() + ": " + error.what());
    }

    // Comes after the truck has been moved, since the trailer is placed at the coupler's position,
    // and before the hinge is connected, so that the two bodies are joined where they meet.
    if (Engine::GameObject* trailer = TrailerCache.Get()) {
        if (auto* picture = Coupler->GetComponent<Engine::SpriteRenderer>()) {
            picture->SetEnabled(false);
        }
        trailer->SetPosition(Coupler->Position());
        auto* hitch = trailer->GetComponent<Engine::HingeJoint2D>();
        auto* chassis = GetComponent<Engine::Rigidbody2D>();
        if (hitch && chassis) {
            hitch->SetConnectedBody(chassis);
        }
    }
}

void Truck::ShowAgain() {
    // Reset directly rather than through Leave, so the cab is not told to close an offer.
    StationStatus = 0;
    Object().SetRotation(0.0f);
    Object().SetPosition(StartPosition);
    StopBodies(Object());
    Engine::GameObject* trailer = TrailerCache.Get();
    if (GameData::TrailerIndex > 0 && trailer) {
        trailer->SetPosition(Coupler->Position());
        trailer->SetRotation(Coupler->Rotation());
        StopBodies(*trailer);
    }
    // Comes last so that the vehicle waits with its brakes on; the raised event brakes a listening
    // trailer too.
    Brake();
}

void Truck::Send(const std::vector<WheelCommand>& InCommands) {
    // The shorter list sets the limit. A wheel that no longer exists is skipped without shifting
    // the commands of those after it.
    for (std::size_t i = 0; i < InCommands.size() && i < WheelList.size(); ++i) {
        TruckWheel* wheel = WheelList[i].Get();
        if (!wheel)
            continue;
        const WheelCommand& command = InCommands[i];
        switch (command.Command) {
            case WheelCommand::Kind::Motor:
                wheel->Motor(command.Value, command.GearboxValue);
                break;
            case WheelCommand::Kind::Brake:
                wheel->Brake(command.Value);
                break;
            case WheelCommand::Kind::Loose:
                wheel->Loose();
                break;
        }
    }
}

void Truck::Drive(float InIndex, int AwdStatus) {
    if (_train) {
        Send(_train->Drive(InIndex, AwdStatus, _data->GearRatio));
    }
    if (Smoke) {
        Smoke->Play();
    }
    BrakeEvent.Raise(false);
}

void Truck::Brake() {
    if (_train) {
        Send(_train->Brake());
    }
    if (Smoke) {
        Smoke->Stop();
    }
    BrakeEvent.Raise(true);
}

void Truck::Loose() {
    if (_train) {
        Send(_train->Loose());
    }
    if (Smoke) {
        Smoke->Stop();
    }
    // False, as in Drive: listeners only learn whether the brake is on, so a trailer rolls free in
    // both cases.
    BrakeEvent.Raise(false);
}

bool Truck::SLip() const {
    return std::any_of(WheelList.begin(), WheelList.end(),
                       [](const auto& InWheel) { return InWheel && InWheel->IsSlip; });
}

void Truck::Update() {
    if (!WheelList.empty() && _data) {
        float sum = 0.0f;
        for (const auto& wheel : WheelList) {
            if (wheel) {
                sum += wheel->WheelSpeed;
            }
        }
        // Four wheels at 10 with a gear ratio of 2 give 5. A wheel that has gone adds nothing but
        // still counts in the divisor. The catalogue admits only ratios above 0, which this
        // division relies on.
        VehicleSpeed = sum / static_cast<float>(WheelList.size()) / _data->GearRatio;
    }
    // Frame reports Open only on the step from 1 to 2, so the cab is told once per stop and not on
    // every frame.
    if (StationState::Frame(StationStatus, VehicleSpeed) == StationState::Offer::Open) {
        TellCab(true);
    }
}

void Truck::OnTriggerEnter(const Engine::ContactInfo& contact) {
    if (contact.OtherTag == StationTag) {
        StationState::Enter(StationStatus);
    }
}

void Truck::OnTriggerExit(const Engine::ContactInfo& contact) {
    // The tag is tested first, so leaving some other trigger does not reset the state. Close comes
    // back only if the offer was open; driving through without stopping tells the cab nothing.
    if (contact.OtherTag == StationTag &&
        StationState::Leave(StationStatus) == StationState::Offer::Close) {
        TellCab(false);
    }
}

void Truck::TellCab(bool IsStation) const {
    // The cab registers itself as the taker of refuel offers; without one the state changes
    // all the same.
    if (auto* cab = GameData::GetObject<IRefuelStation>())
        cab->RefuelStation(IsStation);
}

}  // namespace Gravlen
