#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/Errors.h"

namespace Engine {

// A template (prefab) or asset that does not exist or cannot be read.
class AssetError : public Platform::NamedError {
public:
    using NamedError::NamedError;
    const char* TypeName() const noexcept override { return "AssetError"; }
};

struct TextAsset {
    std::string Name;
    std::string Text;
};

// A parsed template file, ready to instantiate.
struct TemplateAsset {
    std::string Name;
    std::string File;  // for error messages
    nlohmann::json Root;
};

// Assets by name, from the assets folder. A name is a path under the folder without its
// extension ("data/trucks", "text/Content_0"), or just the file's stem when that is unique
// ("trucks"). Loads are cached until released. Missing assets give null.
class AssetStore {
public:
    // An empty root: in-memory assets only.
    explicit AssetStore(std::filesystem::path root = {});

    const std::filesystem::path& Root() const { return _root; }
    // The file for a name (any extension), if there is one.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    // -- Text assets --
    std::shared_ptr<const TextAsset> LoadText(std::string_view name);
    // Adds or replaces an in-memory text asset (tests, generated data).
    void AddText(std::string name, std::string text);

    // -- Templates: JSON files under templates/, one root object each --
    // Throws AssetError when missing, SceneLoadError when malformed.
    std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view name);
    bool HasTemplate(std::string_view name) const;
    void AddTemplate(std::string name, nlohmann::json root);

    // -- Other kinds (sprites, clips): loaders registered by their systems --
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(AssetStore& store, const std::string& name)>;
    template <class T>
    void RegisterLoader(Loader<T> loader) {
        _loaders[std::type_index(typeid(T))] =
            [loader = std::move(loader)](AssetStore& store,
                                         const std::string& name) -> std::shared_ptr<void> {
            return loader(store, name);
        };
    }
    template <class T>
    bool HasLoader() const {
        return _loaders.count(std::type_index(typeid(T))) != 0;
    }
    // Null when missing or no loader is registered for T.
    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), name));
    }

    void Release(std::string_view name);
    void ReleaseAll();

private:
    std::shared_ptr<void> LoadErased(std::type_index type, const std::string& name);
    void BuildIndex();

    std::filesystem::path _root;
    std::map<std::string, std::filesystem::path, std::less<>> _index;
    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> _texts;
    std::map<std::string, std::shared_ptr<const TemplateAsset>, std::less<>> _templates;
    std::map<std::type_index, std::function<std::shared_ptr<void>(AssetStore&, const std::string&)>>
        _loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _typed;
};

}  // namespace Engine
