#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

class World;
class GameObject;

// The object tree as JSON, for scripted checks:
//   {"frame": 120, "time": 2.0, "activeScene": {"name": "Garage", "buildIndex": 1},
//    "scenes": [{"name": ..., "buildIndex": ..., "objects": [<object>...]}]}
//   <object> = {"name", "activeSelf", "activeInHierarchy", "position": [x, y, z],
//               "components": [{"type", "enabled", ...what the component describes}],
//               "children": [...]}
// The persistent set comes first, with build index -1.
nlohmann::json DumpWorld(const World& world);
nlohmann::json DumpObject(const GameObject& object);

}  // namespace Engine
