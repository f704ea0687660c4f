/*
 * Steps a headless game world frame by frame to check the pulsing beacon, the walking beetles and
 * the manager that drops pooled beetles ahead of the truck. SetUp registers six scenes and loads
 * the drive scene; the tests then place objects, run frames and read component state back.
 * GameData is static state shared between tests, so it is reset on both sides of each one. The
 * manager's tests load the drive scene a second time, because the fixture's own load happens
 * before the manager exists.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/src/critters/Beacon.h"
#include "game/src/critters/Beatle.h"
#include "game/src/critters/BeatleManager.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "game/src/truck/Truck.h"
#include "game/testsupport/HeadlessDrive.h"
#include "tests/support/GameStateReset.h"

namespace Gravlen {
namespace {

constexpr std::uint32_t GroundMask = 0x3C00u;  // layers 10 to 13

// Build indexes 0 to 4 hold only a camera; 5, the drive scene, a flat ground on layer 11
// from x -50 to 450, a camera at the origin and a truck stand-in at x 0 registered as the
// game's truck. Beetles are built as the shipped scene builds them.
class CrittersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::ResetGameData();
        Drive = std::make_unique<HeadlessDrive>(
            GRAVLEN_ASSETS_DIR, 7, std::make_unique<Engine::NullRenderTarget>(1280, 720));
        GameData::TrackLength = 400.0f;
        for (int i = 0; i < 6; ++i) {
            // The builder runs when the scene is loaded, not here, so it takes i by value and
            // reads RegisterTruck through this at load time.
            World().Scenes().AddScene(
                {"Scene" + std::to_string(i), {}, [this, i](Engine::World& world) {
                     Engine::GameObject& camera = world.CreateObject("Camera");
                     camera.SetPosition({0, 0, -10});
                     camera.AddComponent<Engine::Camera>();
                     if (i == BuildIndex::Drive)
                         BuildDrive(world);
                 }});
        }
        Load(BuildIndex::Drive);
    }
    void TearDown() override {
        // The world goes first; the reset then drops the raw pointer GameData still holds to the
        // destroyed truck.
        Drive.reset();
        Testing::ResetGameData();
    }

    void BuildDrive(Engine::World& world) {
        Engine::GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(11);
        // Centre y -1 with height 2 puts the top at y 0, and centre x 200 with width 500 gives the
        // span -50 to 450. The height checks in the tests rest on that top.
        ground.SetPosition({200, -1, 0});
        ground.AddComponent<Engine::BoxCollider2D>().SetSize({500, 2});
        Engine::GameObject& truck = world.CreateObject("Truck");
        truck.SetActive(false);
        truck.SetPosition({0, 1, 0});
        auto& standIn = truck.AddComponent<Truck>();
        if (RegisterTruck)
            GameData::SetObject<Truck>(&standIn);
    }

    void Load(int buildIndex) {
        World().Scenes().LoadScene(buildIndex);
        // One frame runs after the request, so callers can inspect the new scene as soon as this
        // returns.
        Frames(1);
    }

    Engine::World& World() { return Drive->World(); }

    Engine::GameObject& MakeBeetle(Engine::GameObject* parent, Engine::Vector3 at) {
        Engine::GameObject& beetle = World().CreateObject("Beatle", parent);
        // Returned inactive, since activation lands the beetle and runs its first routine step at
        // once. The sprites, body and ground mask have to be in place by then, so the caller
        // activates it.
        beetle.SetActive(false);
        beetle.SetPosition(at);
        beetle.AddComponent<Engine::SpriteRenderer>();
        beetle.AddComponent<Engine::Rigidbody2D>().SetFreezeRotation(true);
        beetle.AddComponent<Engine::BoxCollider2D>().SetSize({0.44f, 0.2f});
        beetle.AddComponent<Engine::AudioSource>().SetClip(
            World().Assets().Load<Engine::AudioClip>("sounds/beetle_squish"));
        auto& beatle = beetle.AddComponent<Beatle>();
        auto& assets = World().Assets();
        beatle.OneStepSprite = assets.Load<Engine::Sprite>("sprites/critters/beetle_step0");
        beatle.TwoStepSprite = assets.Load<Engine::Sprite>("sprites/critters/beetle_step1");
        beatle.DeadSprite = assets.Load<Engine::Sprite>("sprites/critters/beetle_dead");
        beatle.DetectLayer = GroundMask;
        return beetle;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Drive->Frame();
    }

    std::unique_ptr<HeadlessDrive> Drive;
    bool RegisterTruck = true;
};

TEST_F(CrittersTest, BeaconSwellsAndDriftsOncePerSecond) {
    Engine::GameObject& light = World().CreateObject("Light");
    light.SetLocalPosition({0.5f, 2.0f, 0.0f});
    auto& beacon = light.AddComponent<Beacon>();
    // Starts near the end of the phase, so few frames are needed to reach the wrap.
    beacon.Countdown = 0.9f;
    Frames(1);  // starts
    // Read back after the frame, so the checks hold whether or not that frame moved the phase. A
    // phase of 0.9 would give a scale of 1 - 0.81 = 0.19 and an x of 0.036; the authored x of 0.5
    // plays no part.
    const float c = beacon.Countdown;
    EXPECT_NEAR(light.LocalScale().x, 1.0f - c * c, 1e-6f);
    EXPECT_NEAR(light.LocalPosition().x, 0.04f * c, 1e-6f);
    EXPECT_FLOAT_EQ(light.LocalPosition().y, 2.0f);  // y stays where it was authored
    // Past 1 the phase starts over at -1: no size, leftmost.
    while (beacon.Countdown > 0.0f)
        Frames(1);
    // The loop stops on the frame that wraps, and the phase is then exactly -1 with no overshoot
    // carried over. Hence scale 1 - 1 = 0 and x 0.04 * -1 = -0.04.
    EXPECT_FLOAT_EQ(beacon.Countdown, -1.0f);
    EXPECT_FLOAT_EQ(light.LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(light.LocalPosition().x, -0.04f);
}

TEST_F(CrittersTest, BeetleLandsOnTheGroundAndWalksItsWay) {
    // Starts 20 up to show that landing is a cast made on activation, not a fall: the height is
    // checked before any frame runs.
    Engine::GameObject& beetle = MakeBeetle(nullptr, {5, 20, 0});
    beetle.SetActive(true);
    // The landing cast puts the 0.2-high cast box on the ground top at y 0.
    EXPECT_NEAR(beetle.Position().y, 0.1f, 0.01f);
    EXPECT_EQ(beetle.Layer(), Beatle::LiveLayer);
    auto* beatle = beetle.GetComponent<Beatle>();
    Frames(30);
    EXPECT_FALSE(beatle->IsDead());
    EXPECT_GE(beetle.Position().y, 0.0f);  // stands on the ground, does not sink
    // Multiplying by the status keeps the check valid whichever way the beetle walks; a status of
    // -1 gives -1.8.
    EXPECT_FLOAT_EQ(beatle->BeatleVelocity.x, 1.8f * static_cast<float>(beatle->BeatleStatus));
}

TEST_F(CrittersTest, BeetlePastTheTrackEndWalksBackForFourSeconds) {
    // The beetle is placed at x 12, two past this end, so its first routine step has to turn it
    // back.
    GameData::TrackLength = 10.0f;
    Engine::GameObject& beetle = MakeBeetle(nullptr, {12, 1, 0});
    beetle.SetActive(true);  // the first routine step runs at once
    auto* beatle = beetle.GetComponent<Beatle>();
    EXPECT_EQ(beatle->BeatleStatus, -1);
    const double now = World().Time().Time();
    // Countdown holds the world time at which the walk ends, not the seconds left. No frame runs
    // between activation and reading the clock, so the sum can be compared exactly.
    EXPECT_DOUBLE_EQ(beatle->Countdown, now + 4.0);
    EXPECT_TRUE(beetle.GetComponent<Engine::SpriteRenderer>()->FlipX);
}

TEST_F(CrittersTest, AnythingButGroundKillsABeetleAndAnOutOfViewCorpseGoesBackToThePool) {
    Engine::GameObject& beetle = MakeBeetle(nullptr, {2, 1, 0});
    beetle.SetActive(true);
    Frames(10);
    auto* beatle = beetle.GetComponent<Beatle>();
    ASSERT_FALSE(beatle->IsDead());  // touching the ground on layer 11 never kills

    Engine::GameObject& rock = World().CreateObject("Rock");  // layer 0, like the truck
    rock.SetPosition({beetle.Position().x, 3, 0});
    rock.AddComponent<Engine::Rigidbody2D>();
    rock.AddComponent<Engine::BoxCollider2D>().SetSize({1, 1});
    // Stops on the frame of death, so the sound is checked while it has just begun. The limit of
    // 120 frames turns a miss into a failed assertion instead of an endless loop.
    for (int i = 0; i < 120 && !beatle->IsDead(); ++i)
        Frames(1);
    ASSERT_TRUE(beatle->IsDead());
    EXPECT_EQ(beetle.Layer(), Beatle::DeadLayer);
    EXPECT_EQ(beatle->BeatleStatus, 0);
    EXPECT_EQ(beetle.GetComponent<Engine::SpriteRenderer>()->Picture, beatle->DeadSprite);
    EXPECT_TRUE(beetle.GetComponent<Engine::AudioSource>()->IsPlaying());

    Frames(5);
    EXPECT_TRUE(beetle.ActiveSelf());  // a corpse in view stays where it lies
    World().Destroy(rock);
    // Far from the camera at the origin but still above the ground, so leaving the view is what
    // changes for the corpse.
    beetle.SetPosition({300, 0.1f, 0});
    Frames(2);
    EXPECT_FALSE(beetle.ActiveSelf());
}

TEST_F(CrittersTest, LiveBeetleOutOfViewKeepsWalking) {
    // Out of view at x 60 yet well inside the 400 track. Unlike a corpse, a live beetle must not
    // be pooled for being out of sight.
    Engine::GameObject& beetle = MakeBeetle(nullptr, {60, 1, 0});
    beetle.SetActive(true);
    Frames(5);
    EXPECT_TRUE(beetle.ActiveSelf());
}

// The manager with three pooled beetles, kept across loads as the first screen keeps it.
class BeatleManagerTest : public CrittersTest {
protected:
    void SetUp() override {
        CrittersTest::SetUp();
        Engine::GameObject& holder = World().CreateObject("BeatleManager");
        // Held inactive until the list is filled, so the manager starts with its whole pool. The
        // beetles are children of the holder and so stay across loads with it.
        holder.SetActive(false);
        Manager = &holder.AddComponent<BeatleManager>();
        for (int i = 0; i < 3; ++i)
            Manager->BeatleList.emplace_back(&MakeBeetle(&holder, {0, 0, 0}));
        holder.SetActive(true);
        Frames(1);  // the manager starts and stays across loads
    }

    int ActiveBeetles() const {
        int n = 0;
        // A beetle's own active flag tells whether it is out; idle ones in the pool have it
        // cleared.
        for (const auto& b : Manager->BeatleList)
            n += b->ActiveSelf() ? 1 : 0;
        return n;
    }

    BeatleManager* Manager = nullptr;
};

TEST_F(BeatleManagerTest, DropsTheFirstIdleBeetleAheadOfTheTruckEveryTwoSeconds) {
    Load(BuildIndex::Drive);
    ASSERT_EQ(ActiveBeetles(), 1);  // the first step runs at once
    Engine::GameObject& first = *Manager->BeatleList[0];
    EXPECT_NEAR(first.Position().x, 20.0f, 0.5f);
    EXPECT_NEAR(first.Position().y, 0.1f, 0.05f);  // dropped from 21 and landed
    Frames(121);
    EXPECT_EQ(ActiveBeetles(), 2);
    EXPECT_TRUE(Manager->BeatleList[1]->ActiveSelf());
    // Two seconds are 120 frames, so the 481 frames since the load would allow five drops, but the
    // pool has three beetles.
    Frames(120 * 3);
    EXPECT_EQ(ActiveBeetles(), 3);  // all out: nothing more until one returns to the pool
}

TEST_F(BeatleManagerTest, PlacesNoneWhenTheTrackEndsWithinThirtyOfTheTruck) {
    // Exactly 30 ahead of the truck, so this checks that the limit itself also counts as too near.
    // Set before the load because the first step runs during it.
    GameData::TrackLength = 30.0f;  // the truck stands at x 0
    Load(BuildIndex::Drive);
    Frames(300);
    EXPECT_EQ(ActiveBeetles(), 0);
}

TEST_F(BeatleManagerTest, LeavingTheDriveSceneSendsEveryBeetleBackAndStopsDropping) {
    Load(BuildIndex::Drive);
    Frames(130);
    // Two must be out, one at once and one after 120 frames, or the zero below would prove
    // nothing.
    ASSERT_EQ(ActiveBeetles(), 2);
    Load(1);
    EXPECT_EQ(ActiveBeetles(), 0);
    Frames(300);
    EXPECT_EQ(ActiveBeetles(), 0);
}

TEST_F(BeatleManagerTest, NoTruckMeansNoBeetle) {
    // SetUp has already registered a truck, so the old entry is cleared and the flag keeps the
    // reload from registering a new one. Either step alone would leave a truck to be found.
    GameData::ObjectList = {};
    RegisterTruck = false;
    Load(BuildIndex::Drive);
    Frames(300);
    EXPECT_EQ(ActiveBeetles(), 0);
}

}  // namespace
}  // namespace Gravlen
