#pragma once

#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

// What a graphic draws with: its placed rectangle and the canvas-to-screen mapping.
struct UiDrawContext {
    SDL_Renderer* Sdl = nullptr;
    SpriteCache* Sprites = nullptr;
    TextRasterizer* Text = nullptr;  // null when no font could be found
    const LineBreaker* Breaker = nullptr;
    const PlacedRect* Rect = nullptr;
    float Scale = 1.0f;  // screen pixels per reference unit
    int ScreenHeight = 0;
    float Alpha = 1.0f;  // of the enclosing groups

    // A point of the rectangle's own space to SDL pixels (y down).
    SDL_FPoint ToPixels(Vector2 local) const;
};

// Lays out the canvases, draws them over the cameras and routes the pointer to them.
// Screen points are pixels from the bottom left, y up.
class UiSystem final : public IEngineSystem, public RenderSystem::IOverlay {
public:
    UiSystem() : _router([this](Vector2 p) { return Raycast(p); }) {}
    ~UiSystem() override;

    void Attach(World& world) override;
    void Render() override;
    void DrawOverlay(SDL_Renderer* sdl, int width, int height) override;

    // The language texts are set in (a BCP 47 tag): where their lines may break.
    void SetTextLanguage(std::string language) { _breaker = LineBreaker(std::move(language)); }
    const LineBreaker& TextBreaker() const { return _breaker; }

    // The screen size when there is no render system (tests); else the target's.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const;
    int ScreenHeight() const;
    float Scale() const;
    // Reference units per screen pixel.
    float PointerUnit() const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * Scale(); }
    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / Scale(); }

    // Raw pointer input, from the input system or a script.
    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);
    void CancelPointers() { _router.CancelAll(); }
    // The mouse wheel turned by delta steps with the pointer at screenPoint.
    void Scroll(Vector2 screenPoint, Vector2 delta);
    PointerRouter& Router() { return _router; }

    // The topmost graphic's object that takes the pointer here, or null.
    GameObject* Raycast(Vector2 screenPoint);
    // Lays every canvas out now (done before each pointer event and each draw).
    void Layout();

    void Add(Canvas* canvas) { _canvases.push_back(canvas); }
    void Remove(Canvas* canvas);

private:
    struct Entry {
        Graphic* Item;
        PlacedRect Rect;
        float Alpha;
        bool Blocks;
        bool IsClipped;
        RectF Clip;  // canvas space
    };
    struct Inherited {
        float Alpha = 1.0f;
        bool Blocks = true;
        bool IsClipped = false;
        RectF Clip;
    };
    void Visit(GameObject& object, const PlacedRect& parent, Inherited state);
    void Place(RectTransform& rect, const PlacedRect& placed);
    TextRasterizer* Text();

    World* _world = nullptr;
    RenderSystem* _render = nullptr;
    int _width = 1280, _height = 720;
    std::vector<Canvas*> _canvases;
    std::vector<Entry> _entries;                      // drawing order, bottom first
    std::vector<Handle<RectTransform>> _placedRects;  // of the latest layout
    // Scratch lists reused every layout.
    std::vector<Graphic*> _scratch;
    std::vector<Canvas*> _canvasOrder;
    std::vector<IHitFilter*> _filters;
    PointerRouter _router;
    std::unique_ptr<TextRasterizer> _text;
    LineBreaker _breaker;
    bool _textTried = false;
    int _pushListener = 0;
};

}  // namespace Engine
