#include "engine/render/DrawHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"

namespace Engine {

void DrawQuad(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
              SDL_Color color, bool flipX, bool flipY) {
    SDL_FRect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f,
                 flipY ? -1.0f : 1.0f};
    DrawQuadRegion(sdl, texture, corners, color, uv);
}

void DrawQuadRegion(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                    SDL_Color color, SDL_FRect uv) {
    // Texture rows run downwards: the quad's bottom edge takes the region's bottom row.
    const float u0 = uv.x, u1 = uv.x + uv.w;
    const float vBottom = uv.y + uv.h, vTop = uv.y;
    // Along the picture's bottom edge and up its left edge, in pixels (y down).
    const float ex = corners[1].x - corners[0].x, ey = corners[1].y - corners[0].y;
    const float fx = corners[3].x - corners[0].x, fy = corners[3].y - corners[0].y;
    const float width = std::hypot(ex, ey), height = std::hypot(fx, fy);
    const bool rectangular =
        width > 0.0f && height > 0.0f && std::abs(ex * fx + ey * fy) <= 1e-3f * width * height;
    int tw = 0, th = 0;
    if (texture && rectangular && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
        // Rectangles are copied: exact texels, where SDL's software geometry path bends large
        // textured triangles.
        const SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * tw)),
                           static_cast<int>(std::lround(std::min(vTop, vBottom) * th)),
                           static_cast<int>(std::lround(std::abs(uv.w) * tw)),
                           static_cast<int>(std::lround(std::abs(uv.h) * th))};
        if (src.w <= 0 || src.h <= 0)
            return;
        const float cx = corners[0].x + (ex + fx) * 0.5f, cy = corners[0].y + (ey + fy) * 0.5f;
        const SDL_FRect dst{cx - width * 0.5f, cy - height * 0.5f, width, height};
        const double angle = std::atan2(ey, ex) * 180.0 / 3.14159265358979323846;
        // Unmirrored, the left edge goes up the screen from the bottom edge.
        const bool mirrored = ex * fy - ey * fx > 0.0f;
        const bool flipX = uv.w < 0.0f;
        const bool flipY = mirrored != (uv.h < 0.0f);
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(sdl, texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    const SDL_Vertex v[4] = {{corners[0], color, {u0, vBottom}},
                             {corners[1], color, {u1, vBottom}},
                             {corners[2], color, {u1, vTop}},
                             {corners[3], color, {u0, vTop}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, texture, v, 4, indices, 6);
}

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
        if (length == 0.0f)
            continue;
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
