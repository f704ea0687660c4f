/*
 * Builds each headless harness in turn and asks its world for the same list of systems and
 * component types, so a harness that falls behind the host fails here by name.
 */
#include <gtest/gtest.h>

#include "engine/app/PhysicsDebugOverlay.h"
#include "engine/app/RenderInterpolation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DeviceSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/testsupport/HeadlessDrive.h"
#include "game/testsupport/HeadlessTrip.h"
#include "tests/game/cargo/LoadingWorld.h"
#include "tests/support/GameStateReset.h"

namespace Gravlen {
namespace {

// Headless play runs the systems the host runs, the in-between poses of interpolated bodies
// included, and the game's components are known.
void ExpectTheHostsSystems(Engine::World& world) {
    // These are non-fatal checks, so one run reports all the missing systems of a harness, not
    // just the first.
    EXPECT_NE(world.GetSystem<Engine::DeviceSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<Engine::InputSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<Engine::Physics2D>(), nullptr);
    EXPECT_NE(world.GetSystem<Engine::RenderInterpolation>(), nullptr);
    EXPECT_NE(world.GetSystem<Engine::RenderSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<Engine::PhysicsDebugOverlay>(), nullptr);
    EXPECT_NE(world.GetSystem<Engine::UiSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<Engine::AudioSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<Engine::RenderInterpolationEnd>(), nullptr);
    // Three engine types and one of the game's, so leaving out either registration shows up.
    for (const char* type : {"Rigidbody2D", "Canvas", "AudioSource", "Truck"})
        EXPECT_TRUE(world.Registry().Contains(type)) << type;
}

TEST(HarnessSystems, EveryHeadlessHarnessRunsTheHostsSystems) {
    // Declared outside the blocks, so it outlives the harnesses; each block destroys its harness
    // before the next one is built.
    Testing::FreshGameState state;
    {
        SCOPED_TRACE("HeadlessTrip");
        HeadlessTrip trip(GRAVLEN_ASSETS_DIR, false);
        ExpectTheHostsSystems(trip.World());
    }
    {
        SCOPED_TRACE("HeadlessDrive");
        // The size given here comes back in the width check below, which shows that the device
        // system reports the target it was handed and not a default.
        HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 1,
                            std::make_unique<Engine::NullRenderTarget>(640, 360));
        ExpectTheHostsSystems(drive.World());
        EXPECT_EQ(drive.World().GetSystem<Engine::DeviceSystem>()->Services().ScreenWidth(), 640);
    }
    {
        SCOPED_TRACE("LoadingWorld");
        Testing::LoadingWorld loading;
        ExpectTheHostsSystems(loading.World);
    }
}

}  // namespace
}  // namespace Gravlen
