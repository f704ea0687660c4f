#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/System.h"
#include "engine/render/CameraView.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteCache.h"

namespace Engine {

class Camera;
class WorldRenderer;

// What a renderer draws with; Sdl is null for the null target (nothing to draw on).
struct DrawContext {
    SDL_Renderer* Sdl = nullptr;
    SpriteCache* Sprites = nullptr;
    const CameraView* View = nullptr;
    // The sky and hills filled as they once were, to measure against: gradient pictures
    // from textures, opaque colours blended.
    bool FillAsBefore = false;

    // World to SDL pixel coordinates (y down).
    SDL_FPoint ToPixels(Vector2 world) const;
};

// Draws a frame: every camera by depth, each with the world renderers it sees in sorting
// order; then the overlays (the UI). Tells renderers' objects when they become visible to
// some camera and invisible to all. Takes screenshots at the end of the frame.
class RenderSystem final : public IEngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<IRenderTarget> target);

    IRenderTarget& Target() { return *_target; }
    SpriteCache& Sprites() { return _sprites; }

    // The enabled camera tagged "MainCamera", else the one of lowest depth; null when none.
    Camera* MainCamera() const;
    const std::vector<Camera*>& Cameras() const { return _cameras; }

    // Something drawn over the cameras' picture, in the order added (the UI).
    class IOverlay {
    public:
        virtual ~IOverlay() = default;
        virtual void DrawOverlay(SDL_Renderer* sdl, int width, int height) = 0;
    };
    void AddOverlay(IOverlay* overlay) { _overlays.push_back(overlay); }
    void RemoveOverlay(IOverlay* overlay);

    // Saved at the end of the current frame, after everything is drawn.
    void RequestScreenshot(std::string path) { _screenshots.push_back(std::move(path)); }
    // Draws and saves now (for hosts that stopped their loop).
    bool SaveScreenshotNow(const std::string& path);
    // Headless runs draw only the frames whose picture is saved: nobody sees the others.
    void SetDrawOnlyForScreenshots(bool onlyForScreenshots) {
        _drawOnlyForScreenshots = onlyForScreenshots;
    }
    // Whether this frame's picture has been drawn (the UI lays itself out while drawing).
    bool DrewThisFrame() const { return _drawn; }
    // Rasterises pictures on this many worker threads (0: in the frame that draws them).
    // With workers, the first frame of a scene asks for every picture it and its renderers
    // will draw, and the previous picture stays on screen (for at most a quarter second)
    // until they are ready; later new sizes (a resize) show the nearest size meanwhile.
    void SetPictureWorkers(int count) { _sprites.SetWorkers(count); }
    // Benchmarks only: the sky and hills filled the old way (see DrawContext::FillAsBefore).
    void SetFillAsBefore(bool asBefore) { _fillAsBefore = asBefore; }
    // While a new scene's picture waits for its rasters: waits for them, at most this long;
    // whether they are in, so the next frame can draw at once. False when nothing waits.
    bool AwaitPictures(std::chrono::steady_clock::duration longest);
    // Frames whose picture reached the target.
    std::uint64_t PresentedFrames() const { return _presented; }

    void Attach(World& world) override;
    void Render() override;
    void EndFrame() override;

    // Registration by the components themselves, while they are active and enabled.
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(WorldRenderer* renderer);
    void Remove(WorldRenderer* renderer);

private:
    // The target's renderer, bound to the sprite cache on first use.
    SDL_Renderer* Sdl();
    void UpdateVisibility();
    void Draw();
    // Asks for the new scene's pictures ahead of its first drawn frame.
    void PrepareScene();

    World* _world = nullptr;
    std::unique_ptr<IRenderTarget> _target;
    SpriteCache _sprites;
    bool _bound = false;
    std::vector<Camera*> _cameras;
    std::vector<WorldRenderer*> _renderers;
    std::vector<IOverlay*> _overlays;
    std::vector<std::string> _screenshots;
    // Scratch lists reused every frame.
    std::vector<CameraView> _views;
    std::vector<Camera*> _cameraOrder;
    std::vector<WorldRenderer*> _order;
    std::uint64_t _nextSequence = 0;
    std::uint64_t _removals = 0;
    bool _drawn = false;
    bool _drawOnlyForScreenshots = false;
    bool _sceneLoaded = false;
    bool _fillAsBefore = false;
    std::uint64_t _presented = 0;
    std::chrono::steady_clock::time_point _holdUntil{};
};

// An orthographic camera at its object's position.
class Camera final : public Component {
public:
    float Size = 5.0f;  // half-height of the view in world units
    int Depth = 0;      // lower depths draw first
    Color BackgroundColor = Color::FromBytes(49, 77, 121);
    bool ClearsBackground = true;

    // The view over the render target (a 1280 x 720 view without a render system).
    CameraView View() const;
    // Screen points in pixels from the bottom left.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    void Read(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSystem* _system = nullptr;
};

// Base of everything drawn in the world: sorted by layer, then order, then age.
class WorldRenderer : public Component {
public:
    int SortingLayer = 0;
    int SortingOrder = 0;

    // The world-space box the renderer covers; false when it covers nothing.
    virtual bool Bounds(Vector2& min, Vector2& max) const = 0;
    virtual void Draw(const DrawContext& context) = 0;
    // Asks the sprite cache for what Draw will need at this view, before it is in sight.
    virtual void Prepare(const DrawContext& /*context*/) {}

    bool IsVisible() const { return _visible; }
    void Read(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Reads SortingLayer and SortingOrder for subclasses' Read.
    void ReadSorting(FieldReader& fields);

private:
    friend class RenderSystem;
    RenderSystem* _system = nullptr;
    bool _visible = false;
    std::uint64_t _sequence = 0;
};

}  // namespace Engine
