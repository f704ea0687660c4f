#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/SdlHandles.h"

namespace Engine {

class FieldReader;

// A quad with its corners in pixels, in the order bottom left, bottom right, top right, top
// left of the picture; texture may be null for a flat colour.
void DrawQuad(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
              SDL_Color color, bool flipX = false, bool flipY = false);
// Part of a texture on a quad: uv is the part in unit texture coordinates (rows downwards).
void DrawQuadRegion(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                    SDL_Color color, SDL_FRect uv);
// Triangles (index triples) over points, in one colour.
void DrawTriangles(SDL_Renderer* sdl, std::span<const SDL_FPoint> points,
                   std::span<const int> indices, SDL_Color color);
// A closed outline as quads of the given width in pixels.
void DrawOutline(SDL_Renderer* sdl, std::span<const SDL_FPoint> points, float width,
                 SDL_Color color);

// Reads a colour field written as [r, g, b] or [r, g, b, a] with parts 0..1.
bool ReadColor(FieldReader& fields, std::string_view key, Color& color);

}  // namespace Engine
