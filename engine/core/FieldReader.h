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
//            | <instance>
//   <instance> = {"template": "ui/Key", "name": "Key1", "tag", "layer", "active", "transform",
//                 "components": [{"type": "Button", "index": 0, "enabled": false,
//                                 "fields": {...}}],
//                 "children": [ <object>, ... ],
//                 "overrides": {"Digit": {"tag", "layer", "active", "transform",
//                                         "components", "children"}}}
// Every key is optional except a component's "type" and an instance's "template"; missing
// ones keep their defaults.
//
// An instance builds the template's objects, then changes them as it says: its own keys
// change the template's root (a transform key replaces only the parts it gives); a
// "components" entry changes the index-th (default 0) component of that type, and its
// fields replace the template's fields of the same name; "children" are added after the
// template's own; "overrides" changes objects inside the instance by their path from its
// root, in the same way (they keep their names). Templates may place other templates, but
// never themselves, directly or through others.
//
// A component reads its own "fields" in Component::Read through a FieldReader. References
// are strings resolved after the whole file is read:
//   objects and components: a path from a root of the same file, "Truck/Body/Wheel"
//     (a component reference takes the first component of the wanted type on that object).
//     A template's own references stay inside each of its instances, named from the
//     template's root as the template names it; a scene reaches into an instance by the
//     path of the built objects ("Canvas/Keypad/Key1/Digit");
//   text assets and other assets: their asset name; templates: the template name.
// An unknown component, an unknown or mistyped field, a bad reference (an empty path, a path
// to no object or to one without the wanted component), a required reference left out or
// malformed JSON fails the whole load with SceneLoadError naming the file and the JSON path
// inside it, and for a fault inside an instance, every instance entry that placed it.

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateRef.h"
#include "platform/JsonNumber.h"

namespace Engine {

// Where an instance entry stands: the file and the JSON path of the entry.
struct PlacementSite {
    std::string File;
    std::string JsonPath;
};

class SceneLoadError : public std::runtime_error {
public:
    // what(): "<file>: <jsonPath>: <message>", then " (placed at <file>: <path>)" for each
    // instance entry that placed the faulty part, the innermost first.
    SceneLoadError(std::string file, std::string jsonPath, const std::string& message,
                   std::vector<PlacementSite> placements = {});
    const std::string& File() const { return _file; }
    const std::string& JsonPath() const { return _jsonPath; }
    const std::string& Message() const { return _message; }
    const std::vector<PlacementSite>& Placements() const { return _placements; }

private:
    std::string _file;
    std::string _jsonPath;
    std::string _message;
    std::vector<PlacementSite> _placements;
};

void to_json(nlohmann::json& out, const Vector2& v);
void from_json(const nlohmann::json& in, Vector2& v);
void to_json(nlohmann::json& out, const Vector3& v);
void from_json(const nlohmann::json& in, Vector3& v);

class FileScope;

// The "fields" of one component: the template's, then those of each instance entry that
// changes them (a later source's field replaces an earlier one of the same name).
class FieldReader {
public:
    struct Source {
        const nlohmann::json* Fields;  // an object
        std::string JsonPath;          // of Fields in its file
        FileScope* Scope;              // the file it is written in
    };
    FieldReader(std::vector<Source> sources, AssetStore& assets);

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

    // A reference the component can't work without: a missing field fails the load as a bad
    // path does, so the component may use the target unchecked for as long as it lives.
    template <class T>
    void Required(std::string_view key, Handle<T>& target) {
        if (!Reference(key, target))
            Fail(key, "missing required reference");
    }
    // A list of references the component can't work without: the list must be given and
    // hold at least one path.
    template <class T>
    void RequiredReferences(std::string_view key, std::vector<Handle<T>>& targets) {
        if (!References(key, targets))
            Fail(key, "missing required references");
        if (targets.empty())
            Fail(key, "expected at least one path");
    }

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
    // The source that gives a key ("stops/1" is the key "stops"); the first when none.
    const Source& SourceOf(std::string_view key) const;
    bool ReadPath(std::string_view key, std::string& path);
    // The path a reference field holds; fails for anything but a non-empty string.
    std::string PathIn(std::string_view key, const nlohmann::json& raw) const;
    void Defer(std::string_view key, std::string path, std::function<bool(GameObject&)> bind);

    std::vector<Source> _sources;
    AssetStore* _assets;
    std::set<std::string, std::less<>> _read;
};

// One file's part of a build: a scene, a template, or one instance of a template. Names the
// file (and the instance entries that placed it) in errors, and binds the references
// written in it once every object exists.
class FileScope {
public:
    struct Reference {
        std::string Path;
        std::string JsonPath;
        std::function<bool(GameObject&)> Bind;
    };
    explicit FileScope(std::string file, std::vector<PlacementSite> placements = {})
        : _file(std::move(file)), _placements(std::move(placements)) {}

    const std::string& File() const { return _file; }
    // The instance entries that placed this part, the innermost first.
    const std::vector<PlacementSite>& Placements() const { return _placements; }
    [[noreturn]] void Fail(std::string jsonPath, const std::string& message) const;

    void Add(Reference reference) { _references.push_back(std::move(reference)); }
    // Finds each path among roots, given by the names this file knows them by; throws
    // SceneLoadError for the first that fails.
    void Resolve(const std::vector<std::pair<std::string, GameObject*>>& roots);

private:
    std::string _file;
    std::vector<PlacementSite> _placements;
    std::vector<Reference> _references;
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
        Defer(itemKey, PathIn(itemKey, item), [&targets, i](GameObject& object) {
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
