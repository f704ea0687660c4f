/*
 * Reads a named asset whole from one folder, which an environment variable can choose.
 */
#include "integrator/settings/TextAssetSource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Orvina::Integrator {

std::filesystem::path FolderTextAssetSource::DefaultFolder() {
    const char* folder = std::getenv("GRAVLEN_ASSETS_DIR");
    // A variable set to empty text counts as unset.
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path("assets");
}

std::optional<std::string> FolderTextAssetSource::LoadText(const std::string& name) {
    // Binary mode hands the bytes on as stored, line ends included.
    std::ifstream file(_folder / (name + ".json"), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace Orvina::Integrator
