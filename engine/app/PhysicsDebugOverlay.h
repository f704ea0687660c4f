#pragma once

#include "engine/core/System.h"
#include "engine/input/InputAction.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

class Physics2D;
class InputSystem;

// Outlines of the physics world's colliders and joints through the main camera, drawn over
// the scene and under the UI while the physics system's debug drawing is on. Add it after the
// render and physics systems and before the UI.
class PhysicsDebugOverlay final : public IEngineSystem, public RenderSystem::IOverlay {
public:
    // The key that switches the drawing on and off.
    static constexpr const char* ToggleControl = "Keyboard/F3";

    void Attach(World& world) override;
    // Lets the toggle key switch the drawing (the window build).
    void BindToggle(InputSystem& input);
    void Toggle();

    void DrawOverlay(SDL_Renderer* sdl, int width, int height) override;

private:
    Physics2D* _physics = nullptr;
    RenderSystem* _render = nullptr;
    InputAction _toggle{"PhysicsDebugDraw", {ToggleControl}};
};

}  // namespace Engine
