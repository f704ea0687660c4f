/*
 * Finds, for each character, the first font in an ordered list that has a glyph for it.
 * FromListFile reads folders and font names from JSON and keeps the fonts it can find, in list
 * order, which is also the order of preference. Fonts open on first use through Font, and the
 * coverage lookups share those open fonts with callers that ask for a size.
 */
#include "engine/render/FontChain.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/DataFileError.h"
#include "engine/render/Utf8.h"
#include "platform/JsonNumber.h"

namespace Engine {

namespace {
// Coverage does not depend on size; one small size serves every lookup.
constexpr int ProbeSize = 12;

// Folders are searched in order, with their subfolders, and the first match wins; an empty string
// means not found.
std::string FindFile(const std::vector<std::string>& folders, const std::string& name) {
    namespace fs = std::filesystem;
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec))
            continue;
        // An iteration error ends the search of this folder only; the next one is still tried.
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
        throw DataFileError(path, "", "cannot be read");
    // Parsing with exceptions off returns a discarded value for broken JSON, which is then
    // reported with the file's path.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw DataFileError(path, "", "expected a JSON object");
    // The key is checked first because indexing a const JSON object needs an existing key. The
    // result refers into doc.
    const auto list = [&](const char* key) -> const nlohmann::json& {
        if (!doc.contains(key) || !doc[key].is_array())
            throw DataFileError(path, std::string("/") + key, "expected a list");
        return doc[key];
    };
    std::vector<std::string> folders;
    const auto& folderList = list("SearchFolders");
    for (std::size_t i = 0; i < folderList.size(); ++i) {
        if (!folderList[i].is_string())
            throw DataFileError(path, "/SearchFolders/" + std::to_string(i), "expected a string");
        folders.push_back(folderList[i].get<std::string>());
    }
    std::vector<FontFace> faces;
    const auto& fonts = list("Fonts");
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const std::string at = "/Fonts/" + std::to_string(i);
        const auto& entry = fonts[i];
        if (!entry.is_object() || !entry.contains("File") || !entry["File"].is_string())
            throw DataFileError(path, at + "/File", "expected a file name");
        long face = 0;
        if (entry.contains("Face")) {
            try {
                face = Platform::CheckedNumber<long>(entry["Face"]);
            } catch (const Platform::NumberError& error) {
                throw DataFileError(path, at + "/Face", error.what());
            }
        }
        const std::string found = FindFile(folders, entry["File"].get<std::string>());
        // A font that is not found is skipped without an error; loading fails only if none
        // remains.
        if (!found.empty())
            faces.push_back({found, face});
    }
    if (faces.empty())
        throw DataFileError(path, "/Fonts", "none of the fonts is installed");
    return FontChain(std::move(faces));
}

TTF_Font* FontChain::Font(std::size_t face, int pointSize) {
    if (face >= _faces.size() || pointSize <= 0)
        return nullptr;
    // One open font per face, resized on demand: each open font keeps its own copy of the
    // face's tables, which for the CJK collections is megabytes.
    Opened& opened = _fonts[face];
    // Failed makes a font that would not open cost one attempt, not one per lookup.
    if (!opened.Font && !opened.Failed) {
        opened.Font.reset(
            TTF_OpenFontIndex(_faces[face].Path.c_str(), pointSize, _faces[face].Face));
        opened.Failed = !opened.Font;
        opened.PointSize = pointSize;
    }
    if (!opened.Font)
        return nullptr;
    // Callers share one font per face: asking for 24 points after 12 resizes the font that the
    // earlier caller may still hold.
    if (opened.PointSize != pointSize && TTF_SetFontSize(opened.Font.get(), pointSize) == 0)
        opened.PointSize = pointSize;
    return opened.Font.get();
}

bool FontChain::Provides(std::size_t face, char32_t codepoint) {
    // Asks at the size the font already has, so a coverage check does not resize a font in use.
    TTF_Font* font = Font(face, _fonts[face].PointSize > 0 ? _fonts[face].PointSize : ProbeSize);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

int FontChain::FaceFor(char32_t codepoint, int preferred) {
    // A preferred face that has the glyph wins over earlier ones in the list; -1 skips this test.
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
        // Control characters such as line breaks need no glyph. A missing character that occurs
        // twice is listed twice.
        if (cp < 0x20 || cp == 0x7F)
            continue;
        if (FaceFor(cp) < 0)
            missing.push_back(cp);
    }
    return missing;
}

}  // namespace Engine
