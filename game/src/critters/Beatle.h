#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Gravlen {

// A beetle that walks the drive track, turns about now and then, and dies with a puff and a
// squish when anything but ground touches it. Its manager places it; out of view, a dead one
// goes back to the manager's pool.
class Beatle : public Engine::Component {
public:
    static constexpr int LiveLayer = 6;
    static constexpr int DeadLayer = 4;
    static constexpr int FirstGroundLayer = 10;
    static constexpr int BurstParticles = 4;

    std::shared_ptr<Engine::Sprite> OneStepSprite;
    std::shared_ptr<Engine::Sprite> TwoStepSprite;
    std::shared_ptr<Engine::Sprite> DeadSprite;
    std::uint32_t DetectLayer = 0;
    Engine::SpriteRenderer* BeatleRenderer = nullptr;
    Engine::Rigidbody2D* BeatleRigidbody = nullptr;
    Engine::GameObject* BeatleTransform = nullptr;
    Engine::Vector3 BeatleVelocity;
    int BeatleStatus = 0;  // -1 left, 0 standing (or dead), 1 right
    double Countdown = 0.0;
    bool IsStep = false;

    void SetStatus();
    bool IsDead() const { return Object().Layer() == DeadLayer; }

    void Read(Engine::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::ContactInfo& contact) override;
    void OnBecameInvisible() override;

private:
    Engine::Routine SlowTick();
    void Land();
    void Die();
    void Show(const std::shared_ptr<Engine::Sprite>& InSprite);

    Engine::RoutineHandle _tick;
};

}  // namespace Gravlen
