#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/SystemMembership.h"
#include "engine/core/World.h"
#include "engine/render/DrawHelpers.h"

namespace Engine {

namespace {
// The longest a new scene's first picture waits for its rasters.
constexpr auto MaxHold = std::chrono::milliseconds(250);
}  // namespace

SDL_FPoint DrawContext::ToPixels(Vector2 world) const {
    const Vector2 s = View->WorldToScreen(world);
    return {s.x, static_cast<float>(View->PixelHeight) - s.y};
}

RenderSystem::RenderSystem(std::unique_ptr<IRenderTarget> target)
    : _target(std::move(target)), _sprites(nullptr) {
    // A window's renderer may still be starting: bound at the first frame, not waited for now.
    if (!_target->IsStarting())
        Sdl();
}

SDL_Renderer* RenderSystem::Sdl() {
    SDL_Renderer* sdl = _target->Sdl();
    if (!std::exchange(_bound, true)) {
        // Pictures are drawn by strips where their coverage is known (see DrawByStrips);
        // SDL's software renderer rounds rectangles to whole pixels, so parts drawn apart
        // would not meet there.
        SDL_RendererInfo info;
        _sprites.SetMeasuresCoverage(sdl && SDL_GetRendererInfo(sdl, &info) == 0 &&
                                     (info.flags & SDL_RENDERER_SOFTWARE) == 0);
        _sprites.BindRenderer(sdl);
    }
    return sdl;
}

void RenderSystem::Attach(World& world) {
    _world = &world;
    if (!world.Assets().HasLoader<Sprite>())
        RegisterSpriteLoader(world.Assets());
    // The scene manager goes before the systems: no handler outlives this system.
    world.Scenes().SceneLoaded.Add(this, [this](Scene&) { _sceneLoaded = true; });
}

Camera* RenderSystem::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : _cameras) {
        if (c->Object().CompareTag("MainCamera"))
            return c;
        if (!best || c->Depth < best->Depth)
            best = c;
    }
    return best;
}

void RenderSystem::RemoveOverlay(IOverlay* overlay) {
    std::erase(_overlays, overlay);
}

void RenderSystem::Add(Camera* camera) {
    _cameras.push_back(camera);
}
void RenderSystem::Remove(Camera* camera) {
    std::erase(_cameras, camera);
}

void RenderSystem::Add(WorldRenderer* renderer) {
    renderer->_sequence = ++_nextSequence;
    _renderers.push_back(renderer);
}

void RenderSystem::Remove(WorldRenderer* renderer) {
    std::erase(_renderers, renderer);
    ++_removals;
    if (renderer->_visible) {
        renderer->_visible = false;
        if (_world)
            _world->DeliverVisibility(renderer->Object(), false);
    }
}

void RenderSystem::UpdateVisibility() {
    // Scratch lists kept between frames: no allocation per frame.
    std::vector<CameraView>& views = _views;
    views.clear();
    for (const Camera* c : _cameras)
        views.push_back(c->View());
    // A copy: a visibility callback may enable or disable renderers.
    std::vector<WorldRenderer*>& renderers = _order;
    renderers = _renderers;
    const std::uint64_t removals = _removals;
    for (WorldRenderer* r : renderers) {
        if (removals != _removals &&
            std::find(_renderers.begin(), _renderers.end(), r) == _renderers.end())
            continue;  // removed by an earlier callback
        Vector2 min, max;
        bool seen = false;
        if (r->Bounds(min, max))
            seen = std::any_of(views.begin(), views.end(),
                               [&](const CameraView& v) { return v.Overlaps(min, max); });
        if (seen != r->_visible) {
            r->_visible = seen;
            if (_world)
                _world->DeliverVisibility(r->Object(), seen);
        }
    }
}

void RenderSystem::Draw() {
    SDL_Renderer* sdl = Sdl();
    if (!sdl)
        return;
    std::vector<Camera*>& cameras = _cameraOrder;
    cameras = _cameras;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    // Black where no camera clears first; a clear replaces every pixel, so one is enough.
    if (cameras.empty() || !cameras.front()->ClearsBackground || _fillAsBefore) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }
    std::vector<WorldRenderer*>& order = _order;
    order = _renderers;
    std::sort(order.begin(), order.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
        if (a->SortingLayer != b->SortingLayer)
            return a->SortingLayer < b->SortingLayer;
        if (a->SortingOrder != b->SortingOrder)
            return a->SortingOrder < b->SortingOrder;
        return a->_sequence < b->_sequence;
    });
    for (const Camera* camera : cameras) {
        const CameraView view = camera->View();
        if (camera->ClearsBackground) {
            const SDL_Color bg = camera->BackgroundColor.ToSdl();
            SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, bg.a);
            SDL_RenderClear(sdl);
        }
        const DrawContext context{sdl, &_sprites, &view, _fillAsBefore};
        for (WorldRenderer* r : order) {
            Vector2 min, max;
            if (r->Bounds(min, max) && view.Overlaps(min, max))
                r->Draw(context);
        }
    }
    for (IOverlay* overlay : _overlays)
        overlay->DrawOverlay(sdl, _target->Width(), _target->Height());
}

void RenderSystem::PrepareScene() {
    if (const Camera* camera = MainCamera()) {
        // Every world picture at its size in the main camera, in view or not yet.
        const CameraView view = camera->View();
        const DrawContext context{Sdl(), &_sprites, &view};
        for (WorldRenderer* r : _renderers)
            r->Prepare(context);
    }
    // A frame drawn and never shown finds the rest (the UI's pictures).
    _sprites.SetQueueMisses(true);
    Draw();
    _sprites.SetQueueMisses(false);
    // Run now, the driver readies what it draws with while the workers rasterise, not in the
    // first frame shown.
    if (SDL_Renderer* sdl = Sdl())
        SDL_RenderFlush(sdl);
    _holdUntil = std::chrono::steady_clock::now() + MaxHold;
}

bool RenderSystem::AwaitPictures(std::chrono::steady_clock::duration longest) {
    const auto now = std::chrono::steady_clock::now();
    if (_sprites.Pending() == 0 || now >= _holdUntil)
        return false;
    return _sprites.WaitForWorkers(std::min(longest, _holdUntil - now));
}

void RenderSystem::Render() {
    Sdl();  // bound before rasters become textures
    _sprites.Collect();
    UpdateVisibility();
    if (_drawOnlyForScreenshots && _screenshots.empty())
        return;
    if (std::exchange(_sceneLoaded, false) && _sprites.Workers() > 0 && Sdl()) {
        PrepareScene();
        return;
    }
    if (_sprites.Pending() > 0 && std::chrono::steady_clock::now() < _holdUntil)
        return;  // the previous picture stays up
    Draw();
    _drawn = true;
}

void RenderSystem::EndFrame() {
    if (!_drawn && !_screenshots.empty()) {
        Draw();  // asked for after this frame's render step
        _drawn = true;
    }
    if (!_drawn)
        return;
    for (const std::string& path : _screenshots)
        _target->SaveScreenshot(path);
    _screenshots.clear();
    _target->Present();
    ++_presented;
    _drawn = false;
}

bool RenderSystem::SaveScreenshotNow(const std::string& path) {
    Draw();
    return _target->SaveScreenshot(path);
}

CameraView Camera::View() const {
    CameraView view;
    view.Position = Object().Position().XY();
    view.Size = Size;
    if (_system) {
        view.PixelWidth = _system->Target().Width();
        view.PixelHeight = _system->Target().Height();
    } else if (auto* system = GetWorld().GetSystem<RenderSystem>()) {
        view.PixelWidth = system->Target().Width();
        view.PixelHeight = system->Target().Height();
    }
    return view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 s = View().WorldToScreen(world.XY());
    return {s.x, s.y, world.z - Object().Position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 w = View().ScreenToWorld(screen.XY());
    return {w.x, w.y, Object().Position().z + screen.z};
}

void Camera::Read(FieldReader& fields) {
    fields.Field("Size", Size);
    fields.Field("Depth", Depth);
    ReadColor(fields, "BackgroundColor", BackgroundColor);
    fields.Field("ClearsBackground", ClearsBackground);
}

void Camera::OnEnable() {
    _system = JoinSystem<RenderSystem>(GetWorld(), this);
}

void Camera::OnDisable() {
    LeaveSystem(_system, this);
}

void WorldRenderer::Read(FieldReader& fields) {
    ReadSorting(fields);
}

void WorldRenderer::ReadSorting(FieldReader& fields) {
    fields.Field("SortingLayer", SortingLayer);
    fields.Field("SortingOrder", SortingOrder);
}

void WorldRenderer::OnEnable() {
    _system = JoinSystem<RenderSystem>(GetWorld(), this);
}

void WorldRenderer::OnDisable() {
    LeaveSystem(_system, this);
}

}  // namespace Engine
