/*
 * Checks the arithmetic that maps a screen to canvas units and places nested rectangles on that
 * canvas. CanvasScale turns a pixel size into a scale, its inverse for pointer movement, and a
 * canvas size; PlacedRect::Canvas starts a tree from such a size, and Child places a RectLayout
 * inside its parent. Canvas y grows upwards, and rectangles are given by their lower left corner.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasLayout.h"

namespace Engine {
namespace {

TEST(CanvasLayoutTest, ScaleAndPointerUnitAtScreenSizes) {
    struct Case {
        int Width, Height;
        float Scale, PointerUnit, CanvasWidth, CanvasHeight;
    };
    // The scale is the smaller of width / 1280 and height / 720, so the canvas never gets smaller
    // than 1280 by 720. For 2340x1080 that is min(1.83, 1.5) = 1.5, giving 1560 by 720.
    const Case cases[] = {
        {1280, 720, 1.0f, 1.0f, 1280.0f, 720.0f},         {2560, 1440, 2.0f, 0.5f, 1280.0f, 720.0f},
        {2340, 1080, 1.5f, 1.0f / 1.5f, 1560.0f, 720.0f},  // wide phone: canvas widens
        {1024, 768, 0.8f, 1.25f, 1280.0f, 960.0f},         // tablet: canvas grows taller
        {640, 720, 0.5f, 2.0f, 1280.0f, 1440.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        EXPECT_FLOAT_EQ(CanvasScale::ScaleFor(c.Width, c.Height), c.Scale);
        EXPECT_FLOAT_EQ(CanvasScale::PointerUnitFor(c.Width, c.Height), c.PointerUnit);
        // A pointer movement across the whole screen spans the whole canvas.
        EXPECT_FLOAT_EQ(c.Width * CanvasScale::PointerUnitFor(c.Width, c.Height), c.CanvasWidth);
        const Vector2 canvas = CanvasScale::CanvasSizeFor(c.Width, c.Height);
        EXPECT_FLOAT_EQ(canvas.x, c.CanvasWidth);
        EXPECT_FLOAT_EQ(canvas.y, c.CanvasHeight);
    }
    // An empty screen gives 1, not 0, which keeps the inverse finite.
    EXPECT_FLOAT_EQ(CanvasScale::ScaleFor(0, 0), 1.0f);
}

TEST(CanvasLayoutTest, AnchorsPivotAndPositionPlaceTheRectangle) {
    const PlacedRect canvas = PlacedRect::Canvas({1280.0f, 720.0f});
    struct Case {
        const char* Name;
        RectLayout Layout;
        RectF Expected;  // canvas space
    };
    // Values run: lower anchor, upper anchor, pivot, size delta, position, rotation in degrees,
    // scale. The size delta is added to the span between the anchors, so the stretched case is
    // 1280 - 40 = 1240 wide and starts at 20.
    const Case cases[] = {
        {"centred", {}, {590.0f, 310.0f, 100.0f, 100.0f}},
        {"bottom-left corner, pivot at its corner",
         {{0, 0}, {0, 0}, {0, 0}, {200, 50}, {10, 20}},
         {10.0f, 20.0f, 200.0f, 50.0f}},
        {"top-right corner, pivot at its corner",
         {{1, 1}, {1, 1}, {1, 1}, {200, 50}, {0, 0}},
         {1080.0f, 670.0f, 200.0f, 50.0f}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}},
         {20.0f, 10.0f, 1240.0f, 700.0f}},
        {"scaled about the pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, 0.0f, {2, 0.5f}},
         {540.0f, 335.0f, 200.0f, 50.0f}},
        {"quarter turn",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, 90.0f},
         {590.0f, 260.0f, 100.0f, 200.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RectF b = canvas.Child(c.Layout).CanvasBounds();
        EXPECT_NEAR(b.X, c.Expected.X, 1e-3);
        EXPECT_NEAR(b.Y, c.Expected.Y, 1e-3);
        EXPECT_NEAR(b.Width, c.Expected.Width, 1e-3);
        EXPECT_NEAR(b.Height, c.Expected.Height, 1e-3);
    }
}

TEST(CanvasLayoutTest, ChildrenFollowTheirParentAndHitTestsSeeRotation) {
    const PlacedRect canvas = PlacedRect::Canvas({1280.0f, 720.0f});
    RectLayout panel;
    panel.SizeDelta = {400, 40};
    panel.Rotation = 90.0f;  // now 40 wide and 400 tall
    const PlacedRect placed = canvas.Child(panel);
    // 140 above the centre is inside only because the panel is turned; 160 to the right would be
    // inside only if it were not.
    EXPECT_TRUE(placed.ContainsCanvasPoint({640.0f, 500.0f}));
    EXPECT_FALSE(placed.ContainsCanvasPoint({800.0f, 360.0f}));

    RectLayout child;
    // This point lies 200 right of the panel's centre; the counter-clockwise quarter turn puts it
    // 200 above, at y 360 + 200 = 560.
    child.AnchorMin = child.AnchorMax = {1.0f, 0.5f};  // the panel's right end before turning
    child.SizeDelta = {10, 10};
    const RectF b = placed.Child(child).CanvasBounds();
    EXPECT_NEAR(b.X + b.Width / 2, 640.0f, 1e-3);
    EXPECT_NEAR(b.Y + b.Height / 2, 560.0f, 1e-3);

    // Zero scale leaves no area, so even the point at the centre must miss.
    RectLayout flat;
    flat.Scale = {0.0f, 1.0f};
    EXPECT_FALSE(canvas.Child(flat).ContainsCanvasPoint({640.0f, 360.0f}));
}

}  // namespace
}  // namespace Engine
