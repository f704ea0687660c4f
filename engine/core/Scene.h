#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventList.h"

namespace Engine {

class GameObject;
class World;

// The objects of one loaded scene (or of the persistent set), owned as roots.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    // -1 for the persistent set.
    int BuildIndex() const { return _buildIndex; }
    std::size_t RootCount() const { return _roots.size(); }
    GameObject& Root(std::size_t index) const { return *_roots.at(index); }
    // An object by path from a root: "Truck/Body/Wheel"; null when none.
    GameObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

// One entry of the build list: a scene file under assets/, or code that builds the scene
// (its objects land in the new scene).
struct SceneEntry {
    std::string Name;
    std::filesystem::path File;
    std::function<void(World&)> Build;
};

// Scenes by build index. A load request returns at once; the switch happens at the end of
// the frame. A request made while a switch runs (in Awake, OnEnable, a handler, Start of the
// new scene) is queued and carried out at the end of the next frame; requests queue in order.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // -- Build list --
    void AddScene(SceneEntry entry);
    // Reads a list file: {"scenes": ["scenes/Garage.json", ...]} with paths under the
    // assets folder; the scene's name is the file's stem. Throws SceneLoadError.
    void LoadBuildList(const std::filesystem::path& listFile);
    int SceneCount() const { return static_cast<int>(_entries.size()); }
    const SceneEntry& Entry(int buildIndex) const { return _entries.at(buildIndex); }
    // -1 when none has that name.
    int BuildIndexOf(std::string_view name) const;

    // -- Loading --
    // Throws ArgumentOutOfRangeError for an index not in the build list.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    bool HasPendingLoad() const { return !_requests.empty(); }
    bool IsSwitching() const { return _switching; }

    // The scene current now (an empty scene with index -1... before the first load).
    Scene& ActiveScene() const { return *_active; }
    // The objects kept across loads.
    Scene& PersistentScene() const { return *_persistent; }
    // Where objects created now go: the scene being built during a switch, else the active.
    Scene& TargetScene() const { return _building ? *_building : *_active; }

    // Handlers added by a component capture it; remove them (by key) in its OnDestroy.
    // Raised with the new scene after it became active (handlers read BuildIndex()).
    Platform::EventList<Scene&> SceneLoaded;
    // Raised with the old scene after its objects were destroyed.
    Platform::EventList<Scene&> SceneUnloaded;

    // Carries out the first queued request; called by the world at the end of a frame.
    // Throws SceneLoadError when the scene file is bad (the old scene is then already gone).
    void ProcessPending();

private:
    friend class World;
    void Switch(int buildIndex);

    World* _world;
    std::vector<SceneEntry> _entries;
    std::vector<int> _requests;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    Scene* _building = nullptr;
    bool _switching = false;
};

}  // namespace Engine
