/*
 * Draws collider outlines and joints as coloured lines, seen through the main camera. Attach finds
 * the physics and render systems and registers the overlay with the renderer, and BindToggle ties
 * the key action to Toggle. The on/off state lives in the physics system, so Toggle and
 * DrawOverlay both ask for it there. DrawOverlay fetches the shapes as world points, turns each
 * point into pixels and draws shapes first, then circles, then joints.
 */
#include "engine/app/PhysicsDebugOverlay.h"

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

namespace {

constexpr SDL_Color SolidColor{80, 255, 120, 255};
constexpr SDL_Color TriggerColor{255, 220, 60, 255};
constexpr SDL_Color JointColor{255, 90, 90, 255};
constexpr int CircleSegments = 24;

void SetColor(SDL_Renderer* sdl, SDL_Color color) {
    SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
}

}  // namespace

// Either lookup may give null. The pointers are stored as they come, so Toggle and DrawOverlay
// test them before use.
void PhysicsDebugOverlay::Attach(World& world) {
    _physics = world.GetSystem<Physics2D>();
    _render = world.GetSystem<RenderSystem>();
    if (_render)
        _render->AddOverlay(this);
}

void PhysicsDebugOverlay::BindToggle(InputSystem& input) {
    _toggle.AddPerformed([this](const InputActionContext&) { Toggle(); });
    _toggle.IgnoresLayers = true;  // a developer's view, above every screen
    _toggle.Enable(&input);
}

void PhysicsDebugOverlay::Toggle() {
    if (_physics)
        _physics->SetDebugDraw(!_physics->DebugDrawEnabled());
}

void PhysicsDebugOverlay::DrawOverlay(SDL_Renderer* sdl, int /*width*/, int /*height*/) {
    if (!sdl || !_physics || !_render || !_physics->DebugDrawEnabled())
        return;
    const Camera* camera = _render->MainCamera();
    if (!camera)
        return;
    const CameraView view = camera->View();
    const DrawContext context{sdl, nullptr, &view};
    auto pixels = [&](b2Vec2 p) { return context.ToPixels(Vector2(p.x, p.y)); };

    const DebugDrawData shapes = _physics->DebugShapes();
    std::vector<SDL_FPoint> line;
    for (const auto& shape : shapes.Shapes) {
        line.clear();
        for (b2Vec2 p : shape.Points)
            line.push_back(pixels(p));
        // The line call doesn't join the ends by itself, so a closed shape repeats its first
        // point: a triangle becomes 4 points and 3 segments. The empty test matters because
        // front() on an empty vector is undefined.
        if (shape.Closed && !line.empty())
            line.push_back(line.front());
        SetColor(sdl, shape.IsTrigger ? TriggerColor : SolidColor);
        SDL_RenderDrawLinesF(sdl, line.data(), static_cast<int>(line.size()));
    }
    for (const auto& circle : shapes.Circles) {
        // Starting at the circle's turn and closing on its centre draws a spoke that shows
        // how it turns (wheels).
        const float turn = circle.Rotation * DegToRad;
        line.clear();
        // The bound is inclusive: 25 points at 15 degree steps, the last back on the first to
        // close the ring.
        for (int i = 0; i <= CircleSegments; ++i) {
            const float a =
                turn + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(CircleSegments);
            line.push_back(
                pixels(circle.Center + circle.Radius * b2Vec2(std::cos(a), std::sin(a))));
        }
        line.push_back(pixels(circle.Center));
        SetColor(sdl, circle.IsTrigger ? TriggerColor : SolidColor);
        SDL_RenderDrawLinesF(sdl, line.data(), static_cast<int>(line.size()));
    }
    SetColor(sdl, JointColor);
    for (const auto& joint : shapes.Joints) {
        const SDL_FPoint a = pixels(joint.A), b = pixels(joint.B);
        SDL_RenderDrawLineF(sdl, a.x, a.y, b.x, b.y);
    }
}

}  // namespace Engine
