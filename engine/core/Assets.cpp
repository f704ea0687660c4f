/*
 * Maps asset names to files found by one scan of the root folder at construction, and keeps what
 * it loads in caches of shared pointers. Texts, templates and loader-made types each have their
 * own cache, looked at first, so a text or template added from memory hides a file requested by
 * that same name. Files created after the scan are not found. Releasing an entry drops only the
 * store's reference; callers that hold the asset keep it.
 */
#include "engine/core/Assets.h"

#include <system_error>

#include "engine/core/FieldReader.h"
#include "platform/Files.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view TemplateFolder = "templates/";
}

AssetStore::AssetStore(fs::path root) : _root(std::move(root)) {
    BuildIndex();
}

void AssetStore::BuildIndex() {
    _index.clear();
    std::error_code error;
    if (_root.empty() || !fs::is_directory(_root, error))
        return;
    std::map<std::string, int, std::less<>> stemCount;
    std::map<std::string, fs::path, std::less<>> byStem;
    // The error_code forms report a folder that can't be read without throwing; an iteration error
    // ends the scan and leaves the entries found so far.
    for (auto it = fs::recursive_directory_iterator(_root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        fs::path relative = it->path().lexically_relative(_root);
        fs::path withoutExtension = relative;
        withoutExtension.replace_extension();
        // For data/trucks.json the key is "data/trucks", with forward slashes on every platform.
        // emplace keeps the first file met when two differ only in extension.
        _index.emplace(withoutExtension.generic_string(), it->path());
        std::string stem = relative.stem().string();
        ++stemCount[stem];
        byStem.emplace(stem, it->path());
    }
    // A bare stem names a file only when no other file shares it.
    for (const auto& [stem, count] : stemCount) {
        // With a/map.json and b/map.json the count for "map" is 2, so they are reachable only as
        // "a/map" and "b/map".
        if (count == 1)
            _index.emplace(stem, byStem[stem]);
    }
}

std::optional<fs::path> AssetStore::Resolve(std::string_view name) const {
    auto it = _index.find(name);
    if (it == _index.end())
        return std::nullopt;
    return it->second;
}

std::shared_ptr<const TextAsset> AssetStore::LoadText(std::string_view name) {
    if (auto it = _texts.find(name); it != _texts.end())
        return it->second;
    auto path = Resolve(name);
    if (!path)
        return nullptr;
    // Cached by file, so a path and a stem share one load.
    std::string key = path->generic_string();
    if (auto it = _texts.find(key); it != _texts.end())
        return it->second;
    try {
        // The asset keeps the name of the request that loaded it, even when later calls reach it
        // by another name.
        auto asset = std::make_shared<const TextAsset>(
            TextAsset{std::string(name), Platform::Files::ReadAllText(*path)});
        _texts.emplace(std::move(key), asset);
        return asset;
    } catch (const Platform::FileError&) {
        return nullptr;
    }
}

void AssetStore::AddText(std::string name, std::string text) {
    auto asset = std::make_shared<const TextAsset>(TextAsset{name, std::move(text)});
    _texts[std::move(name)] = std::move(asset);
}

bool AssetStore::HasTemplate(std::string_view name) const {
    if (_templates.find(name) != _templates.end())
        return true;
    // The prefix makes this a full-path lookup: templates/cars/van.json is found as "cars/van",
    // not by its stem "van".
    return Resolve(std::string(TemplateFolder) + std::string(name)).has_value();
}

// Caches only after a successful parse, so a missing, unreadable or malformed template leaves no
// entry and the next call tries again.
std::shared_ptr<const TemplateAsset> AssetStore::LoadTemplate(std::string_view name) {
    if (auto it = _templates.find(name); it != _templates.end())
        return it->second;
    auto path = Resolve(std::string(TemplateFolder) + std::string(name));
    if (!path)
        throw AssetError("no template \"" + std::string(name) + "\"");
    std::string file = path->generic_string();
    std::string text;
    try {
        text = Platform::Files::ReadAllText(*path);
    } catch (const Platform::FileError& error) {
        throw AssetError(error.what());
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw SceneLoadError(file, "", std::string("malformed JSON: ") + error.what());
    }
    auto asset = std::make_shared<const TemplateAsset>(
        TemplateAsset{std::string(name), std::move(file), std::move(root)});
    _templates.emplace(std::string(name), asset);
    return asset;
}

void AssetStore::AddTemplate(std::string name, nlohmann::json root) {
    auto asset = std::make_shared<const TemplateAsset>(
        TemplateAsset{name, "template " + name, std::move(root)});
    _templates[std::move(name)] = std::move(asset);
}

std::shared_ptr<void> AssetStore::LoadErased(std::type_index type, const std::string& name) {
    auto key = std::make_pair(type, name);
    if (auto it = _typed.find(key); it != _typed.end())
        return it->second;
    auto loader = _loaders.find(type);
    if (loader == _loaders.end())
        return nullptr;
    // A null result is not cached, so the loader runs again on the next request.
    std::shared_ptr<void> asset = loader->second(*this, name);
    if (asset)
        _typed.emplace(std::move(key), asset);
    return asset;
}

// Texts are dropped under the given name, for in-memory entries, and under the resolved file path,
// for loaded ones. Typed assets go only when loaded with exactly this name.
void AssetStore::Release(std::string_view name) {
    if (auto it = _texts.find(name); it != _texts.end())
        _texts.erase(it);
    if (auto path = Resolve(name)) {
        if (auto it = _texts.find(path->generic_string()); it != _texts.end())
            _texts.erase(it);
    }
    if (auto it = _templates.find(name); it != _templates.end())
        _templates.erase(it);
    std::erase_if(_typed, [name](const auto& entry) { return entry.first.second == name; });
}

// Also drops entries made by AddText and AddTemplate; the file index and the registered loaders
// stay.
void AssetStore::ReleaseAll() {
    _texts.clear();
    _templates.clear();
    _typed.clear();
}

}  // namespace Engine
