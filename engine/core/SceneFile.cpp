#include "engine/core/SceneFile.h"

#include "engine/core/World.h"
#include "platform/Files.h"

namespace Engine {

using nlohmann::json;

namespace {

void Expect(bool condition, const std::string& file, const std::string& path,
            const std::string& message) {
    if (!condition)
        throw SceneLoadError(file, path, message);
}

void CheckKeys(const json& node, std::initializer_list<std::string_view> allowed,
               const std::string& file, const std::string& path) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (auto key : allowed)
            known = known || it.key() == key;
        Expect(known, file, path + "/" + it.key(), "unknown key");
    }
}

template <class T>
T Get(const json& node, const char* key, const std::string& file, const std::string& path) {
    try {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            return Platform::CheckedNumber<T>(node.at(key));
        else
            return node.at(key).get<T>();
    } catch (const json::exception& error) {
        throw SceneLoadError(file, path + "/" + key, error.what());
    } catch (const Platform::NumberError& error) {
        throw SceneLoadError(file, path + "/" + key, error.what());
    }
}

}  // namespace

json SceneFileLoader::Parse(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        throw SceneLoadError(file, "", std::string("malformed JSON: ") + error.what());
    }
}

json SceneFileLoader::ParseFile(const std::string& path) {
    std::string text;
    try {
        text = Platform::Files::ReadAllText(path);
    } catch (const Platform::FileError& error) {
        throw SceneLoadError(path, "", error.what());
    }
    return Parse(text, path);
}

std::vector<std::unique_ptr<GameObject>> SceneFileLoader::BuildScene(const json& document,
                                                                     const std::string& file) {
    Expect(document.is_object(), file, "", "expected an object");
    CheckKeys(document, {"objects"}, file, "");
    std::vector<std::unique_ptr<GameObject>> roots;
    ReferenceResolver refs;
    if (document.contains("objects")) {
        const json& objects = document["objects"];
        Expect(objects.is_array(), file, "/objects", "expected an array");
        for (std::size_t i = 0; i < objects.size(); ++i)
            roots.push_back(BuildObject(objects[i], file, "/objects/" + std::to_string(i), refs));
    }
    std::vector<GameObject*> rootPointers;
    for (const auto& root : roots)
        rootPointers.push_back(root.get());
    refs.Resolve(rootPointers);
    return roots;
}

std::unique_ptr<GameObject> SceneFileLoader::BuildTemplate(const json& document,
                                                           const std::string& file) {
    ReferenceResolver refs;
    auto root = BuildObject(document, file, "", refs);
    refs.Resolve({root.get()});
    return root;
}

void SceneFileLoader::ReadTransform(GameObject& object, const json& node, const std::string& file,
                                    const std::string& path) {
    Expect(node.is_object(), file, path, "expected an object");
    CheckKeys(node, {"position", "rotation", "scale"}, file, path);
    if (node.contains("position"))
        object._localPosition = Get<Vector3>(node, "position", file, path);
    if (node.contains("rotation"))
        object._localRotation = Get<float>(node, "rotation", file, path);
    if (node.contains("scale"))
        object._localScale = Get<Vector2>(node, "scale", file, path);
}

std::unique_ptr<GameObject> SceneFileLoader::BuildObject(const json& node, const std::string& file,
                                                         const std::string& path,
                                                         ReferenceResolver& refs) {
    Expect(node.is_object(), file, path, "expected an object");
    CheckKeys(node, {"name", "tag", "layer", "active", "transform", "components", "children"}, file,
              path);
    std::string name = node.contains("name") ? Get<std::string>(node, "name", file, path) : "";
    auto object = std::make_unique<GameObject>(*_world, std::move(name));
    if (node.contains("tag"))
        object->_tag = Get<std::string>(node, "tag", file, path);
    if (node.contains("layer")) {
        int layer = Get<int>(node, "layer", file, path);
        Expect(layer >= 0 && layer < LayerCount, file, path + "/layer", "layer out of 0..31");
        object->_layer = layer;
    }
    if (node.contains("active"))
        object->_activeSelf = Get<bool>(node, "active", file, path);
    if (node.contains("transform"))
        ReadTransform(*object, node["transform"], file, path + "/transform");

    if (node.contains("components")) {
        const json& components = node["components"];
        Expect(components.is_array(), file, path + "/components", "expected an array");
        for (std::size_t i = 0; i < components.size(); ++i) {
            const json& entry = components[i];
            std::string entryPath = path + "/components/" + std::to_string(i);
            Expect(entry.is_object(), file, entryPath, "expected an object");
            CheckKeys(entry, {"type", "enabled", "fields"}, file, entryPath);
            Expect(entry.contains("type"), file, entryPath + "/type", "missing component type");
            std::string type = Get<std::string>(entry, "type", file, entryPath);
            std::unique_ptr<Component> component = _world->Registry().Create(type);
            Expect(component != nullptr, file, entryPath + "/type",
                   "unknown component \"" + type + "\"");
            if (entry.contains("enabled"))
                component->_enabled = Get<bool>(entry, "enabled", file, entryPath);
            static const json NoFields = json::object();
            const json& fields = entry.contains("fields") ? entry["fields"] : NoFields;
            Expect(fields.is_object(), file, entryPath + "/fields", "expected an object");
            Component& attached = object->Attach(std::move(component));
            FieldReader reader(fields, file, entryPath + "/fields", refs, _world->Assets());
            attached.Read(reader);
            reader.CheckAllRead();
        }
    }

    if (node.contains("children")) {
        const json& children = node["children"];
        Expect(children.is_array(), file, path + "/children", "expected an array");
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto child =
                BuildObject(children[i], file, path + "/children/" + std::to_string(i), refs);
            child->_parent = object.get();
            object->_children.push_back(std::move(child));
        }
    }
    return object;
}

}  // namespace Engine
