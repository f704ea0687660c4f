/*
 * Turns the tree under each canvas into one flat list, bottom graphic first, and uses it both to
 * draw and to find what the pointer hits. Layout rebuilds the list through Visit, which hands
 * alpha, blocking and clipping down from parent to child. DrawOverlay walks it forwards and
 * Raycast backwards, so the graphic drawn last is the first to be hit. Pointer events go to the
 * router, which calls back into Raycast. The list holds raw pointers, so both walks lay out afresh
 * before reading it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/Log.h"

namespace Engine {

// Canvas y runs up and SDL y runs down, hence the subtraction: with Scale 1.5 and ScreenHeight
// 1080, canvas y 100 becomes 1080 - 150 = 930.
SDL_FPoint UiDrawContext::ToPixels(Vector2 local) const {
    const Vector2 canvas = Rect->ToCanvas.Point(local);
    return {canvas.x * Scale, static_cast<float>(ScreenHeight) - canvas.y * Scale};
}

// The push listener captures this, so it must be removed here; an attached world has to outlive
// the system.
UiSystem::~UiSystem() {
    if (_world)
        _world->Modals().RemovePushListener(_pushListener);
}

void UiSystem::Attach(World& world) {
    _world = &world;
    _router.SetLayers(&world.Modals());
    // A layer shown over a held finger takes it: the press ends without a click.
    _pushListener = world.Modals().AddPushListener([this] { _router.CancelCovered(); });
    _render = world.GetSystem<RenderSystem>();
    // A sprite loader that is already registered is kept.
    if (!world.Assets().HasLoader<Sprite>())
        RegisterSpriteLoader(world.Assets());
    if (_render)
        _render->AddOverlay(this);
}

void UiSystem::SetScreenSize(int width, int height) {
    _width = width;
    _height = height;
}

int UiSystem::ScreenWidth() const {
    return _render ? _render->Target().Width() : _width;
}
int UiSystem::ScreenHeight() const {
    return _render ? _render->Target().Height() : _height;
}
float UiSystem::Scale() const {
    return CanvasScale::ScaleFor(ScreenWidth(), ScreenHeight());
}
float UiSystem::PointerUnit() const {
    return CanvasScale::PointerUnitFor(ScreenWidth(), ScreenHeight());
}

void UiSystem::Remove(Canvas* canvas) {
    std::erase(_canvases, canvas);
}

void UiSystem::Layout() {
    _entries.clear();
    // Rectangles hidden since the last layout are no longer placed anywhere.
    for (const Handle<RectTransform>& rect : _placedRects)
        if (rect)
            rect->_isPlaced = false;
    _placedRects.clear();
    std::vector<Canvas*>& order = _canvasOrder;
    // Sorting a copy leaves _canvases in the order added, and the stable sort keeps that order
    // among equals: A, B, C with SortOrder 0, 5, 0 are drawn A, C, B.
    order = _canvases;
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    const PlacedRect root =
        PlacedRect::Canvas(CanvasScale::CanvasSizeFor(ScreenWidth(), ScreenHeight()));
    for (Canvas* canvas : order)
        Visit(canvas->Object(), root, {});
}

// Goes depth first, so children draw over their parent and later siblings over earlier ones. The
// state is passed by value, so what one branch changes never reaches its siblings. A hidden object
// ends the walk for its whole subtree.
void UiSystem::Visit(GameObject& object, const PlacedRect& parent, Inherited state) {
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested())
        return;
    // An object without a RectTransform passes its parent's rectangle on to its children
    // unchanged.
    PlacedRect placed = parent;
    // A canvas object fills the screen; others are placed by their rectangle.
    if (!object.GetComponent<Canvas>()) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            placed = parent.Child(rect->Layout());
            Place(*rect, placed);
        }
    } else if (auto* rect = object.GetComponent<RectTransform>()) {
        Place(*rect, placed);
    }
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Blocking, once switched off, cannot
        // be switched on again further down.
        state.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        state.Blocks = state.Blocks && group->BlocksRaycasts;
    }
    if (auto* clip = object.GetComponent<ClipRect>(); clip && clip->IsActiveAndEnabled()) {
        const RectF bounds = placed.CanvasBounds();
        // Intersecting means a nested clip can only narrow the area, never widen it.
        state.Clip = state.IsClipped ? state.Clip.Intersect(bounds) : bounds;
        state.IsClipped = true;
    }
    // The recursion below reuses _scratch, so this object's graphics must all be copied into
    // _entries before any child is visited.
    _scratch.clear();
    object.GetComponents(_scratch);
    for (Graphic* g : _scratch)
        if (g->IsActiveAndEnabled())
            _entries.push_back({g, placed, state.Alpha, state.Blocks, state.IsClipped, state.Clip});
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Visit(object.Child(i), placed, state);
}

void UiSystem::Place(RectTransform& rect, const PlacedRect& placed) {
    rect._placed = placed;
    rect._isPlaced = true;
    // Held as a handle so that the next layout can skip a rectangle destroyed in between.
    _placedRects.emplace_back(&rect);
}

GameObject* UiSystem::Raycast(Vector2 screenPoint) {
    Layout();  // handlers may have changed the tree since the last one
    const Vector2 canvasPoint = ScreenToCanvas(screenPoint);
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        const Entry& e = *it;
        // Alpha is not tested, so a graphic faded to 0 still takes the pointer unless a group
        // stops blocking.
        if (!e.Blocks || !e.Item->RaycastTarget || !e.Item->IsActiveAndEnabled())
            continue;
        if (e.IsClipped && !e.Clip.Contains(canvasPoint))
            continue;
        if (!e.Rect.ContainsCanvasPoint(canvasPoint))
            continue;
        std::vector<IHitFilter*>& filters = _filters;
        filters.clear();
        // Every enabled filter on the object must accept the point; a single refusal lets it fall
        // through to the graphic beneath.
        e.Item->Object().GetComponents(filters);
        bool passes = true;
        for (IHitFilter* f : filters) {
            auto* c = dynamic_cast<Component*>(f);
            if (c && c->IsActiveAndEnabled() && !f->IsRaycastLocationValid(screenPoint, nullptr))
                passes = false;
        }
        if (passes)
            return &e.Item->Object();
    }
    return nullptr;
}

void UiSystem::Scroll(Vector2 screenPoint, Vector2 delta) {
    PointerEventData event;
    event.PointerId = -1;
    event.Position = event.PressPosition = screenPoint;
    GameObject* hit = Raycast(screenPoint);
    if (_world && !_world->Modals().Allows(hit))
        return;
    // Climbs from the hit object to the nearest one with an enabled scroll handler, so the wheel
    // over a label inside a scroll area reaches the area. Only that one handler is called.
    for (GameObject* o = hit; o; o = o->Parent()) {
        std::vector<IScrollHandler*> handlers;
        o->GetComponents(handlers);
        for (IScrollHandler* handler : handlers) {
            auto* component = dynamic_cast<Component*>(handler);
            if (component && component->IsActiveAndEnabled()) {
                handler->OnScroll(event, delta);
                return;
            }
        }
    }
}

void UiSystem::PointerDown(int pointerId, Vector2 screenPoint) {
    _router.Down(pointerId, screenPoint);
}

void UiSystem::PointerMove(int pointerId, Vector2 screenPoint) {
    _router.Move(pointerId, screenPoint);
}

void UiSystem::PointerUp(int pointerId, Vector2 screenPoint) {
    _router.Up(pointerId, screenPoint);
}

void UiSystem::Render() {
    // Without a picture drawn this frame, keep the rectangles current for game code.
    if (!_render || !_render->Target().Sdl() || !_render->DrewThisFrame())
        Layout();
}

TextRasterizer* UiSystem::Text() {
    if (!_textTried && _world) {
        // Set before loading, so a failure is logged once and not retried every frame; the result
        // then stays null.
        _textTried = true;
        try {
            const auto list = _world->Assets().Root() / "fonts.json";
            _text = std::make_unique<TextRasterizer>(
                std::make_shared<FontChain>(FontChain::FromListFile(list.string())));
        } catch (const std::exception& e) {
            Platform::Log::Error(std::string("No fonts for the UI: ") + e.what());
        }
    }
    return _text.get();
}

void UiSystem::DrawOverlay(SDL_Renderer* sdl, int /*width*/, int height) {
    // Comes before the early return so that placed rectangles stay current even when nothing is
    // drawn.
    Layout();
    if (!sdl || _entries.empty())
        return;
    UiDrawContext context;
    context.Sdl = sdl;
    context.Sprites = &_render->Sprites();
    context.Text = Text();
    context.Breaker = &_breaker;
    context.Scale = Scale();
    context.ScreenHeight = height;
    for (const Entry& e : _entries) {
        if (e.Alpha <= 0.0f)
            continue;
        if (e.IsClipped) {
            // SDL wants the top left corner, so y starts from the clip's upper edge: at scale 1.5
            // and height 1080, a clip at (100, 200) sized 300 x 150 becomes x 150, y 1080 - 525 =
            // 555, 450 x 225.
            const SDL_Rect clip{static_cast<int>(e.Clip.X * context.Scale),
                                static_cast<int>(height - e.Clip.YMax() * context.Scale),
                                static_cast<int>(e.Clip.Width * context.Scale + 0.5f),
                                static_cast<int>(e.Clip.Height * context.Scale + 0.5f)};
            if (clip.w <= 0 || clip.h <= 0)
                continue;
            SDL_RenderSetClipRect(sdl, &clip);
        }
        // Points into _entries, so DrawUi must not cause a new layout.
        context.Rect = &e.Rect;
        context.Alpha = e.Alpha;
        e.Item->DrawUi(context);
        // Lifted after each clipped graphic, or the next unclipped one would be cut too.
        if (e.IsClipped)
            SDL_RenderSetClipRect(sdl, nullptr);
    }
}

}  // namespace Engine
