#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// The loading crane: a carriage on a horizontal slider, an arm on a vertical slider below
// it and a grip on a hinge at the arm's foot, each driven by its joint's motor, and a grab
// that fixes the pieces under the grip to it. The joints are authored so that a positive
// motor speed moves the carriage to the left (-x) and the arm down. Also plays the
// tutorial's automatic loading demo.
class Loader : public Engine::Component {
public:
    static constexpr float HorizontalSpeed = 1.6f;
    static constexpr float VerticalSpeed = 1.2f;
    static constexpr float GripSpeed = 40.0f;

    // Where the demo goes: the carriage's world x over the spawn area, the arm's local y
    // at the pieces, lifted and over the bed, and how many colliders it waits to grab.
    static constexpr float DemoSpawnX = -11.4f;
    static constexpr float DemoLowY = -1.2f;
    static constexpr float DemoHighY = 1.6f;
    static constexpr float DemoDropY = 0.0f;
    static constexpr double DemoHaltSeconds = 0.5;
    static constexpr float DemoHaltSpeed = 0.01f;
    static constexpr std::size_t DemoPieceColliders = 3;
    static constexpr double DemoCheckSeconds = 0.4;

    Engine::Handle<Engine::SliderJoint2D> HorizontalSlider;
    Engine::Handle<Engine::SliderJoint2D> VerticalSlider;
    Engine::Handle<Engine::HingeJoint2D> GripHinge;
    Engine::Handle<Engine::Rigidbody2D> HorizontalRigidbody;
    Engine::Handle<Engine::Rigidbody2D> VerticalRigidbody;
    Engine::Handle<Engine::Rigidbody2D> GripRigidbody;
    Engine::Handle<Engine::AudioSource> HorizontalSound;
    Engine::Handle<Engine::AudioSource> VerticalSound;
    Engine::Handle<Engine::AudioSource> GripSound;
    Engine::Handle<Engine::AudioSource> FixSound;
    Engine::Handle<Engine::SpriteRenderer> GripRenderer;
    Engine::Handle<Engine::Image> ButtonRenderer;
    std::shared_ptr<Engine::Sprite> GripOn;
    std::shared_ptr<Engine::Sprite> GripOff;
    std::shared_ptr<Engine::Sprite> FixOn;
    std::shared_ptr<Engine::Sprite> FixOff;
    Engine::Handle<Engine::Collider2D> CheckCollider;
    Engine::ContactFilter2D CheckFilter;
    std::vector<Engine::Handle<Engine::Collider2D>> ColliderList;
    bool IsFixed = false;

    // Control inputs: +1 or -1 while a hold button is pressed, 0 when it is let go.
    void Horizontal(float InValue);
    void Vertical(float InValue);
    void Grip(float InValue);
    // The grab button: grabs what lies in the grab area, or lets go of what it holds.
    void Fix();
    // Starts the automatic loading demo.
    void AutoLoader();

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;

private:
    // Fills ColliderList with what overlaps the grab area; returns how many.
    std::size_t CheckArea();
    Engine::Routine AutoLoad();
};

}  // namespace Gravlen
