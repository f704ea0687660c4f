#include "engine/render/TextRasterizer.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace Engine {

namespace {

// The ISO 15924 tag that tells HarfBuzz which shaper a run needs; null for characters common
// to all scripts (spaces, digits, punctuation). Without it, conjuncts and mark reordering of
// Indic and Thai text do not happen.
const char* ScriptTag(char32_t c) {
    struct Range {
        char32_t First, Last;
        const char* Tag;
    };
    static constexpr Range Ranges[] = {
        {0x0041, 0x005A, "Latn"}, {0x0061, 0x007A, "Latn"}, {0x00C0, 0x024F, "Latn"},
        {0x1E00, 0x1EFF, "Latn"}, {0x0370, 0x03FF, "Grek"}, {0x0400, 0x052F, "Cyrl"},
        {0x0900, 0x097F, "Deva"}, {0x0E00, 0x0E7F, "Thai"}, {0x1100, 0x11FF, "Hang"},
        {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"}, {0x3130, 0x318F, "Hang"},
        {0x3400, 0x9FFF, "Hani"}, {0xAC00, 0xD7AF, "Hang"},
    };
    for (const Range& r : Ranges)
        if (c >= r.First && c <= r.Last)
            return r.Tag;
    return nullptr;
}

const char* RunScript(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8))
        if (const char* tag = ScriptTag(c))
            return tag;
    return "Latn";
}

}  // namespace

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
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, RunScript(run.Text));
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
