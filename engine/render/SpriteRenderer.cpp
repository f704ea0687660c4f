/*
 * Draws a picture as a quad: the object's corners are worked out in world units, turned into
 * pixels, and the edge lengths in pixels decide how large a raster to ask of the sprite cache.
 * Prepare and Draw go through the same corner and size steps, so the raster asked for ahead is the
 * one the draw looks up. A gradient picture skips the cache and is drawn from corner colours
 * unless the context sets FillAsBefore. The fill below goes down before the picture, which then
 * covers the overlap.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/render/DrawHelpers.h"

namespace Engine {

namespace {
// How far below its picture a fill reaches: past the bottom of any view of the scenery.
constexpr float FillDepth = 1000.0f;
}  // namespace

// Order matters to every user of these corners: lower left, lower right, upper right, upper left
// in the object's own space, with y growing upwards.
void SpriteRenderer::Corners(Vector2 (&world)[4]) const {
    const Vector2 h = Size() * 0.5f;
    const Affine2D m = Object().LocalToWorld();
    world[0] = m.Point({-h.x, -h.y});
    world[1] = m.Point({h.x, -h.y});
    world[2] = m.Point({h.x, h.y});
    world[3] = m.Point({-h.x, h.y});
}

// The larger of the two ratios scales both axes, so proportions hold and the other axis
// overshoots. A view 6 units to the side with a half width of 8 gives a reach of 14; a picture 4
// wide needs 14 / 2 = 7 for that.
void SpriteRenderer::CoverCorners(const CameraView& view, Vector2 (&world)[4]) const {
    Corners(world);
    const Vector2 centre = Object().Position().XY();
    const Vector2 size = Size();
    // A picture without size would divide by zero below; its corners stay unscaled.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    // Even scale that reaches every edge of the view from where the object stands.
    const Vector2 reach{std::abs(view.Position.x - centre.x) + view.HalfWidth(),
                        std::abs(view.Position.y - centre.y) + view.Size};
    const float scale = std::max(reach.x / (size.x * 0.5f), reach.y / (size.y * 0.5f));
    for (Vector2& corner : world)
        corner = centre + (corner - centre) * std::max(scale, 0.0f);
}

// Without a picture the result is false and min and max are left untouched.
bool SpriteRenderer::Bounds(Vector2& min, Vector2& max) const {
    if (!Picture)
        return false;
    if (CoverView) {
        // It covers whatever view looks at it.
        constexpr float Everywhere = 1e6f;
        min = {-Everywhere, -Everywhere};
        max = {Everywhere, Everywhere};
        return true;
    }
    Vector2 c[4];
    Corners(c);
    // The box is taken over all four corners because rotation or mirroring can make any of them
    // the extreme one.
    min = max = c[0];
    for (const Vector2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // The fill is drawn outside the quad, so the box has to reach down with it or the object could
    // count as out of view while its fill still shows.
    if (HasFillBelow)
        min.y -= FillDepth;
    return true;
}

void SpriteRenderer::DrawnCorners(const DrawContext& context, Vector2 (&world)[4],
                                  SDL_FPoint (&px)[4]) const {
    if (CoverView)
        CoverCorners(*context.View, world);
    else
        Corners(world);
    for (int i = 0; i < 4; ++i)
        px[i] = context.ToPixels(world[i]);
}

// Lengths are measured along the quad's edges, so turning the object does not change the size.
// Edges of 200.3 and 99.5 pixels become 201 and 100; a RasterScale of 0.5 then gives 101 by 50.
// Neither side goes below 1.
std::pair<int, int> SpriteRenderer::RasterSize(const SDL_FPoint (&px)[4]) const {
    auto edge = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const int w = static_cast<int>(std::ceil(edge(px[0], px[1])));
    const int h = static_cast<int>(std::ceil(edge(px[0], px[3])));
    // RasterScale is a public field that code can set without passing the check in Read.
    const float raster = std::clamp(RasterScale, 0.01f, 1.0f);
    return {std::max(1, static_cast<int>(std::ceil(w * raster))),
            std::max(1, static_cast<int>(std::ceil(h * raster)))};
}

// The early return matches the cases in which Draw reads no texture, so no raster is made for
// nothing.
void SpriteRenderer::Prepare(const DrawContext& context) {
    if (!Picture || !context.Sprites || Tint.a <= 0.0f ||
        (Picture->Gradient && !context.FillAsBefore))
        return;
    Vector2 c[4];
    SDL_FPoint px[4];
    DrawnCorners(context, c, px);
    const auto [w, h] = RasterSize(px);
    context.Sprites->Prepare(*Picture, w, h);
}

void SpriteRenderer::Draw(const DrawContext& context) {
    if (!Picture || !context.Sdl || Tint.a <= 0.0f)
        return;
    Vector2 c[4];
    SDL_FPoint px[4];
    DrawnCorners(context, c, px);
    if (HasFillBelow) {
        // From the picture's bottom edge straight down past the view, overlapping the edge
        // by a pixel so no seam shows.
        const float bottom = context.View->Min().y - 1.0f;
        // One pixel in world units: 0.02 at 50 pixels per unit. The lower limit keeps the division
        // finite.
        const float overlap = 1.0f / std::max(context.View->PixelsPerUnit(), 1e-3f);
        const SDL_FPoint fill[4] = {context.ToPixels({c[0].x, bottom}),
                                    context.ToPixels({c[1].x, bottom}),
                                    context.ToPixels(c[1] + Vector2{0.0f, overlap}),
                                    context.ToPixels(c[0] + Vector2{0.0f, overlap})};
        const SDL_Color color = (FillBelow * Tint).ToSdl();
        const OpaqueDraws opaque(context.Sdl, color.a == 255 && !context.FillAsBefore);
        // A picture whose lower edge is already below the view leaves nothing to fill.
        if (c[0].y > bottom)
            DrawQuad(context.Sdl, nullptr, fill, color);
    }
    if (Picture->Gradient && !context.FillAsBefore) {
        DrawGradient(context.Sdl, px);
        return;
    }
    const auto [w, h] = RasterSize(px);
    SDL_Texture* texture = context.Sprites->Texture(*Picture, w, h);
    if (!texture)
        return;
    // A smaller raster is stretched up to the quad, and linear filtering hides its coarse pixels.
    if (RasterScale < 1.0f)
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    DrawQuad(context.Sdl, texture, px, Tint.ToSdl(), FlipX, FlipY, !context.FillAsBefore);
}

void SpriteRenderer::DrawGradient(SDL_Renderer* sdl, const SDL_FPoint (&px)[4]) const {
    // Colours at the corners blend down the quad as the rasterised picture does, with no
    // texture to read; opaque, it is written without blending.
    const SDL_Color top = (Picture->Gradient->Top * Tint).ToSdl();
    const SDL_Color bottom = (Picture->Gradient->Bottom * Tint).ToSdl();
    // The first two corners are the lower edge. FlipY swaps the colours instead of the corners;
    // FlipX needs nothing, as the colour does not vary across.
    const SDL_Color lower = FlipY ? top : bottom, upper = FlipY ? bottom : top;
    const SDL_Vertex v[4] = {{px[0], lower, {0, 0}},
                             {px[1], lower, {0, 0}},
                             {px[2], upper, {0, 0}},
                             {px[3], upper, {0, 0}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const OpaqueDraws opaque(sdl, top.a == 255 && bottom.a == 255);
    SDL_RenderGeometry(sdl, nullptr, v, 4, indices, 6);
}

// The sprite has to be read before PixelsPerUnit, which copies the picture it finds.
void SpriteRenderer::Read(FieldReader& fields) {
    ReadSorting(fields);
    fields.Asset("Sprite", Picture);
    ReadColor(fields, "Color", Tint);
    fields.Field("FlipX", FlipX);
    fields.Field("FlipY", FlipY);
    fields.Field("CoverView", CoverView);
    if (fields.Field("RasterScale", RasterScale) && (RasterScale <= 0.0f || RasterScale > 1.0f))
        fields.Fail("RasterScale", "must be above 0 and at most 1");
    // The old value is kept when this read brings no colour, so a fill set earlier survives.
    HasFillBelow = ReadColor(fields, "FillBelow", FillBelow) || HasFillBelow;
    float ppu = 0.0f;
    if (fields.Field("PixelsPerUnit", ppu) && Picture) {
        if (ppu <= 0.0f)
            fields.Fail("PixelsPerUnit", "must be above 0");
        // The asset is shared; this renderer gets its own copy with its own scale.
        auto own = std::make_shared<Sprite>(*Picture);
        // Changing the scale on the shared sprite would resize every other renderer that uses it.
        own->PixelsPerUnit = ppu;
        Picture = std::move(own);
    }
}

void SpriteRenderer::Describe(nlohmann::json& out) const {
    out["Sprite"] = Picture ? Picture->Name : "";
    out["Visible"] = IsVisible();
}

}  // namespace Engine
