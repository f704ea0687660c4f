/*
 * Turns control values into motor speeds, body constraints and sounds, and joins cargo to the grip
 * with fixed joints. Horizontal, Vertical and Grip share one pattern: a nonzero value loosens the
 * body and runs the motor, zero pins it and stops both motor and sound. Fix toggles on IsFixed; a
 * grab refills ColliderList through CheckArea, and the later release walks that same list, so it
 * must survive in between. AutoLoad is a coroutine that calls these same methods and waits for the
 * positions the motors reach.
 */
#include "game/src/cargo/Loader.h"

#include <cmath>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/src/cargo/Cargo.h"
#include "game/src/cargo/CargoPlatform.h"
#include "game/src/state/GameData.h"

namespace Gravlen {
namespace {

using Engine::RigidbodyConstraints2D;

void SetConstraints(const Engine::Handle<Engine::Rigidbody2D>& InBody,
                    RigidbodyConstraints2D InConstraints) {
    InBody->SetConstraints(InConstraints);
}

void Sound(const Engine::Handle<Engine::AudioSource>& InSource, bool InPlay) {
    if (InPlay)
        InSource->Play();
    else
        InSource->Stop();
}

template <class Joint>
void SetSpeed(const Engine::Handle<Joint>& InJoint, float InSpeed) {
    // A copy: the new speed counts once SetMotor writes it back, and the motor's other settings
    // are kept.
    auto motor = InJoint->GetMotor();
    motor.MotorSpeed = InSpeed;
    InJoint->SetMotor(motor);
}

// The fixed joint of a grabbed piece to the grip, if it has one.
Engine::FixedJoint2D* GripJoint(Engine::GameObject& InPiece, const Engine::Rigidbody2D* InGrip) {
    std::vector<Engine::FixedJoint2D*> joints;
    InPiece.GetComponents(joints);
    for (Engine::FixedJoint2D* joint : joints) {
        // A joint that Fix has released may still be listed until it is destroyed; skipping it
        // lets a new grab add a fresh one.
        if (!joint->IsDestroyRequested() && joint->Enabled() && joint->ConnectedBody() == InGrip)
            return joint;
    }
    return nullptr;
}

}  // namespace

void Loader::Read(Engine::FieldReader& fields) {
    fields.Required("HorizontalSlider", HorizontalSlider);
    fields.Required("VerticalSlider", VerticalSlider);
    fields.Required("GripHinge", GripHinge);
    fields.Required("HorizontalRigidbody", HorizontalRigidbody);
    fields.Required("VerticalRigidbody", VerticalRigidbody);
    fields.Required("GripRigidbody", GripRigidbody);
    fields.Required("HorizontalSound", HorizontalSound);
    fields.Required("VerticalSound", VerticalSound);
    fields.Required("GripSound", GripSound);
    fields.Required("FixSound", FixSound);
    fields.Required("GripRenderer", GripRenderer);
    fields.Required("ButtonRenderer", ButtonRenderer);
    fields.Asset("GripOn", GripOn);
    fields.Asset("GripOff", GripOff);
    fields.Asset("FixOn", FixOn);
    fields.Asset("FixOff", FixOff);
    fields.Required("CheckCollider", CheckCollider);
    fields.Field("CheckFilter", CheckFilter);
}

void Loader::Start() {
    // At rest every body holds its place until a control moves it.
    Horizontal(0.0f);
    Vertical(0.0f);
    Grip(0.0f);
}

void Loader::Horizontal(float InValue) {
    const bool moving = InValue != 0.0f;
    // The position freeze has to go before the motor can move the carriage; rotation stays frozen
    // either way. An InValue of -1 then gives a motor speed of -1.6.
    SetConstraints(HorizontalRigidbody, moving ? RigidbodyConstraints2D::FreezeRotation
                                               : RigidbodyConstraints2D::FreezePositionX |
                                                     RigidbodyConstraints2D::FreezeRotation);
    Sound(HorizontalSound, moving);
    SetSpeed(HorizontalSlider, InValue * HorizontalSpeed);
}

void Loader::Vertical(float InValue) {
    const bool moving = InValue != 0.0f;
    SetConstraints(VerticalRigidbody, moving ? RigidbodyConstraints2D::FreezeRotation
                                             : RigidbodyConstraints2D::FreezePositionY |
                                                   RigidbodyConstraints2D::FreezeRotation);
    Sound(VerticalSound, moving);
    SetSpeed(VerticalSlider, InValue * VerticalSpeed);
}

void Loader::Grip(float InValue) {
    const bool moving = InValue != 0.0f;
    // The grip turns instead of sliding, so rotation is what rest freezes; its position is left to
    // the hinge.
    SetConstraints(GripRigidbody,
                   moving ? RigidbodyConstraints2D::None : RigidbodyConstraints2D::FreezeRotation);
    Sound(GripSound, moving);
    SetSpeed(GripHinge, InValue * GripSpeed);
}

std::size_t Loader::CheckArea() {
    // Cleared first, so without a physics system the result is an empty list and 0. The count is
    // of colliders: one piece with three of them counts as 3.
    ColliderList.clear();
    Engine::Physics2D* physics = GetWorld().GetSystem<Engine::Physics2D>();
    if (!physics)
        return 0;
    for (Engine::Collider2D* collider : physics->Overlap(*CheckCollider, CheckFilter))
        ColliderList.emplace_back(collider);
    return ColliderList.size();
}

void Loader::Fix() {
    Engine::Rigidbody2D* grip = GripRigidbody.Get();
    if (IsFixed) {
        for (const auto& handle : ColliderList) {
            Engine::Collider2D* collider = handle.Get();
            Cargo* piece = collider ? collider->Object().GetComponentInParent<Cargo>() : nullptr;
            if (!piece)
                continue;  // gone meanwhile
            piece->CargoStatus = Cargo::FreeStatus;
            // With several colliders on one piece, the first pass disables the joint and later
            // passes find none, so it is destroyed once.
            if (Engine::FixedJoint2D* joint = GripJoint(piece->Object(), grip)) {
                joint->SetEnabled(false);  // lets go now, not at the end of the frame
                Destroy(*joint);
            }
        }
        Sound(FixSound, true);
        GripRenderer->Picture = GripOff;
        ButtonRenderer->Picture = FixOff;
        IsFixed = false;
        return;
    }
    CheckArea();
    for (const auto& handle : ColliderList) {
        Engine::Collider2D* collider = handle.Get();
        Cargo* piece = collider ? collider->Object().GetComponentInParent<Cargo>() : nullptr;
        if (!piece)
            continue;
        piece->CargoStatus = Cargo::HeldStatus;
        // Set when a collider belongs to a Cargo; otherwise the crane stays open and the next
        // press tries to grab again.
        IsFixed = true;
        // A piece of several colliders is fixed once.
        if (!GripJoint(piece->Object(), grip))
            piece->Object().AddComponent<Engine::FixedJoint2D>().SetConnectedBody(grip);
    }
    if (!IsFixed)
        return;
    Sound(FixSound, true);
    GripRenderer->Picture = GripOn;
    ButtonRenderer->Picture = FixOn;
}

void Loader::AutoLoader() {
    StartRoutine(AutoLoad());
}

namespace {

// The active bed with the largest x not beyond x: the nearest one the carriage has passed.
const CargoPlatform* BedBehind(const Engine::World& InWorld, float x) {
    std::vector<CargoPlatform*> beds;
    for (const Engine::Scene* scene :
         {&InWorld.Scenes().PersistentScene(), &InWorld.Scenes().ActiveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            scene->Root(i).GetComponentsInChildren(beds);
    }
    const CargoPlatform* nearest = nullptr;
    for (const CargoPlatform* bed : beds) {
        const float bedX = bed->Object().Position().x;
        // With beds at 2 and 5 and x at 4 the bed at 2 wins; a bed exactly at x counts, and with
        // none passed the result is null.
        if (bedX <= x && (!nearest || bedX > nearest->Object().Position().x))
            nearest = bed;
    }
    return nearest;
}

}  // namespace

Engine::Routine Loader::AutoLoad() {
    // These references are held across the waits below, so both objects must outlive the routine.
    Engine::GameObject& carriage = HorizontalRigidbody->Object();
    Engine::GameObject& arm = VerticalRigidbody->Object();

    Horizontal(1.0f);
    // The comparison must follow the motor's direction: +1 drives x down, so the wait ends at or
    // below the target.
    co_await Engine::WaitUntil{[&] { return carriage.Position().x <= DemoSpawnX; }};
    Horizontal(0.0f);
    Vertical(1.0f);
    co_await Engine::WaitUntil{[&] { return arm.LocalPosition().y <= DemoLowY; }};
    Vertical(0.0f);
    while (CheckArea() < DemoPieceColliders)
        co_await Engine::WaitForSeconds{DemoCheckSeconds};
    // Fix toggles, so the demo needs an empty grip when it starts; with a piece already held this
    // call would let go.
    Fix();
    Vertical(-1.0f);
    co_await Engine::WaitUntil{[&] { return arm.LocalPosition().y >= DemoHighY; }};
    Vertical(0.0f);
    Horizontal(-1.0f);
    // Over the truck's bed; without a bed the load comes down where it is.
    const CargoPlatform* bed = FindFirstObjectByType<CargoPlatform>();
    const float bedX = bed ? bed->Object().Position().x : carriage.Position().x;
    const double setOff = GetWorld().Time().Time();
    bool halted = false;
    while (carriage.Position().x < bedX && !halted) {
        co_await Engine::NextFrame{};
        // The carriage sets off from rest, so a low speed means a stop only after the first 0.5
        // seconds; without that delay it could read as halted at once.
        halted = GetWorld().Time().Time() - setOff > DemoHaltSeconds &&
                 std::abs(HorizontalRigidbody->Velocity().x) < DemoHaltSpeed;
    }
    // A truck parked beyond the carriage's travel: back to the nearest bed passed on the way
    // (its trailer's).
    if (halted) {
        // BedBehind gives a bed at or left of the carriage, so driving left reaches it; with no
        // such bed the carriage stays where it stopped.
        if (const CargoPlatform* passed = BedBehind(GetWorld(), carriage.Position().x)) {
            const float passedX = passed->Object().Position().x;
            Horizontal(1.0f);
            while (carriage.Position().x > passedX)
                co_await Engine::NextFrame{};
        }
    }
    Horizontal(0.0f);
    Vertical(1.0f);
    co_await Engine::WaitUntil{[&] { return arm.LocalPosition().y <= DemoDropY; }};
    Vertical(0.0f);
    // The second toggle releases the load; the event comes last, once the piece is free.
    Fix();
    GameData::TutorialEvent.Raise();
}

}  // namespace Gravlen
