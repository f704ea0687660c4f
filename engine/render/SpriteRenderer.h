#pragma once

#include <memory>
#include <utility>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Draws a sprite centred on its object, with the object's rotation, scale and mirroring.
// A background can cover the whole view instead (CoverView: scaled evenly until no edge of
// the view shows), and a layer of scenery can be continued below its picture down past the
// bottom of the view in one colour (FillBelow), so no dip of the ground shows what is behind.
class SpriteRenderer final : public WorldRenderer {
public:
    std::shared_ptr<Sprite> Picture;
    Color Tint;  // colour and alpha
    bool FlipX = false;
    bool FlipY = false;
    bool CoverView = false;
    // Pictures without fine detail (a sky's gradient) can be drawn from a smaller raster,
    // smoothly stretched: this share of the drawn size, 0 to 1. Saves texture memory.
    float RasterScale = 1.0f;
    bool HasFillBelow = false;
    Color FillBelow;

    // The sprite's size in world units before the object's scale.
    Vector2 Size() const { return Picture ? Picture->WorldSize() : Vector2{}; }
    bool Bounds(Vector2& min, Vector2& max) const override;
    void Draw(const DrawContext& context) override;
    void Prepare(const DrawContext& context) override;
    void Read(FieldReader& fields) override;
    void Describe(nlohmann::json& out) const override;

private:
    void Corners(Vector2 (&world)[4]) const;
    // The corners scaled about the object so that they cover the view.
    void CoverCorners(const CameraView& view, Vector2 (&world)[4]) const;
    // The corners as drawn in the view, in world units and in pixels.
    void DrawnCorners(const DrawContext& context, Vector2 (&world)[4], SDL_FPoint (&px)[4]) const;
    // A gradient picture as a quad with colours at its corners.
    void DrawGradient(SDL_Renderer* sdl, const SDL_FPoint (&px)[4]) const;
    // The texture size the picture is drawn from, at those corners.
    std::pair<int, int> RasterSize(const SDL_FPoint (&px)[4]) const;
};

}  // namespace Engine
