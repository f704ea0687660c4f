/*
 * Runs a beetle from OnEnable, which makes it alive again and sets it on the ground, to Die. The
 * SlowTick routine chooses the heading in BeatleStatus and swaps the step pictures, while
 * FixedUpdate turns that heading into velocity. The object's layer is the record of being dead, so
 * enabling a pooled beetle revives it by resetting the layer.
 */
#include "game/src/critters/Beatle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/src/particles/ParticlesManager.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

namespace {

constexpr double TickSeconds = 0.06;
constexpr float WalkSpeed = 1.8f;
constexpr float LandingCastDepth = 40.0f;
constexpr double WalkBackSeconds = 4.0;
constexpr int BurstCount = 20;

}  // namespace

void Beatle::Read(Engine::FieldReader& fields) {
    fields.Asset("OneStepSprite", OneStepSprite);
    fields.Asset("TwoStepSprite", TwoStepSprite);
    fields.Asset("DeadSprite", DeadSprite);
    fields.Field("DetectLayer", DetectLayer);
}

void Beatle::OnEnable() {
    BeatleRenderer = GetComponent<Engine::SpriteRenderer>();
    BeatleRigidbody = GetComponent<Engine::Rigidbody2D>();
    BeatleTransform = &Object();
    SetStatus();
    Object().SetLayer(LiveLayer);
    Show(OneStepSprite);
    Land();
    _tick = StartRoutine(SlowTick(), Engine::RoutineStop::OnDisable);
}

void Beatle::OnDisable() {
    _tick.Stop();
}

void Beatle::SetStatus() {
    auto& random = GetWorld().Random();
    // Countdown holds the world time of the next choice, not the seconds left.
    Countdown = GetWorld().Time().Time() + random.Range(1.0f, 4.0f);
    BeatleStatus = random.Range(-1, 1);
    // A standing beetle keeps the way it last faced.
    if (BeatleRenderer && BeatleStatus != 0)
        BeatleRenderer->FlipX = BeatleStatus < 0;
}

void Beatle::Land() {
    auto& physics = Engine::Physics2D::Of(GetWorld());
    const Engine::Vector3 at = Object().Position();
    const auto hit =
        physics.BoxCast({at.x, at.y}, {1.0f, 0.2f}, 0.0f, {0.0f, -1.0f}, LandingCastDepth,
                        Engine::ContactFilter2D::Layers(DetectLayer, false));
    // Lowered by the distance the box travelled before it hit; with nothing within 40 below, the
    // beetle stays where it is.
    if (hit)
        Object().SetPosition({at.x, at.y - hit->Distance, at.z});
}

Engine::Routine Beatle::SlowTick() {
    while (true) {
        const double now = GetWorld().Time().Time();
        if (Object().Position().x > GameData::TrackLength) {
            BeatleStatus = -1;
            if (BeatleRenderer)
                BeatleRenderer->FlipX = true;
            // Renewed on each tick beyond the end, so no random choice can turn the beetle round
            // until 4 seconds after it is back on the track.
            Countdown = now + WalkBackSeconds;
        } else if (now > Countdown) {
            SetStatus();
        }
        if (BeatleStatus != 0) {
            const bool wasStep = IsStep;
            IsStep = !IsStep;
            Show(wasStep ? TwoStepSprite : OneStepSprite);
        }
        co_await Engine::WaitForSeconds{TickSeconds};
    }
}

void Beatle::FixedUpdate() {
    if (!BeatleRigidbody)
        return;
    const float right = Object().Right().x;
    // Tilt slows the walk: at 60 degrees Right().x is 0.5, giving 0.9 instead of 1.8. The y speed
    // is passed through so that falling goes on.
    const Engine::Vector2 velocity{right * WalkSpeed * static_cast<float>(BeatleStatus),
                                   BeatleRigidbody->Velocity().y};
    BeatleRigidbody->SetVelocity(velocity);
    BeatleVelocity = Engine::Vector3(velocity.x, velocity.y, 0.0f);
}

void Beatle::OnCollisionEnter(const Engine::ContactInfo& contact) {
    // The dead check keeps further contacts from repeating the burst and the sound.
    if (contact.OtherLayer >= FirstGroundLayer || IsDead())
        return;
    Die();
}

void Beatle::Die() {
    // Stopped first, since a running tick could give the dead beetle a new heading and a step
    // picture.
    _tick.Stop();
    StopAllRoutines();
    BeatleStatus = 0;
    Object().SetLayer(DeadLayer);
    Show(DeadSprite);
    if (ParticlesManager::Instance)
        ParticlesManager::Instance->Emit(BurstParticles, Object().Position(), BurstCount);
    if (auto* sound = GetComponent<Engine::AudioSource>())
        sound->Play();
}

void Beatle::OnBecameInvisible() {
    // A live beetle out of view stays active and walks on.
    if (IsDead())
        Object().SetActive(false);
}

void Beatle::Show(const std::shared_ptr<Engine::Sprite>& InSprite) {
    if (BeatleRenderer && InSprite)
        BeatleRenderer->Picture = InSprite;
}

}  // namespace Gravlen
