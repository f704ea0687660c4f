#include "engine/render/SvgGradientUnits.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SdlHandles.h"

namespace Engine {
namespace {

TEST(SvgGradientUnits, WritesBoundingBoxNumbersAsPercentagesOnly) {
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {R"(<linearGradient id="s" x1="0" y1="0" x2="0" y2="1">)",
         R"(<linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%">)"},
        {R"(<linearGradient x1='0.25' y2=" 1.5 " gradientUnits="objectBoundingBox"/>)",
         R"(<linearGradient x1='25%' y2="150%" gradientUnits="objectBoundingBox"/>)"},
        {R"(<radialGradient cx="0.5" cy=".5" r="0.5" fx="1e-1" fy="-0.2">)",
         R"(<radialGradient cx="50%" cy="50%" r="50%" fx="10%" fy="-20%">)"},
        // Already percentages, or in user space: the numbers are meant as they stand.
        {R"(<linearGradient x1="0%" y2="100%">)", R"(<linearGradient x1="0%" y2="100%">)"},
        {R"(<linearGradient gradientUnits="userSpaceOnUse" x1="0" y2="720">)",
         R"(<linearGradient gradientUnits="userSpaceOnUse" x1="0" y2="720">)"},
        {R"(<linearGradient x2="10px" y2="1">)", R"(<linearGradient x2="10px" y2="100%">)"},
        // Other elements with the same attribute names.
        {R"(<line x1="0" y1="1" x2="5" y2="1"/><circle cx="1" r="1"/>)",
         R"(<line x1="0" y1="1" x2="5" y2="1"/><circle cx="1" r="1"/>)"},
        {R"(<linearGradientX x1="0">)", R"(<linearGradientX x1="0">)"},
        // Only coordinates change: not the id, the stops or text after the tag.
        {R"(<defs><linearGradient id="g" y2="1"><stop offset="1"/></linearGradient></defs>)",
         R"(<defs><linearGradient id="g" y2="100%"><stop offset="1"/></linearGradient></defs>)"},
        // A tag cut off at the end of the file is left alone.
        {R"(<rect/><linearGradient y2="1")", R"(<rect/><linearGradient y2="1")"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SvgGradientUnits::FractionsAsPercentages(c.In), c.Out) << c.In;
}

// The decoder spreads a rewritten gradient over the whole shape.
TEST(SvgGradientUnits, ARewrittenGradientRunsFromTopToBottom) {
    const std::string svg = SvgGradientUnits::FractionsAsPercentages(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="100">)"
        R"(<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1">)"
        R"(<stop offset="0" stop-color="#000000"/><stop offset="1" stop-color="#ffffff"/>)"
        R"(</linearGradient></defs>)"
        R"svg(<rect width="4" height="100" fill="url(#s)"/></svg>)svg");
    RwPtr file(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    SurfacePtr decoded(IMG_LoadSizedSVG_RW(file.get(), 4, 100));
    ASSERT_TRUE(decoded) << IMG_GetError();
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(pixels);
    const auto red = [&](int y) {
        return static_cast<const Uint8*>(pixels->pixels)[y * pixels->pitch];
    };
    EXPECT_LT(red(1), 10);
    EXPECT_NEAR(red(50), 128, 10);
    EXPECT_GT(red(99), 240);
}

}  // namespace
}  // namespace Engine
