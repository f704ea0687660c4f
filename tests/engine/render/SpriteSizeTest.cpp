/*
 * Checks that a size read from the text of an SVG's opening tag matches the size SDL_image gives
 * the decoded picture. Literal tags go through SvgDeclaredSize first, where an empty optional
 * means the text gave no usable size. The .svg files under the assets directory then go through
 * both Sprite::FromFile and IMG_Load, and the two sizes must agree. Last come a file with no
 * picture in it and a path with no file, which must both give null and a log line.
 */
#include "engine/render/Sprite.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/SdlHandles.h"
#include "platform/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

TEST(SvgDeclaredSize, ReadsOnlyWholePixelsFromTheSvgTag) {
    using Size = std::optional<std::pair<int, int>>;
    const struct {
        const char* Svg;
        Size Expected;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="0 0 1 1">)",
         std::make_pair(640, 360)},
        {R"(<?xml version="1.0"?><svg height="16px" width="8px">)", std::make_pair(8, 16)},
        {"<svg\n\twidth=\"3\"\n\theight=\"4\">", std::make_pair(3, 4)},
        // Names that end in width or height are other attributes.
        {R"(<svg stroke-width="2" width="10" line-height="9" height="20">)",
         std::make_pair(10, 20)},
        // Anything else is left to the SVG reader.
        {R"(<svg width="10.5" height="20">)", std::nullopt},
        {R"(<svg width="10mm" height="20mm">)", std::nullopt},
        {R"(<svg width='10' height='20'>)", std::nullopt},
        {R"(<svg viewBox="0 0 10 20">)", std::nullopt},
        {R"(<svg width="0" height="20">)", std::nullopt},
        {R"(<svg width="10" height="20")", std::nullopt},
        {R"(<rect width="10" height="20"/>)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SvgDeclaredSize(c.Svg), c.Expected) << c.Svg;
}

// The size read from the tag is the size the picture rasterises at, for every shipped one.
TEST(SpriteFromFile, GivesEveryShippedSvgItsRasterisedSize) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(GRAVLEN_ASSETS_DIR))) {
        if (entry.path().extension() != ".svg")
            continue;
        const std::string path = entry.path().string();
        auto sprite = Sprite::FromFile("s", path);
        SurfacePtr natural(IMG_Load(path.c_str()));
        // Ends the test on a failed load, since the comparisons below dereference both pointers.
        ASSERT_TRUE(sprite && natural) << path;
        EXPECT_EQ(sprite->PixelWidth, natural->w) << path;
        EXPECT_EQ(sprite->PixelHeight, natural->h) << path;
        ++checked;
    }
    // A directory with no .svg in it would otherwise pass without one comparison.
    EXPECT_GT(checked, 0);
}

TEST(SpriteFromFile, AFileThatIsNoPictureIsLoggedAndGivesNone) {
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "sprite-size-test";
    fs::create_directories(folder);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before FromFile opens it.
    std::ofstream(folder / "notes.svg") << "just some words";
    Platform::LogCapture log;
    EXPECT_EQ(Sprite::FromFile("notes", (folder / "notes.svg").string()), nullptr);
    EXPECT_EQ(Sprite::FromFile("gone", (folder / "gone.svg").string()), nullptr);
    EXPECT_TRUE(log.Contains("notes.svg cannot be read"));
    EXPECT_TRUE(log.Contains("gone.svg cannot be read"));
    // The checks above are EXPECTs, so a failed one still reaches this cleanup.
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Engine
