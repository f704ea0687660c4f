#pragma once

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/DeviceSystem.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderTarget.h"

namespace Engine {

class AudioSystem;
class InputSystem;
class Physics2D;
class PhysicsDebugOverlay;
class RenderInterpolation;
class RenderSystem;
class UiSystem;

// Every component type of the engine's layers: physics, rendering, UI and audio. The game's
// own come on top.
void RegisterEngineComponents(ComponentRegistry& registry);

struct StandardSystemsOptions {
    // The device services: the window's or headless ones.
    std::unique_ptr<DeviceSystem> Device;
    // Where frames are drawn.
    std::unique_ptr<IRenderTarget> Target;
    // No sound device: the null backend.
    bool Silent = true;
    // The physics shapes drawn from the start.
    bool DebugPhysics = false;
};

// The systems AddStandardSystems added, owned by the world.
struct StandardSystems {
    DeviceSystem* Device = nullptr;
    InputSystem* Input = nullptr;
    Physics2D* Physics = nullptr;
    RenderInterpolation* Poses = nullptr;
    RenderSystem* Render = nullptr;
    PhysicsDebugOverlay* PhysicsOverlay = nullptr;
    UiSystem* Ui = nullptr;
    AudioSystem* Audio = nullptr;
};

// The systems of every run, window or headless, in the order they must run: device services
// first (game code may ask for them from its first callback on), input, physics, the
// in-between poses, rendering, the physics overlay between the scene and the UI, the UI,
// audio, and last the stepped poses put back.
StandardSystems AddStandardSystems(World& world, StandardSystemsOptions options);

// Headless device services, frames of their screen size drawn into an offscreen picture when
// pictures are wanted and nowhere otherwise, silent sound.
StandardSystemsOptions HeadlessSystems(std::unique_ptr<HeadlessDeviceServices> device,
                                       bool pictures);

}  // namespace Engine
