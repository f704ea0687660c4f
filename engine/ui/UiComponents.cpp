/*
 * Lets UI components load their fields, work out their rectangles and draw themselves.
 * RectTransform builds its placement from the canvas down through its ancestors; Image and
 * TextLabel draw into the rectangle handed to them in a UiDrawContext, tinted by a Button on their
 * object. A Button's pressed flag, set by pointer events, and its interactable state, which also
 * depends on the CanvasGroups above it, decide both its look and whether clicks reach the
 * listeners. Canvas and ModalLayer register themselves when enabled and withdraw when disabled.
 */
#include "engine/ui/UiComponents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>

#include "engine/core/FieldReader.h"
#include "engine/core/SystemMembership.h"
#include "engine/core/World.h"
#include "engine/render/DrawHelpers.h"
#include "engine/ui/UiSystem.h"
#include "platform/JsonNumber.h"

namespace Engine {

namespace {

// An enum field written as its number or its name ("LowerRight").
template <class E, std::size_t N>
void ReadEnum(FieldReader& fields, std::string_view key, E& value,
              const std::array<const char*, N>& names) {
    // When the field is absent, value keeps what the caller had in it.
    nlohmann::json raw;
    if (!fields.Field(key, raw))
        return;
    if (raw.is_number_integer()) {
        // Checked before the cast, so a number without a name does not become an enum value: with
        // nine names, 8 is the last one accepted. The code after Fail reads n unchecked, so it
        // counts on Fail not returning.
        const auto n = Platform::TryCheckedNumber<int>(raw);
        if (!n || *n < 0 || *n >= static_cast<int>(N))
            fields.Fail(key, "out of range");
        value = static_cast<E>(*n);
        return;
    }
    if (raw.is_string())
        for (std::size_t i = 0; i < N; ++i)
            if (raw.get<std::string>() == names[i]) {
                value = static_cast<E>(i);
                return;
            }
    fields.Fail(key, "expected a number or one of the names");
}

// A name's index is cast to the enum, so these lists must keep the order of their enums.
constexpr std::array<const char*, 3> FillMethodNames{"Horizontal", "Vertical", "Radial360"};
constexpr std::array<const char*, 4> FillOriginNames{"Left", "Right", "Bottom", "Top"};
// Rows of three from the top. TextLabel::DrawUi takes value % 3 as the column and value / 3 as the
// row, so LowerCenter, 7, is column 1 of row 2.
constexpr std::array<const char*, 9> TextAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

void Canvas::Read(FieldReader& fields) {
    fields.Field("SortOrder", SortOrder);
}

void Canvas::OnEnable() {
    // The joined system is remembered so that OnDisable leaves the same one.
    _system = JoinSystem<UiSystem>(GetWorld(), this);
}

void Canvas::OnDisable() {
    LeaveSystem(_system, this);
}

RectLayout RectTransform::Layout() const {
    // Position, rotation and scale come from the object, the rest from this component, so moving
    // the object moves its rectangle.
    RectLayout l;
    l.AnchorMin = AnchorMin;
    l.AnchorMax = AnchorMax;
    l.Pivot = Pivot;
    l.SizeDelta = SizeDelta;
    l.Position = Object().LocalPosition().XY();
    l.Rotation = Object().LocalRotation();
    l.Scale = Object().LocalScale();
    return l;
}

Vector2 RectTransform::AnchoredPosition() const {
    return Object().LocalPosition().XY();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Layout uses only x and y; the object's z is carried over unchanged.
    Object().SetLocalPosition({position.x, position.y, Object().LocalPosition().z});
}

namespace {
Vector2 ScreenSizeOf(const Component& c) {
    // Without a UiSystem the reference size stands in for the screen, which makes the canvas scale
    // 1.
    const UiSystem* ui = c.GetWorld().GetSystem<UiSystem>();
    if (!ui)
        return {CanvasScale::ReferenceWidth, CanvasScale::ReferenceHeight};
    return {static_cast<float>(ui->ScreenWidth()), static_cast<float>(ui->ScreenHeight())};
}
}  // namespace

PlacedRect RectTransform::Current() const {
    // Filled from this object upwards, so it has to be placed in reverse. The walk stops before
    // the canvas object, whose own RectTransform is therefore not applied, and an ancestor without
    // a RectTransform is skipped, so its offset does not count.
    std::vector<const RectTransform*> chain;
    for (const GameObject* o = &Object(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>())
            break;
        if (const auto* rect = o->GetComponent<RectTransform>())
            chain.push_back(rect);
    }
    const Vector2 screen = ScreenSizeOf(*this);
    PlacedRect placed = PlacedRect::Canvas(
        CanvasScale::CanvasSizeFor(static_cast<int>(screen.x), static_cast<int>(screen.y)));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        placed = placed.Child((*it)->Layout());
    return placed;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera*) const {
    const Vector2 screen = ScreenSizeOf(*this);
    const float scale =
        CanvasScale::ScaleFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Pixels become canvas units before the test: on a 2560 x 1440 screen the scale is 2, so the
    // point (200, 100) is tested as (100, 50).
    return Current().ContainsCanvasPoint(screenPoint / scale);
}

void RectTransform::Read(FieldReader& fields) {
    fields.Field("AnchorMin", AnchorMin);
    fields.Field("AnchorMax", AnchorMax);
    fields.Field("Pivot", Pivot);
    fields.Field("SizeDelta", SizeDelta);
}

void CanvasGroup::Read(FieldReader& fields) {
    fields.Field("Alpha", Alpha);
    fields.Field("Interactable", Interactable);
    fields.Field("BlocksRaycasts", BlocksRaycasts);
}

Color Graphic::EffectiveColor() const {
    // The button is asked at each draw, so a press or a blocked group shows without any
    // notification.
    const Button* button = GetComponent<Button>();
    return button ? Tint * button->CurrentColor() : Tint;
}

void Graphic::ReadGraphic(FieldReader& fields) {
    ReadColor(fields, "Color", Tint);
    fields.Field("RaycastTarget", RaycastTarget);
}

void Image::SetNativeSize() {
    if (!Picture)
        return;
    // SizeDelta is the full size only while the anchors coincide; stretched anchors add their span
    // to it.
    if (auto* rect = GetComponent<RectTransform>())
        rect->SizeDelta = {static_cast<float>(Picture->PixelWidth),
                           static_cast<float>(Picture->PixelHeight)};
}

// Picks the picture for the button's state, then the part of the rectangle and the part of the
// texture to use, and draws a sliced grid, one quad or a triangle fan. Without a picture the shape
// is drawn with a null texture.
void Image::DrawUi(const UiDrawContext& context) {
    Color color = EffectiveColor();
    color.a *= context.Alpha;
    if (color.a <= 0.0f)
        return;
    const RectF& r = context.Rect->Local;
    std::shared_ptr<Sprite> picture = Picture;
    if (const Button* button = GetComponent<Button>()) {
        // The disabled picture goes before the pressed one. When the state has no sprite of its
        // own, the normal picture stays and the colour alone shows the state.
        if (!button->IsInteractable() && button->DisabledSprite)
            picture = button->DisabledSprite;
        else if (button->IsPressed() && button->PressedSprite)
            picture = button->PressedSprite;
    }
    // The whole rectangle needs no list of its own: no allocation for most pictures.
    static constexpr Vector2 Whole[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Declared out here because shape keeps a view into it until the end of the draw.
    std::vector<Vector2> filled;
    if (IsFilled)
        filled = FillPolygon({Method, Origin, Clockwise, _fillAmount});
    std::span<const Vector2> shape = IsFilled ? std::span<const Vector2>(filled) : Whole;
    Vector2 fitted[4];
    // FillPolygon returns an empty list for a fill of 0, so there is nothing to draw.
    if (shape.size() < 3)
        return;
    SDL_Texture* texture = nullptr;
    // The part of the picture shown: all of it, or for a cover the part of its proportions.
    SDL_FRect cover{0.0f, 0.0f, 1.0f, 1.0f};
    // For a fit, the part of the rectangle the picture takes (unit coordinates, y up).
    RectF fit{0.0f, 0.0f, 1.0f, 1.0f};
    if (picture) {
        // The size on screen in pixels; a mirrored object has a negative scale, hence abs.
        float w = std::abs(r.Width * context.Scale * Object().LossyScale().x);
        float h = std::abs(r.Height * context.Scale * Object().LossyScale().y);
        // Guards the divisions below. Without a usable size, Slice, Fit and Cover are ignored and
        // the picture is stretched over the rectangle.
        const bool sized =
            w > 0.0f && h > 0.0f && picture->PixelWidth > 0 && picture->PixelHeight > 0;
        // Tested first, so Slice overrides Fit and Cover; a filled image uses none of the three.
        if (Slice > 0.0f && !IsFilled && sized) {
            // Rasterised at the scale the bands are drawn at, so the corners stay sharp.
            const float pixels = context.Scale * std::abs(Object().LossyScale().y);
            texture = context.Sprites->Texture(
                *picture, static_cast<int>(std::ceil(picture->PixelWidth * pixels)),
                static_cast<int>(std::ceil(picture->PixelHeight * pixels)));
            if (texture)
                DrawSliced(context, texture, color.ToSdl());
            return;
        }
        const float pictureAspect = sized ? static_cast<float>(picture->PixelWidth) /
                                                static_cast<float>(picture->PixelHeight)
                                          : 1.0f;
        // Cover goes before Fit when both are set.
        if (Fit && !Cover && !IsFilled && sized) {
            const float rectAspect = w / h;
            if (rectAspect > pictureAspect) {
                // A square picture in a 200 x 100 rectangle gets width 1 / 2 = 0.5 and X 0.25:
                // centred at full height. w drops to 100, so the texture is requested at the size
                // really drawn.
                fit.Width = pictureAspect / rectAspect;
                fit.X = (1.0f - fit.Width) / 2.0f;
                w *= fit.Width;
            } else {
                fit.Height = rectAspect / pictureAspect;
                fit.Y = (1.0f - fit.Height) / 2.0f;
                h *= fit.Height;
            }
            for (std::size_t i = 0; i < 4; ++i)
                fitted[i] = {fit.X + Whole[i].x * fit.Width, fit.Y + Whole[i].y * fit.Height};
            shape = fitted;
        }
        if (Cover && !IsFilled && sized) {
            const float rectAspect = w / h;
            if (rectAspect > pictureAspect) {
                // The same square covering 200 x 100 shows 0.5 of its height. Texture rows run
                // down, so CoverAlign.y is reversed: 1 gives y = 0, the top half, and 0 gives y =
                // 0.5. Dividing h by 0.5 below then requests a 200 x 200 texture.
                cover.h = pictureAspect / rectAspect;
                cover.y = (1.0f - cover.h) * (1.0f - std::clamp(CoverAlign.y, 0.0f, 1.0f));
            } else {
                cover.w = rectAspect / pictureAspect;
                cover.x = (1.0f - cover.w) * std::clamp(CoverAlign.x, 0.0f, 1.0f);
            }
            // Drawn at the size the whole picture would have, so the part shown stays sharp.
            w /= cover.w;
            h /= cover.h;
        }
        texture = context.Sprites->Texture(*picture, static_cast<int>(std::ceil(w)),
                                           static_cast<int>(std::ceil(h)));
        // A picture that yields no texture draws nothing, rather than a plain coloured shape.
        if (!texture)
            return;
    }
    const SDL_Color c = color.ToSdl();
    // Linear fills are rectangles as well and share this path; only the radial fill needs a fan.
    if (!IsFilled || Method != FillMethod::Radial360) {
        // A rectangle: shape is its corners from the bottom left, counter-clockwise.
        const SDL_FPoint corners[4] = {
            context.ToPixels({r.X + shape[0].x * r.Width, r.Y + shape[0].y * r.Height}),
            context.ToPixels({r.X + shape[1].x * r.Width, r.Y + shape[1].y * r.Height}),
            context.ToPixels({r.X + shape[2].x * r.Width, r.Y + shape[2].y * r.Height}),
            context.ToPixels({r.X + shape[3].x * r.Width, r.Y + shape[3].y * r.Height})};
        // Texture coordinates of the corners, undoing a fit's placement.
        const float u0 = (shape[0].x - fit.X) / fit.Width, u1 = (shape[1].x - fit.X) / fit.Width;
        const float v0 = (shape[0].y - fit.Y) / fit.Height, v2 = (shape[2].y - fit.Y) / fit.Height;
        // The region begins at its top edge, 1 - v2, because texture rows run down. A vertical
        // fill of 0.25 from the bottom has v0 = 0 and v2 = 0.25, giving y 0.75 and height 0.25, so
        // the picture is uncovered and not squeezed.
        const SDL_FRect uv{cover.x + cover.w * u0, cover.y + cover.h * (1.0f - v2),
                           cover.w * (u1 - u0), cover.h * (v2 - v0)};
        DrawQuadRegion(context.Sdl, texture, corners, c, uv);
        return;
    }
    std::vector<SDL_Vertex> vertices;
    for (const Vector2& u : shape)
        vertices.push_back(
            {context.ToPixels({r.X + u.x * r.Width, r.Y + u.y * r.Height}), c, {u.x, 1.0f - u.y}});
    std::vector<int> indices;  // a fan: the fill shapes are convex from their first point
    // A quarter fill from the top has four points, the centre first, which gives the triangles 0 1
    // 2 and 0 2 3.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(context.Sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// Draws the picture as a 3 x 3 grid whose border bands keep their thickness while the rest
// stretches. DrawUi calls it with Slice above 0 and a rectangle of nonzero size on screen, so
// fullX and Slice can serve as divisors.
void Image::DrawSliced(const UiDrawContext& context, SDL_Texture* texture, SDL_Color color) const {
    const RectF& r = context.Rect->Local;
    const Vector2 scale = Object().LossyScale();
    // The bands in the rectangle's own units (the picture is rasterised at the vertical
    // scale), each at most half of the rectangle; a band cut short shows less of the picture.
    const float fullX = Slice * std::abs(scale.y) / std::max(std::abs(scale.x), 1e-6f);
    // With an object scale of 2 x 1 and a Slice of 20, fullX is 10, which the horizontal scale
    // brings back to 20. The cap at half the width keeps the left and right bands from
    // overlapping.
    const float bandX = std::min(fullX, std::abs(r.Width) / 2.0f);
    const float bandY = std::min(Slice, std::abs(r.Height) / 2.0f);
    // A Slice of 20 in a picture 100 pixels wide is 0.2 of the texture; if only half the band
    // fits, it becomes 0.1, so the corner is cropped and not squeezed.
    const float sliceU = Slice / static_cast<float>(Picture->PixelWidth) * bandX / fullX;
    const float sliceV = Slice / static_cast<float>(Picture->PixelHeight) * bandY / Slice;
    // Column and row edges in the rectangle (x right, y up) and in the texture (rows down).
    const float xs[4] = {r.X, r.X + bandX, r.X + r.Width - bandX, r.X + r.Width};
    const float ys[4] = {r.Y, r.Y + bandY, r.Y + r.Height - bandY, r.Y + r.Height};
    const float us[4] = {0.0f, sliceU, 1.0f - sliceU, 1.0f};
    // Runs in step with ys, from the bottom edge up, so the values fall from 1 to 0 and vs[row +
    // 1] is the top of a cell.
    const float vs[4] = {1.0f, 1.0f - sliceV, sliceV, 0.0f};
    // Corner cells keep their size, edge cells stretch along one axis and the centre cell along
    // both.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const SDL_FPoint corners[4] = {context.ToPixels({xs[column], ys[row]}),
                                           context.ToPixels({xs[column + 1], ys[row]}),
                                           context.ToPixels({xs[column + 1], ys[row + 1]}),
                                           context.ToPixels({xs[column], ys[row + 1]})};
            const SDL_FRect uv{us[column], vs[row + 1], us[column + 1] - us[column],
                               vs[row] - vs[row + 1]};
            DrawQuadRegion(context.Sdl, texture, corners, color, uv);
        }
}

void Image::Read(FieldReader& fields) {
    ReadGraphic(fields);
    fields.Asset("Sprite", Picture);
    fields.Field("Cover", Cover);
    fields.Field("Fit", Fit);
    fields.Field("Slice", Slice);
    fields.Field("CoverAlign", CoverAlign);
    fields.Field("IsFilled", IsFilled);
    ReadEnum(fields, "FillMethod", Method, FillMethodNames);
    ReadEnum(fields, "FillOrigin", Origin, FillOriginNames);
    fields.Field("Clockwise", Clockwise);
    // Goes through SetFillAmount rather than straight into the member, so a loaded amount is
    // handled like one set from code.
    float amount = 1.0f;
    if (fields.Field("FillAmount", amount))
        SetFillAmount(amount);
}

void Image::Describe(nlohmann::json& out) const {
    out["Sprite"] = Picture ? Picture->Name : "";
    if (IsFilled)
        out["FillAmount"] = _fillAmount;
}

void TextLabel::SetText(std::string text) {
    // Nothing is rendered here; DrawUi notices that the text differs from the one in its texture.
    _text = std::move(text);
}

// Finds the first size, from the largest down, at which the text fits the box; box and sizes are
// in screen pixels. If even the smallest tried is too big, that one is returned with Fits false.
TextLabel::Fitted TextLabel::Fit(std::string_view text, const TextRasterizer& rasterizer,
                                 const LineBreaker& breaker, float scale, float boxWidth,
                                 float boxHeight) const {
    Fitted fitted;
    const int largest = static_cast<int>(std::lround(FontSize * scale));
    // Capped at FontSize so that the search cannot end above its start. With no minimum set, half
    // the size is the floor: FontSize 30 at scale 2 is tried from 60 down to 30.
    const float least = MinFontSize > 0.0f ? std::min(MinFontSize, FontSize) : FontSize * 0.5f;
    const int smallest = std::max(1, static_cast<int>(std::lround(least * scale)));
    const int width = static_cast<int>(std::floor(boxWidth + 0.5f));
    const int height = static_cast<int>(std::floor(boxHeight + 0.5f));
    for (int points = largest; points > 0;) {
        // Wrapping is redone for each size, because smaller letters move the line ends.
        fitted.Points = points;
        fitted.Lines =
            Wrap && width > 0 ? rasterizer.Wrap(text, points, width, breaker) : std::string(text);
        const TextRasterizer::Size size = rasterizer.Measure(fitted.Lines, points);
        fitted.Width = size.Width;
        fitted.Height = size.Height;
        fitted.Fits = size.Width <= width && size.Height <= height;
        // Without BestFit the first try is final. Otherwise the size shrinks until the text fits
        // or the floor is reached: 60, then 56, then 52.
        if (fitted.Fits || !BestFit || points <= smallest)
            break;
        // Each step about 6% smaller: big enough to settle in a few tries.
        points = std::max(smallest, std::min(points - 1, static_cast<int>(points * 0.94f)));
    }
    return fitted;
}

void TextLabel::DrawUi(const UiDrawContext& context) {
    Color color = EffectiveColor();
    color.a *= context.Alpha;
    if (_text.empty() || color.a <= 0.0f || !context.Text)
        return;
    const int points = static_cast<int>(std::lround(FontSize * context.Scale));
    if (points <= 0)
        return;
    const HorizontalAlign horizontal = static_cast<int>(Alignment) % 3 == 0 ? HorizontalAlign::Left
                                       : static_cast<int>(Alignment) % 3 == 1
                                           ? HorizontalAlign::Center
                                           : HorizontalAlign::Right;
    const RectF& r = context.Rect->Local;
    const int boxWidth = static_cast<int>(std::lround(std::abs(r.Width) * context.Scale));
    const int boxHeight = static_cast<int>(std::lround(std::abs(r.Height) * context.Scale));
    // Serves labels drawn without a breaker in the context; static, so it is built once for all of
    // them.
    static const LineBreaker CommonRules;
    const LineBreaker& breaker = context.Breaker ? *context.Breaker : CommonRules;
    // Layout and rendering are repeated only when one of these inputs changes. The renderer is
    // among them because an SDL texture belongs to the renderer that created it. Colour is not:
    // the text is rendered white and tinted at each draw.
    if (!_texture || _textureOwner != context.Sdl || _textureText != _text ||
        _texturePoints != points || _textureBoxWidth != boxWidth ||
        _textureBoxHeight != boxHeight || _textureLanguage != breaker.Language()) {
        // Dropped before rebuilding, so a failure leaves no outdated text on screen, and the
        // missing texture makes the next draw try again.
        _texture.reset();
        const Fitted fitted = Fit(_text, *context.Text, breaker, context.Scale,
                                  static_cast<float>(boxWidth), static_cast<float>(boxHeight));
        SurfacePtr surface = context.Text->Render(fitted.Lines, fitted.Points, horizontal);
        if (!surface)
            return;
        _texture.reset(SDL_CreateTextureFromSurface(context.Sdl, surface.get()));
        if (!_texture)
            return;
        SDL_SetTextureBlendMode(_texture.get(), SDL_BLENDMODE_BLEND);
        _textureOwner = context.Sdl;
        _textureText = _text;
        // The requested size, not fitted.Points: a label that BestFit made smaller would otherwise
        // fail the check and be rebuilt at each draw.
        _texturePoints = points;
        _textureBoxWidth = boxWidth;
        _textureBoxHeight = boxHeight;
        _textureLanguage = breaker.Language();
        // Kept because the surface is freed at the end of this block, while later draws still
        // place the text by its size.
        _textureWidth = surface->w;
        _textureHeight = surface->h;
    }
    // The text box in the rectangle's own units, placed by the alignment.
    const float w = _textureWidth / context.Scale, h = _textureHeight / context.Scale;
    const int column = static_cast<int>(Alignment) % 3, row = static_cast<int>(Alignment) / 3;
    // Text wider than its box sticks out opposite the aligned edge, or on both sides when centred:
    // 120 units in a box of 100 start 10 units left of it.
    const float x = column == 0 ? r.X : column == 1 ? r.X + (r.Width - w) / 2 : r.XMax() - w;
    const float y = row == 0 ? r.YMax() - h : row == 1 ? r.Y + (r.Height - h) / 2 : r.Y;
    const SDL_FPoint corners[4] = {context.ToPixels({x, y}), context.ToPixels({x + w, y}),
                                   context.ToPixels({x + w, y + h}), context.ToPixels({x, y + h})};
    DrawQuad(context.Sdl, _texture.get(), corners, color.ToSdl());
}

void TextLabel::Read(FieldReader& fields) {
    ReadGraphic(fields);
    fields.Field("Text", _text);
    fields.Field("FontSize", FontSize);
    ReadEnum(fields, "Alignment", Alignment, TextAnchorNames);
    fields.Field("Wrap", Wrap);
    fields.Field("BestFit", BestFit);
    fields.Field("MinFontSize", MinFontSize);
}

void TextLabel::Describe(nlohmann::json& out) const {
    out["Text"] = _text;
}

void ClickEvent::Invoke() {
    const auto listeners = _listeners;  // a listener may add or remove others
    // A listener added during this loop first runs on the next Invoke, and one removed during it
    // still runs now.
    for (const auto& listener : listeners)
        if (listener)
            listener();
}

// Worked out afresh on each call, so one CanvasGroup with Interactable off blocks the buttons on
// its own object and below it. Groups that are themselves inactive or disabled are passed over.
bool Button::IsInteractable() const {
    if (!Interactable || !IsActiveAndEnabled())
        return false;
    for (const GameObject* o = &Object(); o; o = o->Parent())
        if (const auto* group = o->GetComponent<CanvasGroup>();
            group && group->IsActiveAndEnabled() && !group->Interactable)
            return false;
    return true;
}

Color Button::CurrentColor() const {
    // With a DisabledSprite the picture already shows the state, so DisabledColor is not laid over
    // it.
    if (!IsInteractable())
        return DisabledSprite ? NormalColor : DisabledColor;
    return _pressed ? PressedColor : NormalColor;
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press on a blocked button leaves the flag unset, so it does not look pressed if it becomes
    // interactable while held.
    if (IsInteractable())
        _pressed = true;
}

void Button::OnPointerUp(const PointerEventData&) {
    // Cleared without asking IsInteractable, since the button may have been blocked while it was
    // held down.
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    // Asked again here, because the button may have been blocked between press and release.
    if (IsInteractable())
        _onClick.Invoke();
}

void Button::Read(FieldReader& fields) {
    fields.Field("Interactable", Interactable);
    ReadColor(fields, "NormalColor", NormalColor);
    ReadColor(fields, "PressedColor", PressedColor);
    ReadColor(fields, "DisabledColor", DisabledColor);
    fields.Asset("PressedSprite", PressedSprite);
    fields.Asset("DisabledSprite", DisabledSprite);
}

void Button::Describe(nlohmann::json& out) const {
    // Reports the button's own flag and not IsInteractable(), so a group that blocks it does not
    // show here.
    out["Interactable"] = Interactable;
}

// OnBack, when set, replaces the button. Otherwise this acts as a click on BackButton, and does
// nothing while that button could not be clicked itself.
void ModalLayer::Back() {
    if (OnBack)
        OnBack();
    else if (BackButton && BackButton->IsActiveAndEnabled() && BackButton->IsInteractable())
        BackButton->OnClick().Invoke();
}

void ModalLayer::Read(FieldReader& fields) {
    fields.Reference("BackButton", BackButton);
    fields.Field("BackOnOutsidePress", BackOnOutsidePress);
    fields.References("Beside", Beside);
}

void ModalLayer::OnEnable() {
    // The nearest canvas, looked for from this object upwards, gives the order; with no canvas it
    // stays 0.
    int sortOrder = 0;
    for (const GameObject* o = &Object(); o; o = o->Parent())
        if (const auto* canvas = o->GetComponent<Canvas>()) {
            sortOrder = canvas->SortOrder;
            break;
        }
    // The callback captures this, so the layer must not outlast the component; OnDisable takes it
    // off the stack.
    GetWorld().Modals().Push(
        Object(), sortOrder, [this] { Back(); }, BackOnOutsidePress, Beside);
}

void ModalLayer::OnDisable() {
    GetWorld().Modals().Remove(Object());
}

}  // namespace Engine
