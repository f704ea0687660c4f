/*
 * Checks how a World is fitted out for a host: component types are registered by name, the
 * standard systems are added in one call, and that call is refused when a part it depends on is
 * missing. Headless device services and targets are used throughout, so no window opens.
 */
#include "engine/app/StandardWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/PhysicsDebugOverlay.h"
#include "engine/app/RenderInterpolation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

TEST(StandardWorld, RegistersTheComponentsOfEveryEngineLayer) {
    World world;
    RegisterEngineComponents(world.Registry());
    // A sample of names from several layers rather than the full list; a layer whose registration
    // is dropped shows up by name.
    for (const char* name : {"Rigidbody2D", "SurfaceEffector2D", "Camera", "ParticleSystem",
                             "Canvas", "ModalLayer", "AudioSource"})
        EXPECT_TRUE(world.Registry().Contains(name)) << name;
}

TEST(StandardWorld, AddsEverySystemOfTheHostOnTheGivenDeviceAndTarget) {
    World world;
    const StandardSystems systems = AddStandardSystems(
        world, HeadlessSystems(std::make_unique<HeadlessDeviceServices>(320, 200), true));
    // The pointers handed back must be the very objects that a lookup by type finds in the world,
    // so callers may use either way to reach a system.
    EXPECT_EQ(systems.Device, world.GetSystem<DeviceSystem>());
    EXPECT_EQ(systems.Input, world.GetSystem<InputSystem>());
    EXPECT_EQ(systems.Physics, world.GetSystem<Physics2D>());
    EXPECT_EQ(systems.Poses, world.GetSystem<RenderInterpolation>());
    EXPECT_EQ(systems.Render, world.GetSystem<RenderSystem>());
    EXPECT_EQ(systems.PhysicsOverlay, world.GetSystem<PhysicsDebugOverlay>());
    EXPECT_EQ(systems.Ui, world.GetSystem<UiSystem>());
    EXPECT_EQ(systems.Audio, world.GetSystem<AudioSystem>());
    EXPECT_NE(world.GetSystem<RenderInterpolationEnd>(), nullptr);
    // Both sizes come from the 320 by 200 given to the device services; the target has to take its
    // height from there.
    EXPECT_EQ(systems.Device->Services().ScreenWidth(), 320);
    EXPECT_EQ(systems.Render->Target().Height(), 200);
    EXPECT_NE(systems.Render->Target().Sdl(), nullptr);  // offscreen, for pictures
    // With false as the second argument the target has no SDL renderer behind it, which is the
    // counterpart of the check above.
    EXPECT_EQ(HeadlessSystems(std::make_unique<HeadlessDeviceServices>(), false).Target->Sdl(),
              nullptr);
}

TEST(StandardWorld, NeedsDeviceServicesAndATarget) {
    World world;
    StandardSystemsOptions noTarget;
    // Each options value lacks just one part, so the exception can be put down to that part. The
    // options own their parts through unique pointers and have to be moved into the call.
    noTarget.Device = std::make_unique<DeviceSystem>(std::make_unique<HeadlessDeviceServices>());
    EXPECT_THROW(AddStandardSystems(world, std::move(noTarget)), std::invalid_argument);
    StandardSystemsOptions noDevice;
    noDevice.Target = std::make_unique<NullRenderTarget>(64, 64);
    EXPECT_THROW(AddStandardSystems(world, std::move(noDevice)), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
