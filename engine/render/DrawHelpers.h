#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpriteCache.h"

namespace Engine {

class FieldReader;

// A quad with its corners in pixels, in the order bottom left, bottom right, top right, top
// left of the picture; texture may be null for a flat colour. An upright, unmirrored texture
// that carries its coverage (as the sprite cache's do where it is measured) is drawn by
// strips unless byStrips is false.
void DrawQuad(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
              SDL_Color color, bool flipX = false, bool flipY = false, bool byStrips = true);
// Part of a texture on a quad: uv is the part in unit texture coordinates (rows downwards).
void DrawQuadRegion(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                    SDL_Color color, SDL_FRect uv, bool byStrips = true);
// The src part of a texture drawn upright and unmirrored into dst by its coverage's strips:
// empty rows are skipped and, under an opaque colour, opaque rows written without blending.
// Edges go on a 1/256 pixel grid so neighbouring parts meet exactly (for renderers that take
// fractional rectangles as they are). False, drawing nothing, when the coverage has no strips.
bool DrawByStrips(SDL_Renderer* sdl, SDL_Texture* texture, const PictureCoverage& coverage,
                  const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color);
// While alive, untextured draws of an opaque colour replace what is under them instead of
// blending with it: the same picture, without reading the pixels they cover.
class OpaqueDraws {
public:
    OpaqueDraws(SDL_Renderer* sdl, bool opaque);
    ~OpaqueDraws();
    OpaqueDraws(const OpaqueDraws&) = delete;
    OpaqueDraws& operator=(const OpaqueDraws&) = delete;

private:
    SDL_Renderer* _sdl;
    SDL_BlendMode _mode = SDL_BLENDMODE_BLEND;
    bool _changed = false;
};

// Triangles (index triples) over points, in one colour.
void DrawTriangles(SDL_Renderer* sdl, std::span<const SDL_FPoint> points,
                   std::span<const int> indices, SDL_Color color);
// A closed outline as quads of the given width in pixels.
void DrawOutline(SDL_Renderer* sdl, std::span<const SDL_FPoint> points, float width,
                 SDL_Color color);

// Quads along a line, each from a segment a-b to the segment moved by offsetA and offsetB,
// coloured inner at the line and outer at the moved edge (by default inner made
// transparent: a soft rim), and soft discs; all drawn in one call, in the order added.
// Kept between frames, its buffers are reused.
class StripBuilder {
public:
    void Quad(Vector2 a, Vector2 b, Vector2 offsetA, Vector2 offsetB, SDL_Color inner);
    void Quad(Vector2 a, Vector2 b, Vector2 offsetA, Vector2 offsetB, SDL_Color inner,
              SDL_Color outer);
    // As DrawSoftDisc draws it.
    void SoftDisc(SDL_FPoint centre, float radius, SDL_Color color);
    void Draw(SDL_Renderer* sdl);

private:
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

// A disc that fades from color at its centre to transparent at its rim.
void DrawSoftDisc(SDL_Renderer* sdl, SDL_FPoint centre, float radius, SDL_Color color);

// Reads a colour field written as [r, g, b] or [r, g, b, a] with parts 0..1.
bool ReadColor(FieldReader& fields, std::string_view key, Color& color);

}  // namespace Engine
