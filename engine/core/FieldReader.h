#pragma once

// Reading scene and template files.
//
// File format (JSON):
//   {"objects": [ <object>, ... ]}                       a scene
//   <object>                                            a template (one root object)
//   <object> = {"name": "Truck", "tag": "Player", "layer": 8, "active": true,
//               "transform": {"position": [x, y, z], "rotation": deg, "scale": [x, y]},
//               "components": [{"type": "Wheel", "enabled": true, "fields": {...}}],
//               "children": [ <object>, ... ]}
// Every key is optional except a component's "type"; missing ones keep their defaults.
// A component reads its own "fields" in Component::Read through a FieldReader. References
// are strings resolved after the whole file is read:
//   objects and components: a path from a root of the same file, "Truck/Body/Wheel"
//     (a component reference takes the first component of the wanted type on that object);
//   text assets and other assets: their asset name; templates: the template name.
// An unknown component, an unknown or mistyped field, a bad reference or malformed JSON
// fails the whole load with SceneLoadError naming the file and the JSON path inside it.

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/DataFileError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "platform/JsonNumber.h"

namespace Engine {

// A scene or template file that can't be loaded.
class SceneLoadError : public DataFileError {
public:
    using DataFileError::DataFileError;
};

void to_json(nlohmann::json& out, const Vector2& v);
void from_json(const nlohmann::json& in, Vector2& v);
void to_json(nlohmann::json& out, const Vector3& v);
void from_json(const nlohmann::json& in, Vector3& v);

// A template named in a file; checked to exist when the file loads.
struct TemplateRef {
    std::string Name;
    bool IsSet() const { return !Name.empty(); }
};

class ReferenceResolver;

// The "fields" of one component in a file.
class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, std::string file, std::string jsonPath,
                ReferenceResolver& resolver, AssetStore& assets);

    // Reads a plain value (bool, numbers, strings, Vector2/3 as arrays, vectors of those,
    // enums as their number, nlohmann::json). Returns whether the field was present.
    template <class T>
    bool Field(std::string_view key, T& value) {
        const nlohmann::json* raw = Take(key);
        if (!raw)
            return false;
        try {
            if constexpr (std::is_enum_v<T>) {
                value = static_cast<T>(Platform::CheckedNumber<std::underlying_type_t<T>>(*raw));
            } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                value = Platform::CheckedNumber<T>(*raw);
            } else {
                value = raw->get<T>();
            }
        } catch (const nlohmann::json::exception& error) {
            Fail(key, error.what());
        } catch (const Platform::NumberError& error) {
            Fail(key, error.what());
        }
        return true;
    }

    // An object or component reference by path; resolved (and checked) after the file.
    template <class T>
    bool Reference(std::string_view key, Handle<T>& target) {
        std::string path;
        if (!ReadPath(key, path))
            return false;
        Defer(key, path, [&target](GameObject& object) {
            if constexpr (std::is_same_v<T, GameObject>) {
                target = Handle<T>(&object);
                return true;
            } else {
                T* component = object.GetComponent<T>();
                target = Handle<T>(component);
                return component != nullptr;
            }
        });
        return true;
    }
    template <class T>
    bool References(std::string_view key, std::vector<Handle<T>>& targets);

    bool Text(std::string_view key, std::shared_ptr<const TextAsset>& asset);
    template <class T>
    bool Asset(std::string_view key, std::shared_ptr<T>& asset) {
        std::string name;
        if (!Field(key, name))
            return false;
        asset = _assets->Load<T>(name);
        if (!asset)
            Fail(key, "no asset \"" + name + "\"");
        return true;
    }
    bool Template(std::string_view key, TemplateRef& ref);

    bool Has(std::string_view key) const;
    // The JSON path of a field: "/objects/0/components/1/fields/speed".
    std::string PathOf(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, const std::string& message) const;

    // Throws for a field nothing read.
    void CheckAllRead() const;

private:
    const nlohmann::json* Take(std::string_view key);
    bool ReadPath(std::string_view key, std::string& path);
    void Defer(std::string_view key, std::string path, std::function<bool(GameObject&)> bind);

    const nlohmann::json* _fields;
    std::string _file;
    std::string _jsonPath;
    ReferenceResolver* _resolver;
    AssetStore* _assets;
    std::set<std::string, std::less<>> _read;
};

// Collects the references of one file and binds them once every object exists.
class ReferenceResolver {
public:
    struct Pending {
        std::string Path;
        std::string File;
        std::string JsonPath;
        std::function<bool(GameObject&)> Bind;
    };
    void Add(Pending pending) { _pending.push_back(std::move(pending)); }
    // Finds each path among roots; throws SceneLoadError for the first that fails.
    void Resolve(const std::vector<GameObject*>& roots);

private:
    std::vector<Pending> _pending;
};

template <class T>
bool FieldReader::References(std::string_view key, std::vector<Handle<T>>& targets) {
    const nlohmann::json* raw = Take(key);
    if (!raw)
        return false;
    if (!raw->is_array())
        Fail(key, "expected an array of paths");
    targets.assign(raw->size(), Handle<T>());
    for (std::size_t i = 0; i < raw->size(); ++i) {
        const auto& item = (*raw)[i];
        std::string itemKey = std::string(key) + "/" + std::to_string(i);
        if (!item.is_string())
            Fail(itemKey, "expected a path");
        Defer(itemKey, item.get<std::string>(), [&targets, i](GameObject& object) {
            if constexpr (std::is_same_v<T, GameObject>) {
                targets[i] = Handle<T>(&object);
                return true;
            } else {
                T* component = object.GetComponent<T>();
                targets[i] = Handle<T>(component);
                return component != nullptr;
            }
        });
    }
    return true;
}

}  // namespace Engine
