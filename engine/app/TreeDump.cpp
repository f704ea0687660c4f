/*
 * Builds a JSON snapshot of a world for checks to read, changing nothing in it. DumpWorld writes
 * the clock values and passes the persistent and active scenes to DumpScene, which runs DumpObject
 * on each root. DumpObject then calls itself for the children, so the JSON nests as the objects
 * do.
 */
#include "engine/app/TreeDump.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"

namespace Engine {

using nlohmann::json;

// Inactive objects are written too, with their children; the two active flags tell them apart.
json DumpObject(const GameObject& object) {
    json out;
    out["name"] = object.Name();
    out["activeSelf"] = object.ActiveSelf();
    out["activeInHierarchy"] = object.ActiveInHierarchy();
    out["position"] = object.Position();
    // Made an array from the start, so an object without components gives [] and not null.
    json components = json::array();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        json entry = json::object();
        // The component writes its own fields first; "type" and "enabled" follow, so a description
        // using those keys cannot replace them.
        c.Describe(entry);
        entry["type"] = c.TypeName();
        entry["enabled"] = c.Enabled();
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    json children = json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        children.push_back(DumpObject(object.Child(i)));
    out["children"] = std::move(children);
    return out;
}

namespace {

json DumpScene(const Scene& scene) {
    json objects = json::array();
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        objects.push_back(DumpObject(scene.Root(i)));
    return {{"name", scene.Name()}, {"buildIndex", scene.BuildIndex()}, {"objects", objects}};
}

}  // namespace

json DumpWorld(const World& world) {
    const SceneManager& scenes = world.Scenes();
    json out;
    out["frame"] = world.Time().FrameCount();
    out["time"] = world.Time().Time();
    out["activeScene"] = {{"name", scenes.ActiveScene().Name()},
                          {"buildIndex", scenes.ActiveScene().BuildIndex()}};
    out["scenes"] =
        json::array({DumpScene(scenes.PersistentScene()), DumpScene(scenes.ActiveScene())});
    return out;
}

}  // namespace Engine
