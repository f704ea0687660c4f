#include "engine/render/FontChain.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/render/Utf8.h"

namespace Engine {

namespace {
// Coverage does not depend on size; one small size serves every lookup.
constexpr int ProbeSize = 12;

std::string FindFile(const std::vector<std::string>& folders, const std::string& name) {
    namespace fs = std::filesystem;
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec))
            continue;
        for (auto it = fs::recursive_directory_iterator(
                 folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == name && it->is_regular_file(ec))
                return it->path().string();
        }
    }
    return {};
}
}  // namespace

FontChain::FontChain(std::vector<FontFace> faces)
    : _ttf(std::make_shared<TtfSession>()), _faces(std::move(faces)) {}

FontChain FontChain::FromListFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("font list " + path + " cannot be read");
    const nlohmann::json doc = nlohmann::json::parse(in);
    const auto folders = doc.at("SearchFolders").get<std::vector<std::string>>();
    std::vector<FontFace> faces;
    for (const auto& entry : doc.at("Fonts")) {
        const std::string found = FindFile(folders, entry.at("File").get<std::string>());
        if (!found.empty())
            faces.push_back({found, entry.value("Face", 0L)});
    }
    if (faces.empty())
        throw std::runtime_error("none of the fonts of " + path + " is installed");
    return FontChain(std::move(faces));
}

TTF_Font* FontChain::Font(std::size_t face, int pointSize) {
    if (face >= _faces.size() || pointSize <= 0)
        return nullptr;
    // One open font per face, resized on demand: each open font keeps its own copy of the
    // face's tables, which for the CJK collections is megabytes.
    Opened& opened = _fonts[face];
    if (!opened.Font && !opened.Failed) {
        opened.Font.reset(
            TTF_OpenFontIndex(_faces[face].Path.c_str(), pointSize, _faces[face].Face));
        opened.Failed = !opened.Font;
        opened.PointSize = pointSize;
    }
    if (!opened.Font)
        return nullptr;
    if (opened.PointSize != pointSize && TTF_SetFontSize(opened.Font.get(), pointSize) == 0)
        opened.PointSize = pointSize;
    return opened.Font.get();
}

bool FontChain::Provides(std::size_t face, char32_t codepoint) {
    TTF_Font* font = Font(face, _fonts[face].PointSize > 0 ? _fonts[face].PointSize : ProbeSize);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

int FontChain::FaceFor(char32_t codepoint, int preferred) {
    if (preferred >= 0 && Provides(static_cast<std::size_t>(preferred), codepoint))
        return preferred;
    for (std::size_t i = 0; i < _faces.size(); ++i)
        if (Provides(i, codepoint))
            return static_cast<int>(i);
    return -1;
}

std::vector<char32_t> FontChain::MissingGlyphs(std::string_view utf8) {
    std::vector<char32_t> missing;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp < 0x20 || cp == 0x7F)
            continue;
        if (FaceFor(cp) < 0)
            missing.push_back(cp);
    }
    return missing;
}

}  // namespace Engine
