/*
 * Puts together the systems a world runs with and registers the engine's component types.
 * HeadlessSystems prepares the options for a run without a window, and AddStandardSystems moves
 * the services in them into the world. The world owns what is added, and the returned struct only
 * points at it. The order of the AddSystem calls is the order the systems run in, so moving a line
 * changes behaviour.
 */
#include "engine/app/StandardWorld.h"

#include <stdexcept>

#include "engine/app/PhysicsDebugOverlay.h"
#include "engine/app/RenderInterpolation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
}

StandardSystems AddStandardSystems(World& world, StandardSystemsOptions options) {
    // Checked before the first AddSystem, so a refused call leaves the world as it was.
    if (!options.Device || !options.Target)
        throw std::invalid_argument("the standard systems need device services and a target");
    StandardSystems systems;
    systems.Device = &world.AddSystem(std::move(options.Device));
    systems.Input = &world.AddSystem(std::make_unique<InputSystem>());
    systems.Physics = &world.AddSystem(std::make_unique<Physics2D>());
    systems.Physics->SetDebugDraw(options.DebugPhysics);
    systems.Poses = &world.AddSystem(std::make_unique<RenderInterpolation>());
    systems.Render = &world.AddSystem(std::make_unique<RenderSystem>(std::move(options.Target)));
    systems.PhysicsOverlay = &world.AddSystem(std::make_unique<PhysicsDebugOverlay>());
    systems.Ui = &world.AddSystem(std::make_unique<UiSystem>());
    systems.Audio = &world.AddSystem(AudioSystem::Create(options.Silent));
    // Calls Restore on the pose system added above. It has to come last: any drawing after it
    // would see the stepped poses, not the in-between ones.
    world.AddSystem(std::make_unique<RenderInterpolationEnd>(*systems.Poses));
    return systems;
}

StandardSystemsOptions HeadlessSystems(std::unique_ptr<HeadlessDeviceServices> device,
                                       bool pictures) {
    // The size is read first because the device is moved away below, which leaves this pointer
    // null.
    const int width = device->ScreenWidth();
    const int height = device->ScreenHeight();
    StandardSystemsOptions options;
    options.Device = std::make_unique<DeviceSystem>(std::move(device));
    if (pictures)
        options.Target = std::make_unique<OffscreenRenderTarget>(width, height);
    else
        options.Target = std::make_unique<NullRenderTarget>(width, height);
    return options;
}

}  // namespace Engine
