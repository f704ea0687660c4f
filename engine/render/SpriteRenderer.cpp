#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/render/DrawHelpers.h"

namespace Engine {

void SpriteRenderer::Corners(Vector2 (&world)[4]) const {
    const Vector2 h = Size() * 0.5f;
    const Affine2D m = Object().LocalToWorld();
    world[0] = m.Point({-h.x, -h.y});
    world[1] = m.Point({h.x, -h.y});
    world[2] = m.Point({h.x, h.y});
    world[3] = m.Point({-h.x, h.y});
}

bool SpriteRenderer::Bounds(Vector2& min, Vector2& max) const {
    if (!Picture)
        return false;
    Vector2 c[4];
    Corners(c);
    min = max = c[0];
    for (const Vector2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}

void SpriteRenderer::Draw(const DrawContext& context) {
    if (!Picture || !context.Sdl || Tint.a <= 0.0f)
        return;
    Vector2 c[4];
    Corners(c);
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = context.ToPixels(c[i]);
    auto edge = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const int w = static_cast<int>(std::ceil(edge(px[0], px[1])));
    const int h = static_cast<int>(std::ceil(edge(px[0], px[3])));
    SDL_Texture* texture = context.Sprites->Texture(*Picture, w, h);
    if (!texture)
        return;
    DrawQuad(context.Sdl, texture, px, Tint.ToSdl(), FlipX, FlipY);
}

void SpriteRenderer::Read(FieldReader& fields) {
    ReadSorting(fields);
    fields.Asset("Sprite", Picture);
    ReadColor(fields, "Color", Tint);
    fields.Field("FlipX", FlipX);
    fields.Field("FlipY", FlipY);
    float ppu = 0.0f;
    if (fields.Field("PixelsPerUnit", ppu) && Picture) {
        if (ppu <= 0.0f)
            fields.Fail("PixelsPerUnit", "must be above 0");
        // The asset is shared; this renderer gets its own copy with its own scale.
        auto own = std::make_shared<Sprite>(*Picture);
        own->PixelsPerUnit = ppu;
        Picture = std::move(own);
    }
}

void SpriteRenderer::Describe(nlohmann::json& out) const {
    out["Sprite"] = Picture ? Picture->Name : "";
    out["Visible"] = IsVisible();
}

}  // namespace Engine
