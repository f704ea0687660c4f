/*
 * Turns quads, outlines, triangles and soft discs into SDL draw calls. DrawQuad reduces flips to a
 * texture region and hands it to DrawQuadRegion, which copies rectangles, by strips where the
 * texture's coverage allows, and sends other shapes as triangles. StripBuilder instead gathers
 * vertices and indices until Draw submits and clears them. The textured paths change tint and
 * blend state that belongs to the texture or renderer, so they put it back before returning.
 */
#include "engine/render/DrawHelpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FieldReader.h"

namespace Engine {

void DrawQuad(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
              SDL_Color color, bool flipX, bool flipY, bool byStrips) {
    // A flip is a negative extent starting at the far edge: flipX gives x 1 and w -1, so u runs
    // from 1 down to 0.
    SDL_FRect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f,
                 flipY ? -1.0f : 1.0f};
    DrawQuadRegion(sdl, texture, corners, color, uv, byStrips);
}

void DrawQuadRegion(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                    SDL_Color color, SDL_FRect uv, bool byStrips) {
    // Texture rows run downwards: the quad's bottom edge takes the region's bottom row.
    const float u0 = uv.x, u1 = uv.x + uv.w;
    const float vBottom = uv.y + uv.h, vTop = uv.y;
    // Along the picture's bottom edge and up its left edge, in pixels (y down).
    const float ex = corners[1].x - corners[0].x, ey = corners[1].y - corners[0].y;
    const float fx = corners[3].x - corners[0].x, fy = corners[3].y - corners[0].y;
    const float width = std::hypot(ex, ey), height = std::hypot(fx, fy);
    // The dot product over both lengths is the cosine of the corner angle, so up to 0.001 counts
    // as square. A side of zero length fails the test, which also keeps it out of the copy path.
    const bool rectangular =
        width > 0.0f && height > 0.0f && std::abs(ex * fx + ey * fy) <= 1e-3f * width * height;
    int tw = 0, th = 0;
    if (texture && rectangular && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
        // Rectangles are copied: exact texels, where SDL's software geometry path bends large
        // textured triangles.
        // Edges rounded, not the size: regions that share an edge share its texel column.
        const int x0 = static_cast<int>(std::lround(std::min(u0, u1) * tw));
        // In a texture 10 texels wide, a region ending at u 0.25 and one starting there both round
        // 2.5 to 3, so they take columns 0 to 3 and 3 to 5.
        const int x1 = static_cast<int>(std::lround(std::max(u0, u1) * tw));
        const int y0 = static_cast<int>(std::lround(std::min(vTop, vBottom) * th));
        const int y1 = static_cast<int>(std::lround(std::max(vTop, vBottom) * th));
        const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        // A region much thinner than a texel can round to no texels at all; nothing is drawn then.
        if (src.w <= 0 || src.h <= 0)
            return;
        // With a null centre SDL turns the copy about the middle of dst, so the unrotated
        // rectangle is placed around the quad's own centre: the first corner plus half of both
        // edges.
        const float cx = corners[0].x + (ex + fx) * 0.5f, cy = corners[0].y + (ey + fy) * 0.5f;
        const SDL_FRect dst{cx - width * 0.5f, cy - height * 0.5f, width, height};
        const double angle = std::atan2(ey, ex) * static_cast<double>(RadToDeg);
        // Unmirrored, the left edge goes up the screen from the bottom edge.
        const bool mirrored = ex * fy - ey * fx > 0.0f;
        const bool flipX = uv.w < 0.0f;
        // A mirrored quad equals a turned one flipped vertically, and a region of negative height
        // flips once more, so the two cancel. A bottom edge of (10, 0) with a left edge of (0, 10)
        // has cross product 100 and counts as mirrored.
        const bool flipY = mirrored != (uv.h < 0.0f);
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // Upright and unmirrored, a texture whose coverage is known is drawn where it shows.
        const auto* coverage =
            byStrips ? static_cast<const PictureCoverage*>(SDL_GetTextureUserData(texture))
                     : nullptr;
        // Strips are axis-aligned and indexed by texel, hence the level bottom edge pointing right
        // and the matching size. If DrawByStrips declines, the ordinary copy below still draws the
        // picture.
        if (coverage && flip == 0 && ex > 0.0f && std::abs(ey) <= 1e-4f * width &&
            coverage->Width == tw && coverage->Height == th &&
            DrawByStrips(sdl, texture, *coverage, src, dst, color))
            return;
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(sdl, texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        // Colour and alpha modulation stay on the texture after the call, so without this reset
        // the tint would carry over into its next draw.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    // Flat colours, skewed quads and textures that cannot be queried end up here. The colour
    // travels in the vertices, so there is no modulation to undo.
    const SDL_Vertex v[4] = {{corners[0], color, {u0, vBottom}},
                             {corners[1], color, {u1, vBottom}},
                             {corners[2], color, {u1, vTop}},
                             {corners[3], color, {u0, vTop}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, texture, v, 4, indices, 6);
}

// Each strip has rows from Top to End, with the opaque ones starting at Solid. An opaque colour
// takes two passes, blended rows first and then the opaque rows without blending; a translucent
// one blends everything in a single pass.
bool DrawByStrips(SDL_Renderer* sdl, SDL_Texture* texture, const PictureCoverage& coverage,
                  const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color) {
    if (coverage.Strips.empty() || src.w <= 0 || src.h <= 0)
        return false;
    const float sx = dst.w / static_cast<float>(src.w);
    const float sy = dst.h / static_cast<float>(src.h);
    // Sums and differences of values on this grid are exact in a float.
    auto snap = [](float v) { return std::round(v * 256.0f) / 256.0f; };
    // A part of the picture: texels [x0, x1) x [y0, y1) cut to src, copied, or filled with
    // its one colour.
    auto draw = [&](int x0, int x1, int y0, int y1, const SDL_Color* flat) {
        y0 = std::max(y0, src.y);
        y1 = std::min(y1, src.y + src.h);
        if (x1 <= x0 || y1 <= y0)
            return;
        // The far edge is snapped too and the size taken as the difference; snapping the size by
        // itself could leave this part's end off its neighbour's start.
        const float left = snap(dst.x + static_cast<float>(x0 - src.x) * sx);
        const float top = snap(dst.y + static_cast<float>(y0 - src.y) * sy);
        const SDL_FRect to{left, top, snap(dst.x + static_cast<float>(x1 - src.x) * sx) - left,
                           snap(dst.y + static_cast<float>(y1 - src.y) * sy) - top};
        if (flat) {
            SDL_SetRenderDrawColor(sdl, flat->r, flat->g, flat->b, flat->a);
            SDL_RenderFillRectF(sdl, &to);
            return;
        }
        const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyF(sdl, texture, &part, &to);
    };
    // Each pass draws runs of neighbouring strips whose rows agree as one part, each strip
    // cut to the columns of src.
    auto pass = [&](auto rows, auto flatOf) {
        const auto& strips = coverage.Strips;
        auto left = [&](std::size_t k) { return std::max(strips[k].X, src.x); };
        auto right = [&](std::size_t k) {
            return std::min(strips[k].X + strips[k].Width, src.x + src.w);
        };
        // Copied strips have null colours on both sides and so match each other, while a filled
        // strip never joins a copied one.
        auto same = [](const SDL_Color* a, const SDL_Color* b) {
            return a == b || (a && b && a->r == b->r && a->g == b->g && a->b == b->b);
        };
        for (std::size_t i = 0; i < strips.size();) {
            if (right(i) <= left(i)) {
                ++i;
                continue;
            }
            const auto [y0, y1] = rows(strips[i]);
            const SDL_Color* flat = flatOf(strips[i]);
            std::size_t j = i + 1;
            // Neighbours that all have rows 4 to 20 become one draw; a strip with rows 5 to 20
            // ends the run and starts the next.
            while (j < strips.size() && right(j) > left(j) &&
                   rows(strips[j]) == std::pair{y0, y1} && same(flatOf(strips[j]), flat))
                ++j;
            // One rectangle spans the whole run, so the strips have to be stored left to right
            // without gaps.
            draw(left(i), right(j - 1), y0, y1, flat);
            i = j;
        }
    };
    auto copied = [](const PictureCoverage::Strip&) -> const SDL_Color* { return nullptr; };
    const bool opaque = color.a == 255;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // With Top 2, Solid 10 and End 30, an opaque colour blends rows 2 to 9 here and leaves 10 to
    // 29 to the second pass; a translucent one blends 2 to 29. Where Top equals Solid the part is
    // empty and draw drops it.
    pass(
        [&](const PictureCoverage::Strip& s) {
            return std::pair{s.Top, opaque ? s.Solid : s.End};
        },
        copied);
    if (opaque) {
        // Untinted, opaque rows of one colour are filled: no texel to read.
        const bool untinted = color.r == 255 && color.g == 255 && color.b == 255;
        auto filled = [untinted](const PictureCoverage::Strip& s) -> const SDL_Color* {
            return untinted && s.Flat ? &s.Color : nullptr;
        };
        // The initial value is what gets restored if the query fails.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // Filling strips sets the renderer's draw colour, so the caller's colour is kept here and
        // put back after the pass.
        SDL_Color drawColour{};
        SDL_GetRenderDrawColor(sdl, &drawColour.r, &drawColour.g, &drawColour.b, &drawColour.a);
        {
            // Copies follow the texture's blend mode and fills the renderer's, so both have to be
            // switched off. The inner scope restores the renderer's mode as soon as the pass ends.
            const OpaqueDraws unblended(sdl, true);
            pass([](const PictureCoverage::Strip& s) { return std::pair{s.Solid, s.End}; }, filled);
        }
        SDL_SetRenderDrawColor(sdl, drawColour.r, drawColour.g, drawColour.b, drawColour.a);
        SDL_SetTextureBlendMode(texture, mode);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// _changed is set only when the mode was really switched. A guard nested in another finds blending
// already off and does nothing, so the outer one restores the original mode.
OpaqueDraws::OpaqueDraws(SDL_Renderer* sdl, bool opaque) : _sdl(sdl) {
    if (!opaque || SDL_GetRenderDrawBlendMode(sdl, &_mode) != 0 || _mode == SDL_BLENDMODE_NONE)
        return;
    _changed = SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE) == 0;
}

OpaqueDraws::~OpaqueDraws() {
    if (_changed)
        SDL_SetRenderDrawBlendMode(_sdl, _mode);
}

// SDL takes colours per vertex, so each point is copied into a vertex of the same colour; indices
// refer to positions in points.
void DrawTriangles(SDL_Renderer* sdl, std::span<const SDL_FPoint> points,
                   std::span<const int> indices, SDL_Color color) {
    if (points.empty() || indices.empty())
        return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const SDL_FPoint& p : points)
        vertices.push_back({p, color, {0.0f, 0.0f}});
    SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// Each edge, including the one from the last point back to the first, becomes its own quad
// reaching half the width to either side.
void DrawOutline(SDL_Renderer* sdl, std::span<const SDL_FPoint> points, float width,
                 SDL_Color color) {
    const std::size_t n = points.size();
    if (n < 2 || width <= 0.0f)
        return;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FPoint a = points[i], b = points[(i + 1) % n];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A repeated point gives an edge without direction, and the division below would be by
        // zero.
        if (length == 0.0f)
            continue;
        // The edge's normal scaled to half the width: from (0, 0) to (10, 0) with width 4 it is
        // (0, 2), so the quad spans y -2 to 2.
        const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{a.x + nx, a.y + ny}, color, {0, 0}});
        vertices.push_back({{b.x + nx, b.y + ny}, color, {0, 0}});
        vertices.push_back({{b.x - nx, b.y - ny}, color, {0, 0}});
        vertices.push_back({{a.x - nx, a.y - ny}, color, {0, 0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!indices.empty())
        SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

void StripBuilder::Quad(Vector2 a, Vector2 b, Vector2 offsetA, Vector2 offsetB, SDL_Color inner) {
    // Only alpha drops to zero; keeping the same red, green and blue lets the rim fade without
    // shifting in hue.
    SDL_Color outer = inner;
    outer.a = 0;
    Quad(a, b, offsetA, offsetB, inner, outer);
}

void StripBuilder::Quad(Vector2 a, Vector2 b, Vector2 offsetA, Vector2 offsetB, SDL_Color inner,
                        SDL_Color outer) {
    // Indices count from the vertices already gathered, so many shapes can share one buffer.
    const int base = static_cast<int>(_vertices.size());
    const Vector2 c = b + offsetB, d = a + offsetA;
    _vertices.push_back({{a.x, a.y}, inner, {0, 0}});
    _vertices.push_back({{b.x, b.y}, inner, {0, 0}});
    _vertices.push_back({{c.x, c.y}, outer, {0, 0}});
    _vertices.push_back({{d.x, d.y}, outer, {0, 0}});
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void StripBuilder::Draw(SDL_Renderer* sdl) {
    if (!_indices.empty())
        SDL_RenderGeometry(sdl, nullptr, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
    // Cleared even when nothing was drawn, so no shape is submitted twice; clear keeps the
    // vectors' storage for the next round.
    _vertices.clear();
    _indices.clear();
}

void StripBuilder::SoftDisc(SDL_FPoint centre, float radius, SDL_Color color) {
    if (radius <= 0.0f || color.a == 0)
        return;
    // Enough rim points that the disc looks round at its size on screen.
    const int rim = std::clamp(static_cast<int>(radius * 0.8f), 10, 48);
    SDL_Color edge = color;
    edge.a = 0;
    const int base = static_cast<int>(_vertices.size());
    _vertices.push_back({centre, color, {0, 0}});
    // A solid core to half the radius, then a fade to the rim.
    SDL_Color core = color;
    // Alpha 200 at the centre becomes 150 at half the radius and 0 at the rim. The product is an
    // int, so 255 * 3 does not overflow a byte.
    core.a = static_cast<Uint8>(color.a * 3 / 4);
    for (int k = 0; k < rim; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(rim);
        const float cx = std::cos(angle), sy = std::sin(angle);
        _vertices.push_back(
            {{centre.x + cx * radius * 0.5f, centre.y + sy * radius * 0.5f}, core, {0, 0}});
        _vertices.push_back({{centre.x + cx * radius, centre.y + sy * radius}, edge, {0, 0}});
    }
    for (int k = 0; k < rim; ++k) {
        // After the centre, vertices come in pairs of inner and outer: k = 2 uses base + 5 and
        // base + 6. The modulo joins the last sector to the first. Each sector is one triangle at
        // the core and two in the fading ring.
        const int inner = base + 1 + 2 * k, outer = inner + 1;
        const int nextInner = base + 1 + 2 * ((k + 1) % rim), nextOuter = nextInner + 1;
        _indices.insert(_indices.end(), {base, inner, nextInner, inner, outer, nextOuter, inner,
                                         nextOuter, nextInner});
    }
}

void DrawSoftDisc(SDL_Renderer* sdl, SDL_FPoint centre, float radius, SDL_Color color) {
    StripBuilder disc;
    disc.SoftDisc(centre, radius, color);
    disc.Draw(sdl);
}

// When the field yields nothing, color keeps its value, so callers can preset a default. Three
// parts set alpha to 1 instead of keeping the earlier alpha.
bool ReadColor(FieldReader& fields, std::string_view key, Color& color) {
    std::vector<float> parts;
    if (!fields.Field(key, parts))
        return false;
    if (parts.size() != 3 && parts.size() != 4)
        fields.Fail(key, "expected [r, g, b] or [r, g, b, a]");
    color = {parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f};
    return true;
}

}  // namespace Engine
