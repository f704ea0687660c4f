/*
 * Measures, wraps and renders UTF-8 text with a chain of fonts. A line is split into runs that
 * share a face, and the runs are shaped one by one and set side by side on a common baseline.
 * Measuring repeats the choices rendering makes about runs, fonts and scripts, so that both agree
 * on sizes. Wrapping relies on those measured widths and returns text with line feeds, which
 * Measure and Render then split on.
 */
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
    // Both ends belong to a range, and the ranges do not overlap, so their order does not affect
    // the result.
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

// The first character with a script of its own decides for the whole run: "12 да" is Cyrl because
// digits and spaces are passed over. A run with none, such as "123", falls back to Latn.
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
    // A value that differs from -1 as well as from real face indices. FaceFor gets the face of the
    // current run, or -1 when there is none, so its choice can depend on what came before.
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

// Null when no run could be drawn, which includes an empty line. Runs without a face or font are
// left out and take no width.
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
        // These settings stay on the font, which later runs may share, so they are set before each
        // use. MeasureLine has to set the same ones or its widths could differ from the rendered
        // ones.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, RunScript(run.Text));
        SurfacePtr s(TTF_RenderUTF8_Blended(font, run.Text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!s)
            continue;
        const int a = TTF_FontAscent(font);
        // Ascent and descent are tracked separately because faces differ. Runs with ascent 20,
        // height 26 and ascent 24, height 28 give 24 + 6 = 30 rows; the first is placed 4 rows
        // down, so the baselines meet.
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
        // Copies colour and alpha as they are. Blending would multiply the white by its alpha and
        // darken the soft edges of the glyphs.
        SDL_SetSurfaceBlendMode(p.Surface.get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{x, ascent - p.Ascent, p.Surface->w, p.Surface->h};
        SDL_BlitSurface(p.Surface.get(), nullptr, out.get(), &at);
        x += p.Surface->w;
    }
    return out;
}

// The first font sets the distance for all lines, whichever faces they use, so line spacing stays
// even. Without that font the point size stands in.
int TextRasterizer::LineSkip(int pointSize) const {
    TTF_Font* first = _fonts->Font(0, pointSize);
    return first ? TTF_FontLineSkip(first) : pointSize;
}

// Follows RenderLine step by step but makes no surfaces; a change to one belongs in the other too.
TextRasterizer::Size TextRasterizer::MeasureLine(std::string_view line, int pointSize) const {
    Size size;
    int ascent = 0, descent = 0;
    for (const Run& run : SplitRuns(line)) {
        if (run.Face < 0)
            continue;
        TTF_Font* font = _fonts->Font(static_cast<std::size_t>(run.Face), pointSize);
        if (!font)
            continue;
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, RunScript(run.Text));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, run.Text.c_str(), &w, &h) != 0)
            continue;
        const int a = TTF_FontAscent(font);
        ascent = std::max(ascent, a);
        descent = std::max(descent, h - a);
        size.Width += w;
    }
    size.Height = size.Width > 0 ? ascent + descent : 0;
    return size;
}

TextRasterizer::Size TextRasterizer::Measure(std::string_view utf8, int pointSize) const {
    Size size;
    if (utf8.empty() || pointSize <= 0)
        return size;
    const int lineSkip = LineSkip(pointSize);
    std::size_t start = 0;
    // The comparison includes the end so that text after a final line feed counts as a last, empty
    // line. When no line feed is left, end becomes the text's size and the next start ends the
    // loop.
    for (int i = 0; start <= utf8.size(); ++i) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        const Size line = MeasureLine(utf8.substr(start, end - start), pointSize);
        // A blank line adds no size itself but still advances i. With a line skip of 20 and a
        // height of 24, the third line of "A\n\nB" gives 2 * 20 + 24 = 64; blank lines at the end
        // add nothing.
        if (line.Width > 0) {
            size.Width = std::max(size.Width, line.Width);
            size.Height = std::max(size.Height, i * lineSkip + line.Height);
        }
        start = end + 1;
    }
    if (size.Width == 0)
        size.Height = 0;
    return size;
}

namespace {

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t' ||
                             text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

}  // namespace

// Goes through the possible breaks in order, keeping the start of the open line and the furthest
// break that fits. A line is written out when the next break would overflow it or when a hard
// break ends it.
std::string TextRasterizer::Wrap(std::string_view utf8, int pointSize, int maxWidth,
                                 const LineBreaker& breaker) const {
    std::string out;
    auto emit = [&](std::string_view line) {
        if (!out.empty())
            out += '\n';
        out += TrimEnd(line);
    };
    auto width = [&](std::string_view piece) { return MeasureLine(piece, pointSize).Width; };
    std::size_t lineStart = 0;
    std::size_t fitEnd = std::string_view::npos;  // the furthest break that still fits
    const std::vector<LineBreaker::Break> breaks = breaker.Breaks(utf8);
    for (std::size_t k = 0; k < breaks.size(); ++k) {
        const LineBreaker::Break b = breaks[k];
        const std::string_view candidate = utf8.substr(lineStart, b.Offset - lineStart);
        // Spaces at the end of a line are not counted, so they cannot push a word to the next
        // line. A maxWidth of 0 or less turns wrapping off and leaves just the hard breaks.
        if (maxWidth <= 0 || width(TrimEnd(candidate)) <= maxWidth) {
            fitEnd = b.Offset;
        } else if (fitEnd != std::string_view::npos) {
            // End the line at the last break that fitted and try this one again.
            emit(utf8.substr(lineStart, fitEnd - lineStart));
            lineStart = fitEnd;
            // Blanks at the break would otherwise indent the new line.
            while (lineStart < utf8.size() && (utf8[lineStart] == ' ' || utf8[lineStart] == '\t'))
                ++lineStart;
            fitEnd = std::string_view::npos;
            // Cancels the loop's increment. k is at least 1 here because an earlier break set
            // fitEnd, and with fitEnd cleared the retry cannot come back to this branch.
            --k;
            continue;
        } else {
            // One word wider than the line: cut it between characters.
            const std::string_view word = candidate;
            const std::vector<std::size_t> cuts = breaker.CharacterBreaks(word);
            std::size_t from = 0, fit = 0;
            for (std::size_t c : cuts) {
                // The second condition accepts one character even when it is wider than the line,
                // so the cutting moves on. With characters 10 wide and a maxWidth of 25, cuts at
                // 1, 2, 3, 4 emit the first two characters and leave the last two open.
                if (width(TrimEnd(word.substr(from, c - from))) <= maxWidth || fit == from) {
                    fit = c;
                    continue;
                }
                emit(word.substr(from, fit - from));
                from = fit;
                fit = c;
            }
            // The cuts are offsets into the word, which began at lineStart. The uncut rest stays
            // open, so following words can still join it.
            lineStart += from;
            fitEnd = b.Offset;
        }
        // Reached after a fit or a cut, so the piece that is still open is within the width unless
        // a single character exceeds it.
        if (b.IsHard) {
            emit(utf8.substr(lineStart, b.Offset - lineStart));
            lineStart = b.Offset;
            fitEnd = std::string_view::npos;
        }
    }
    // Writes what follows the last line written; text that produced no line at all also passes
    // through here.
    if (lineStart < utf8.size() || out.empty())
        emit(TrimStart(utf8.substr(lineStart)));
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
        // Null results are kept, so the index stays the line number and blank lines keep their
        // place.
        lines.push_back(RenderLine(utf8.substr(start, end - start), pointSize));
        if (lines.back())
            width = std::max(width, lines.back()->w);
        start = end + 1;
    }
    if (width == 0)
        return nullptr;
    int height = 0;
    // The line's full height counts, not the line skip, or descenders of the last line could be
    // cut off.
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
