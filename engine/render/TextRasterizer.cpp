#include "engine/render/TextRasterizer.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace Engine {

TextRasterizer::TextRasterizer(std::shared_ptr<FontChain> fonts) : _fonts(std::move(fonts)) {}

std::vector<TextRasterizer::Run> TextRasterizer::SplitRuns(std::string_view line) const {
    std::vector<Run> runs;
    int current = -2;
    for (char32_t cp : DecodeUtf8(line)) {
        const int face = _fonts->FaceFor(cp, current >= 0 ? current : -1);
        if (face != current || runs.empty()) {
            runs.push_back({face, {}});
            current = face;
        }
        AppendUtf8(runs.back().Text, cp);
    }
    return runs;
}

SurfacePtr TextRasterizer::RenderLine(std::string_view line, int pointSize) const {
    struct Piece {
        SurfacePtr Surface;
        int Ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (const Run& run : SplitRuns(line)) {
        if (run.Face < 0)
            continue;  // nothing can draw it; leave it out rather than boxes
        TTF_Font* font = _fonts->Font(static_cast<std::size_t>(run.Face), pointSize);
        if (!font)
            continue;
        SurfacePtr s(TTF_RenderUTF8_Blended(font, run.Text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!s)
            continue;
        const int a = TTF_FontAscent(font);
        ascent = std::max(ascent, a);
        descent = std::max(descent, s->h - a);
        width += s->w;
        pieces.push_back({std::move(s), a});
    }
    if (pieces.empty() || width <= 0)
        return nullptr;
    SurfacePtr out = MakeRgbaSurface(width, ascent + descent);
    int x = 0;
    for (Piece& p : pieces) {
        SDL_SetSurfaceBlendMode(p.Surface.get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{x, ascent - p.Ascent, p.Surface->w, p.Surface->h};
        SDL_BlitSurface(p.Surface.get(), nullptr, out.get(), &at);
        x += p.Surface->w;
    }
    return out;
}

SurfacePtr TextRasterizer::Render(std::string_view utf8, int pointSize,
                                  HorizontalAlign align) const {
    if (utf8.empty() || pointSize <= 0)
        return nullptr;
    TTF_Font* first = _fonts->Font(0, pointSize);
    const int lineSkip = first ? TTF_FontLineSkip(first) : pointSize;
    std::vector<SurfacePtr> lines;
    int width = 0;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        lines.push_back(RenderLine(utf8.substr(start, end - start), pointSize));
        if (lines.back())
            width = std::max(width, lines.back()->w);
        start = end + 1;
    }
    if (width == 0)
        return nullptr;
    int height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        height = std::max(height, static_cast<int>(i) * lineSkip + (lines[i] ? lines[i]->h : 0));
    SurfacePtr out = MakeRgbaSurface(width, height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i])
            continue;
        const int free = width - lines[i]->w;
        const int x = align == HorizontalAlign::Left     ? 0
                      : align == HorizontalAlign::Center ? free / 2
                                                         : free;
        SDL_SetSurfaceBlendMode(lines[i].get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{x, static_cast<int>(i) * lineSkip, lines[i]->w, lines[i]->h};
        SDL_BlitSurface(lines[i].get(), nullptr, out.get(), &at);
    }
    return out;
}

}  // namespace Engine
