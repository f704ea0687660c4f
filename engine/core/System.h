#pragma once

namespace Engine {

class GameObject;
class World;

// A plug-in of the main loop (physics, rendering, UI, audio, input, the script runner).
// The world calls systems in the order they were added. Per frame:
//   PollEvents, (dispatcher drain), PollInput, for each fixed step {components' FixedUpdate,
//   FixedStep}, components' Update, routines, LateUpdate, Render, end-of-frame destroys and
//   the scene switch.
// Object notifications come as things happen (moves of an object imply its descendants).
class IEngineSystem {
public:
    virtual ~IEngineSystem() = default;

    // Called once when added to the world.
    virtual void Attach(World& /*world*/) {}

    virtual void PollEvents() {}
    virtual void PollInput() {}
    // After the components' FixedUpdate of the step; physics steps by dt here and then
    // delivers contacts (World::DeliverContact).
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    // Last thing in a frame, after destroys and the scene switch.
    virtual void EndFrame() {}

    virtual void OnObjectActivated(GameObject& /*object*/) {}
    virtual void OnObjectDeactivated(GameObject& /*object*/) {}
    // Before the object's memory goes; its components are still there.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    // Position, rotation or scale set by code (not by a system's own writes, when it
    // suppresses them with World::SuppressMoveNotifications).
    virtual void OnObjectMoved(GameObject& /*object*/) {}
    virtual void OnObjectReparented(GameObject& /*object*/) {}
    virtual void OnLayerChanged(GameObject& /*object*/) {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
};

}  // namespace Engine
