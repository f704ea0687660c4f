#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Orvina::Integrator {

// Where shipped text assets come from. The runtime's asset loader plugs in here; until then
// a folder of files serves.
class ITextAssetSource {
public:
    virtual ~ITextAssetSource() = default;
    // The text of the asset with this name, or none when there is no such asset.
    virtual std::optional<std::string> LoadText(const std::string& name) = 0;
};

// Reads "<folder>/<name>.json".
class FolderTextAssetSource final : public ITextAssetSource {
public:
    explicit FolderTextAssetSource(std::filesystem::path folder) : _folder(std::move(folder)) {}
    // $GRAVLEN_ASSETS_DIR when set, else "assets" under the working folder.
    static std::filesystem::path DefaultFolder();
    std::optional<std::string> LoadText(const std::string& name) override;

private:
    std::filesystem::path _folder;
};

}  // namespace Orvina::Integrator
