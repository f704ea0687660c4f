#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontChain.h"
#include "engine/render/LineBreaker.h"

namespace Engine {

enum class HorizontalAlign { Left, Center, Right };

// Draws UTF-8 text in white on a transparent surface (tinted when drawn), splitting each line
// into runs by the first font of the chain that has their glyphs; SDL_ttf shapes each run.
class TextRasterizer {
public:
    struct Run {
        int Face;  // -1: no font has these characters
        std::string Text;
    };

    explicit TextRasterizer(std::shared_ptr<FontChain> fonts);

    // A run keeps its font while that font has the next character, so marks and spaces stay
    // with the letters they belong to and shaping sees whole words.
    std::vector<Run> SplitRuns(std::string_view line) const;
    // Null for empty text or when nothing can be drawn. Lines split at '\n'.
    SurfacePtr Render(std::string_view utf8, int pointSize, HorizontalAlign align) const;

    struct Size {
        int Width = 0;
        int Height = 0;
    };
    // The size of one line as drawn: its shaped runs side by side.
    Size MeasureLine(std::string_view line, int pointSize) const;
    // The size Render gives the text (lines split at '\n').
    Size Measure(std::string_view utf8, int pointSize) const;
    // The text with line feeds where lines must end to be at most maxWidth pixels wide, at
    // the places its language allows (breaker); a word wider than a line is cut between
    // characters. Spaces at the ends of lines go.
    std::string Wrap(std::string_view utf8, int pointSize, int maxWidth,
                     const LineBreaker& breaker) const;

    FontChain& Fonts() const { return *_fonts; }

private:
    SurfacePtr RenderLine(std::string_view line, int pointSize) const;
    int LineSkip(int pointSize) const;

    std::shared_ptr<FontChain> _fonts;
};

}  // namespace Engine
