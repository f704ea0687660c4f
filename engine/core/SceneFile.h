#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

namespace Engine {

class World;

// Builds the objects of scene and template files (format: FieldReader.h), template
// instances expanded. Objects come out detached and not awoken, with their fields read and
// their references bound; the world then places them, which runs their creation. On any
// error nothing is kept. One build per loader.
class SceneFileLoader {
public:
    explicit SceneFileLoader(World& world);
    ~SceneFileLoader();
    SceneFileLoader(const SceneFileLoader&) = delete;
    SceneFileLoader& operator=(const SceneFileLoader&) = delete;

    // Throws SceneLoadError (path "") for malformed JSON.
    static nlohmann::json Parse(const std::string& text, const std::string& file);
    // Reads the file from disk and parses it.
    static nlohmann::json ParseFile(const std::string& path);

    // A scene document: {"objects": [...]}.
    std::vector<std::unique_ptr<GameObject>> BuildScene(const nlohmann::json& document,
                                                        const std::string& file);
    // A template document: one object. The template's name, when given, counts as being
    // placed, so that the template placing itself is refused at once.
    std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& document,
                                              const std::string& file, std::string_view name = {});

private:
    // A component whose fields are read once every instance entry has had its say.
    struct PendingRead {
        Component* Target;
        std::vector<FieldReader::Source> Sources;
    };
    // One instance's part, with the name the template gives its root.
    struct InstanceScope {
        std::unique_ptr<FileScope> Scope;
        std::string RootName;
        GameObject* Root = nullptr;
    };

    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& node, FileScope& scope,
                                            const std::string& path);
    std::unique_ptr<GameObject> BuildInstance(const nlohmann::json& node, FileScope& scope,
                                              const std::string& path);
    // tag, layer, active and transform.
    void ReadObjectKeys(GameObject& object, const nlohmann::json& node, FileScope& scope,
                        const std::string& path);
    void ReadTransform(GameObject& object, const nlohmann::json& node, FileScope& scope,
                       const std::string& path);
    void AddComponents(GameObject& object, const nlohmann::json& node, FileScope& scope,
                       const std::string& path);
    void AddChildren(GameObject& object, const nlohmann::json& node, FileScope& scope,
                     const std::string& path);
    // An instance entry's changes to one object of the template (the root or a part), but
    // for its name and added children.
    void Override(GameObject& object, const nlohmann::json& node, FileScope& scope,
                  const std::string& path);
    void OverrideComponents(GameObject& object, const nlohmann::json& node, FileScope& scope,
                            const std::string& path);
    // Reads every component, then binds the references of every part.
    void Finish(FileScope& outer, const std::vector<GameObject*>& roots);

    World* _world;
    std::unique_ptr<FileScope> _outer;
    std::vector<InstanceScope> _instances;
    std::vector<PendingRead> _reads;
    std::unordered_map<const Component*, std::size_t> _readOf;
    struct Placing {
        std::string Name;
        std::string File;
    };
    std::vector<Placing> _placing;  // templates being expanded, the outermost first
    std::vector<std::shared_ptr<const TemplateAsset>> _held;
};

}  // namespace Engine
