/*
 * Turns parsed scene and template JSON into trees of detached objects, reporting a bad entry with
 * its file and JSON path. A build has two passes. The first walks the document and creates objects
 * and components, going down into children and placed templates, and notes in _reads which JSON
 * each component's fields come from. The second, Finish, reads those fields and then resolves
 * references, so that a field may name an object built after it. The notes point into the
 * documents, so these must live until Finish is done.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/Files.h"

namespace Engine {

using nlohmann::json;

namespace {

// Callers go on as if the condition held (AddComponents uses the component right after its null
// check), so Fail must leave by an exception.
void Expect(bool condition, const FileScope& scope, const std::string& path,
            const std::string& message) {
    if (!condition)
        scope.Fail(path, message);
}

// The node must already be known to be an object: key() on an array's iterator throws a JSON error
// that carries no file or path.
void CheckKeys(const json& node, std::initializer_list<std::string_view> allowed,
               const FileScope& scope, const std::string& path) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end();
        Expect(known, scope, path + "/" + it.key(), "unknown key");
    }
}

// A missing key or a wrong type throws inside the JSON library and comes out as a failure at that
// key's path, so callers test contains() first when a key is optional.
template <class T>
T Get(const json& node, const char* key, const FileScope& scope, const std::string& path) {
    try {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            return Platform::CheckedNumber<T>(node.at(key));
        else
            return node.at(key).get<T>();
    } catch (const json::exception& error) {
        scope.Fail(path + "/" + key, error.what());
    } catch (const Platform::NumberError& error) {
        scope.Fail(path + "/" + key, error.what());
    }
}

// A key as a JSON path step: "/" and "~" escaped as in JSON pointers.
std::string PathStep(const std::string& key) {
    // One pass over the input, so the "~" of an inserted escape is not escaped again: "Body/Wheel"
    // becomes "Body~1Wheel" and "a~b" becomes "a~0b".
    std::string step;
    for (char c : key) {
        if (c == '~')
            step += "~0";
        else if (c == '/')
            step += "~1";
        else
            step += c;
    }
    return step;
}

// Static, since AddComponents keeps the address of a component's fields until Finish; a temporary
// would be gone by then.
const json& EmptyObject() {
    static const json empty = json::object();
    return empty;
}

}  // namespace

SceneFileLoader::SceneFileLoader(World& world) : _world(&world) {}
SceneFileLoader::~SceneFileLoader() = default;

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
    _outer = std::make_unique<FileScope>(file);
    FileScope& scope = *_outer;
    Expect(document.is_object(), scope, "", "expected an object");
    CheckKeys(document, {"objects"}, scope, "");
    std::vector<std::unique_ptr<GameObject>> roots;
    // The key is optional, so {} builds no roots. The test must come before the lookup, because
    // operator[] on a const document requires the key to exist.
    if (document.contains("objects")) {
        const json& objects = document["objects"];
        Expect(objects.is_array(), scope, "/objects", "expected an array");
        for (std::size_t i = 0; i < objects.size(); ++i)
            roots.push_back(BuildObject(objects[i], scope, "/objects/" + std::to_string(i)));
    }
    std::vector<GameObject*> rootPointers;
    for (const auto& root : roots)
        rootPointers.push_back(root.get());
    Finish(scope, rootPointers);
    return roots;
}

std::unique_ptr<GameObject> SceneFileLoader::BuildTemplate(const json& document,
                                                           const std::string& file,
                                                           std::string_view name) {
    _outer = std::make_unique<FileScope>(file);
    // Without this entry a template that contains itself would be expanded one more level before
    // BuildInstance notices.
    if (!name.empty())
        _placing.push_back({std::string(name), file});
    auto root = BuildObject(document, *_outer, "");
    _placing.clear();
    Finish(*_outer, {root.get()});
    return root;
}

void SceneFileLoader::Finish(FileScope& outer, const std::vector<GameObject*>& roots) {
    // Each list of sources is complete by now. It starts with the fields beside the component's
    // own definition, followed by those of the instance entries around it, from the inside out.
    for (auto& pending : _reads) {
        FieldReader reader(std::move(pending.Sources), _world->Assets());
        pending.Target->Read(reader);
        reader.CheckAllRead();
    }
    _reads.clear();
    _readOf.clear();
    std::vector<std::pair<std::string, GameObject*>> named;
    for (GameObject* root : roots)
        named.emplace_back(root->Name(), root);
    outer.Resolve(named);
    // A placed template resolves its references against its own root, under the name its file
    // gives, so renaming the instance does not break them.
    for (auto& instance : _instances)
        instance.Scope->Resolve({{instance.RootName, instance.Root}});
    _instances.clear();
}

void SceneFileLoader::ReadTransform(GameObject& object, const json& node, FileScope& scope,
                                    const std::string& path) {
    Expect(node.is_object(), scope, path, "expected an object");
    CheckKeys(node, {"position", "rotation", "scale"}, scope, path);
    // An instance that gives just a position keeps the template's rotation and scale. A scale
    // given here replaces the template's, while World::Instantiate multiplies it.
    if (node.contains("position"))
        object._localPosition = Get<Vector3>(node, "position", scope, path);
    if (node.contains("rotation"))
        object._localRotation = Get<float>(node, "rotation", scope, path);
    if (node.contains("scale"))
        object._localScale = Get<Vector2>(node, "scale", scope, path);
}

void SceneFileLoader::ReadObjectKeys(GameObject& object, const json& node, FileScope& scope,
                                     const std::string& path) {
    // Serves new objects and overrides alike: an absent key leaves the value alone, be it the
    // default or the template's. The members are set directly, so no system is notified.
    if (node.contains("tag"))
        object._tag = Get<std::string>(node, "tag", scope, path);
    if (node.contains("layer")) {
        int layer = Get<int>(node, "layer", scope, path);
        Expect(layer >= 0 && layer < LayerCount, scope, path + "/layer", "layer out of 0..31");
        object._layer = layer;
    }
    if (node.contains("active"))
        object._activeSelf = Get<bool>(node, "active", scope, path);
    if (node.contains("transform"))
        ReadTransform(object, node["transform"], scope, path + "/transform");
}

std::unique_ptr<GameObject> SceneFileLoader::BuildObject(const json& node, FileScope& scope,
                                                         const std::string& path) {
    Expect(node.is_object(), scope, path, "expected an object");
    // Must come before the key check below, whose list has no "template" and would reject the
    // entry.
    if (node.contains("template"))
        return BuildInstance(node, scope, path);
    CheckKeys(node, {"name", "tag", "layer", "active", "transform", "components", "children"},
              scope, path);
    std::string name = node.contains("name") ? Get<std::string>(node, "name", scope, path) : "";
    auto object = std::make_unique<GameObject>(*_world, std::move(name));
    ReadObjectKeys(*object, node, scope, path);
    AddComponents(*object, node, scope, path);
    AddChildren(*object, node, scope, path);
    return object;
}

void SceneFileLoader::AddComponents(GameObject& object, const json& node, FileScope& scope,
                                    const std::string& path) {
    if (!node.contains("components"))
        return;
    const json& components = node["components"];
    Expect(components.is_array(), scope, path + "/components", "expected an array");
    for (std::size_t i = 0; i < components.size(); ++i) {
        const json& entry = components[i];
        std::string entryPath = path + "/components/" + std::to_string(i);
        Expect(entry.is_object(), scope, entryPath, "expected an object");
        CheckKeys(entry, {"type", "enabled", "fields"}, scope, entryPath);
        Expect(entry.contains("type"), scope, entryPath + "/type", "missing component type");
        std::string type = Get<std::string>(entry, "type", scope, entryPath);
        std::unique_ptr<Component> component = _world->Registry().Create(type);
        Expect(component != nullptr, scope, entryPath + "/type",
               "unknown component \"" + type + "\"");
        if (entry.contains("enabled"))
            component->_enabled = Get<bool>(entry, "enabled", scope, entryPath);
        // Both branches are const lvalues, so this binds to the JSON itself and not to a copy; the
        // address stored below depends on that.
        const json& fields = entry.contains("fields") ? entry["fields"] : EmptyObject();
        Expect(fields.is_object(), scope, entryPath + "/fields", "expected an object");
        Component& attached = object.Attach(std::move(component));
        // The position of the element pushed next. OverrideComponents uses it to add sources to
        // this same read; an index survives the growth of _reads, a pointer would not.
        _readOf[&attached] = _reads.size();
        _reads.push_back({&attached, {{&fields, entryPath + "/fields", &scope}}});
    }
}

void SceneFileLoader::AddChildren(GameObject& object, const json& node, FileScope& scope,
                                  const std::string& path) {
    if (!node.contains("children"))
        return;
    const json& children = node["children"];
    Expect(children.is_array(), scope, path + "/children", "expected an array");
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto child = BuildObject(children[i], scope, path + "/children/" + std::to_string(i));
        // Nothing is activated here: ActivateTree reaches the children once the world has placed
        // the root.
        child->_parent = &object;
        object._children.push_back(std::move(child));
    }
}

std::unique_ptr<GameObject> SceneFileLoader::BuildInstance(const json& node, FileScope& scope,
                                                           const std::string& path) {
    CheckKeys(node,
              {"template", "name", "tag", "layer", "active", "transform", "components", "children",
               "overrides"},
              scope, path);
    std::string name = Get<std::string>(node, "template", scope, path);
    std::string templatePath = path + "/template";
    Expect(_world->Assets().HasTemplate(name), scope, templatePath, "no template \"" + name + "\"");

    // This placement comes first, then those around it. If a scene places Truck at /objects/0 and
    // Truck places Wheel at /children/1, Wheel's list is Truck's file with /children/1, then the
    // scene file with /objects/0.
    std::vector<PlacementSite> placements{{scope.File(), path}};
    placements.insert(placements.end(), scope.Placements().begin(), scope.Placements().end());
    std::shared_ptr<const TemplateAsset> asset;
    try {
        asset = _world->Assets().LoadTemplate(name);
    } catch (const SceneLoadError& error) {
        // The error belongs to the template's own file, so that file and path are kept and the
        // places that led to it are added.
        throw SceneLoadError(error.File(), error.JsonPath(), error.Message(), placements);
    } catch (const AssetError& error) {
        scope.Fail(templatePath, error.what());
    }
    // Compared by file: what a template is, whatever name reached it.
    auto placing = [&asset](const Placing& p) { return p.File == asset->File; };
    // With Car placing Wheel and Wheel placing Car, the second Car finds its file in _placing and
    // the message shows (Car > Wheel > Car). Without this check the expansion would not end.
    if (std::find_if(_placing.begin(), _placing.end(), placing) != _placing.end()) {
        std::string chain;
        for (const auto& p : _placing)
            chain += p.Name + " > ";
        scope.Fail(templatePath, "template \"" + name + "\" places itself (" + chain + name + ")");
    }
    // Keeps the template's JSON alive until Finish, as _reads points into asset->Root.
    _held.push_back(asset);
    auto inner = std::make_unique<FileScope>(asset->File, std::move(placements));
    FileScope& innerScope = *inner;
    // Kept by the loader: its references are bound once the whole file is built.
    _instances.push_back({std::move(inner), "", nullptr});
    // An index and not a reference, because building the root may place further templates and make
    // _instances reallocate. innerScope stays valid, as the scope itself lives on the heap.
    std::size_t instanceIndex = _instances.size() - 1;

    // Listed just while the root is expanded: two Wheels side by side in one Truck are allowed, a
    // Wheel inside a Wheel is not.
    _placing.push_back({name, asset->File});
    std::unique_ptr<GameObject> root = BuildObject(asset->Root, innerScope, "");
    _placing.pop_back();
    // Must be taken before the entry's name is applied below, since references inside the template
    // use the name from its own file.
    _instances[instanceIndex].RootName = root->Name();
    _instances[instanceIndex].Root = root.get();

    if (node.contains("name"))
        root->_name = Get<std::string>(node, "name", scope, path);
    Override(*root, node, scope, path);
    // Parts are found before any of them gets children, so that overrides name only the
    // template's own objects.
    struct Part {
        GameObject* Object;
        const json* Node;
        std::string Path;
    };
    std::vector<Part> parts;
    if (node.contains("overrides")) {
        const json& overrides = node["overrides"];
        std::string overridesPath = path + "/overrides";
        Expect(overrides.is_object(), scope, overridesPath, "expected an object");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            std::string partPath = overridesPath + "/" + PathStep(it.key());
            GameObject* part = root->Find(it.key());
            Expect(part != nullptr, scope, partPath,
                   "no object \"" + it.key() + "\" in template \"" + name + "\"");
            Expect(it.value().is_object(), scope, partPath, "expected an object");
            CheckKeys(it.value(), {"tag", "layer", "active", "transform", "components", "children"},
                      scope, partPath);
            parts.push_back({part, &it.value(), std::move(partPath)});
        }
    }
    for (const Part& part : parts)
        Override(*part.Object, *part.Node, scope, part.Path);
    for (const Part& part : parts)
        AddChildren(*part.Object, *part.Node, scope, part.Path);
    AddChildren(*root, node, scope, path);
    return root;
}

void SceneFileLoader::Override(GameObject& object, const json& node, FileScope& scope,
                               const std::string& path) {
    ReadObjectKeys(object, node, scope, path);
    OverrideComponents(object, node, scope, path);
}

void SceneFileLoader::OverrideComponents(GameObject& object, const json& node, FileScope& scope,
                                         const std::string& path) {
    if (!node.contains("components"))
        return;
    const json& components = node["components"];
    Expect(components.is_array(), scope, path + "/components", "expected an array");
    for (std::size_t i = 0; i < components.size(); ++i) {
        const json& entry = components[i];
        std::string entryPath = path + "/components/" + std::to_string(i);
        Expect(entry.is_object(), scope, entryPath, "expected an object");
        CheckKeys(entry, {"type", "index", "enabled", "fields"}, scope, entryPath);
        Expect(entry.contains("type"), scope, entryPath + "/type", "missing component type");
        std::string type = Get<std::string>(entry, "type", scope, entryPath);
        int index = entry.contains("index") ? Get<int>(entry, "index", scope, entryPath) : 0;
        Component* target = nullptr;
        int seen = 0;
        // Counts just the components of the asked type. With Box, Light, Box and index 1, the
        // first Box compares 0 with 1, Light is passed over without counting, and the second Box
        // matches. A negative or too large index leaves target null.
        for (std::size_t c = 0; c < object.ComponentCount() && !target; ++c) {
            Component& candidate = object.ComponentAt(c);
            if (candidate.TypeName() == type && seen++ == index)
                target = &candidate;
        }
        if (!target) {
            std::string which = entry.contains("index") ? " number " + std::to_string(index) : "";
            scope.Fail(entry.contains("index") ? entryPath + "/index" : entryPath + "/type",
                       "the instance has no component \"" + type + "\"" + which);
        }
        if (entry.contains("enabled"))
            target->_enabled = Get<bool>(entry, "enabled", scope, entryPath);
        // The fields are not read yet but added after the sources already noted for this
        // component. An entry without fields leaves that list as it is.
        if (entry.contains("fields")) {
            const json& fields = entry["fields"];
            Expect(fields.is_object(), scope, entryPath + "/fields", "expected an object");
            _reads[_readOf.at(target)].Sources.push_back({&fields, entryPath + "/fields", &scope});
        }
    }
}

}  // namespace Engine
