#include "engine/render/DrawHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"

namespace Engine {

void DrawQuad(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
              SDL_Color color, bool flipX, bool flipY) {
    const bool upright = corners[0].y == corners[1].y && corners[0].x == corners[3].x &&
                         corners[2].x == corners[1].x && corners[2].y == corners[3].y;
    if (texture && upright) {
        // Unrotated pictures are copied, which samples texels exactly.
        const float x0 = std::min(corners[0].x, corners[1].x);
        const float y0 = std::min(corners[0].y, corners[3].y);
        const SDL_FRect dst{x0, y0, std::abs(corners[1].x - corners[0].x),
                            std::abs(corners[3].y - corners[0].y)};
        const bool mirrorX = (corners[1].x < corners[0].x) != flipX;
        const bool mirrorY = (corners[3].y > corners[0].y) != flipY;  // top drawn below bottom
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(sdl, texture, nullptr, &dst, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = flipY ? 0.0f : 1.0f, v1 = 1.0f - v0;  // texture rows run downwards
    const SDL_Vertex v[4] = {{corners[0], color, {u0, v0}},
                             {corners[1], color, {u1, v0}},
                             {corners[2], color, {u1, v1}},
                             {corners[3], color, {u0, v1}}};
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
