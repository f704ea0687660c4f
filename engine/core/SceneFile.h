#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

namespace Engine {

class World;

// Builds the objects of scene and template files (format: FieldReader.h). Objects come out
// detached and not awoken, with their references bound; the world then places them, which
// runs their creation. On any error nothing is kept.
class SceneFileLoader {
public:
    explicit SceneFileLoader(World& world) : _world(&world) {}

    // Throws SceneLoadError (path "") for malformed JSON.
    static nlohmann::json Parse(const std::string& text, const std::string& file);
    // Reads the file from disk and parses it.
    static nlohmann::json ParseFile(const std::string& path);

    // A scene document: {"objects": [...]}.
    std::vector<std::unique_ptr<GameObject>> BuildScene(const nlohmann::json& document,
                                                        const std::string& file);
    // A template document: one object.
    std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& document,
                                              const std::string& file);

private:
    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& node, const std::string& file,
                                            const std::string& path, ReferenceResolver& refs);
    void ReadTransform(GameObject& object, const nlohmann::json& node, const std::string& file,
                       const std::string& path);

    World* _world;
};

}  // namespace Engine
