#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace Engine {

// One font file of the fallback chain; Face picks a face of a collection (.ttc).
struct FontFace {
    std::string Path;
    long Face = 0;
};

// Fonts tried in order for each character, so that one label can mix scripts.
class FontChain {
public:
    explicit FontChain(std::vector<FontFace> faces);

    // Reads a list like assets/fonts.json and finds each named file under its search folders.
    // Files that are not installed are left out. Throws DataFileError (file and JSON path) for
    // a bad list or when none is found.
    static FontChain FromListFile(const std::string& path);

    const std::vector<FontFace>& Faces() const { return _faces; }
    // The opened font of face i set to a size in points; null if it fails to open. The
    // pointer stays valid, but the next call for another size resizes the same font.
    TTF_Font* Font(std::size_t face, int pointSize);
    // The first face (from preferred on, then from the start) that has a glyph for the
    // character, or -1.
    int FaceFor(char32_t codepoint, int preferred = -1);
    // Characters of the text that no face can draw (line breaks and controls excluded).
    std::vector<char32_t> MissingGlyphs(std::string_view utf8);

private:
    bool Provides(std::size_t face, char32_t codepoint);

    std::shared_ptr<TtfSession> _ttf;
    std::vector<FontFace> _faces;
    struct Opened {
        FontPtr Font;
        int PointSize = 0;
        bool Failed = false;
    };
    std::map<std::size_t, Opened> _fonts;
};

}  // namespace Engine
