/*
 * Looks up objects by path, keeps the list of loadable scenes and replaces the active one.
 * LoadScene only checks and queues an index; ProcessPending later takes one request and hands it
 * to Switch. Switch tears down the old scene, builds the next, raises the events and runs the
 * pending starts, in that order. While it works, _switching blocks a nested switch and _building
 * names the scene under construction.
 */
#include "engine/core/Scene.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "platform/Errors.h"

namespace Engine {

Scene::~Scene() = default;

// "UI/Menu/Play" looks for a root "UI" and asks it for "Menu/Play"; without a slash the root
// itself is the answer. When several roots share the name, the search goes on until one holds the
// rest of the path.
GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != rootName || root->IsDestroyRequested())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// Both scenes get index -1, as they are not in the build list. The first switch therefore raises
// no SceneUnloaded for the empty starting scene.
SceneManager::SceneManager(World& world)
    : _world(&world),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      _active(std::make_unique<Scene>("", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::AddScene(SceneEntry entry) {
    _entries.push_back(std::move(entry));
}

void SceneManager::LoadBuildList(const std::filesystem::path& listFile) {
    std::string file = listFile.generic_string();
    nlohmann::json document = SceneFileLoader::ParseFile(file);
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array())
        throw SceneLoadError(file, "/scenes", "expected an array of scene files");
    const auto& scenes = document["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string())
            throw SceneLoadError(file, "/scenes/" + std::to_string(i), "expected a file name");
        // The file's stem becomes the scene name, so "levels/One.json" is loaded as "One". Build
        // indices follow the order of the array, after entries added earlier.
        std::filesystem::path path = _world->Assets().Root() / scenes[i].get<std::string>();
        AddScene({path.stem().string(), path, {}});
    }
}

// The first entry wins when names repeat.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    // Checked at the request, so a bad index fails in the caller rather than later in
    // ProcessPending.
    if (buildIndex < 0 || buildIndex >= SceneCount())
        throw Platform::ArgumentOutOfRangeError("no scene with build index " +
                                                std::to_string(buildIndex));
    _requests.push_back(buildIndex);
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0)
        throw Platform::ArgumentOutOfRangeError("no scene named \"" + std::string(name) + "\"");
    LoadScene(index);
}

void SceneManager::ProcessPending() {
    // A handler that gets here during a switch returns at once; its request stays queued for a
    // later call.
    if (_requests.empty() || _switching)
        return;
    int index = _requests.front();
    // Removed before the switch, so a scene that throws while loading is not tried again by
    // itself.
    _requests.erase(_requests.begin());
    Switch(index);
}

void SceneManager::Switch(int buildIndex) {
    // The destructor resets both fields on every way out, including a throw from parsing the scene
    // file; otherwise no later switch could run.
    struct SwitchingFlag {
        SceneManager* Manager;
        ~SwitchingFlag() {
            Manager->_switching = false;
            Manager->_building = nullptr;
        }
    } flag{this};
    _switching = true;
    const SceneEntry& entry = _entries.at(static_cast<std::size_t>(buildIndex));
    auto next = std::make_unique<Scene>(entry.Name, buildIndex);
    // Objects made while the old scene goes (in OnDestroy or an unload handler) belong to
    // the new one rather than vanishing with the old.
    _building = next.get();

    // (1) The old scene's objects are disabled and destroyed.
    _world->DestroyScene(*_active);
    // (2) Scene unloaded.
    if (_active->BuildIndex() >= 0)
        SceneUnloaded.Raise(*_active);
    // (3) The new scene's objects are created.
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!entry.File.empty()) {
        std::string file = entry.File.generic_string();
        nlohmann::json document = SceneFileLoader::ParseFile(file);
        roots = SceneFileLoader(*_world).BuildScene(document, file);
    }
    for (auto& root : roots)
        _world->AddRoot(*next, std::move(root));
    // Runs after the file's roots have joined the new scene, so an entry can have a file, a build
    // function or both.
    if (entry.Build)
        entry.Build(*_world);
    // (4) The new scene is active. Objects the old one received during teardown live on.
    for (auto& root : _active->_roots) {
        // The back pointer is set first, since the move below leaves root null.
        root->_scene = next.get();
        next->_roots.push_back(std::move(root));
    }
    // Frees the old scene, so its remaining roots must have been moved out by now.
    _active = std::move(next);
    _building = nullptr;
    // (5) Scene loaded.
    SceneLoaded.Raise(*_active);
    // (6) Start before the first frame.
    _world->RunPendingStarts();
}

}  // namespace Engine
