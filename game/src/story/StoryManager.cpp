/*
 * Shows the opening story part by part as scenes load, with Step as the position. Awake subscribes
 * to SceneLoaded, each matching scene shows its pages and moves the story on, and the drive part
 * records the story as told, unsubscribes and destroys the manager.
 */
#include "game/src/story/StoryManager.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "game/src/story/Story.h"
#include "platform/Log.h"

namespace Gravlen {

void StoryManager::Read(Engine::FieldReader& fields) {
    fields.Template("StoryTemplate", StoryTemplate);
}

void StoryManager::Awake() {
    // Step above 0 means a part has already been told in this run, so a second manager made by
    // loading its scene again removes itself without subscribing.
    if (Step > 0 || GameData::Story() > 0 || GameData::Level() > 0) {
        Destroy(Object());
        return;
    }
    DontDestroyOnLoad(Object());
    _sceneLoadedKey =
        GetWorld().Scenes().SceneLoaded.Add([this](Engine::Scene& scene) { SceneLoaded(scene); });
}

void StoryManager::OnDestroy() {
    Unsubscribe();
}

void StoryManager::Unsubscribe() {
    if (_sceneLoadedKey)
        GetWorld().Scenes().SceneLoaded.Remove(_sceneLoadedKey);
    // Cleared so that the second call, from OnDestroy after the last part, does nothing.
    _sceneLoadedKey = nullptr;
}

Story* StoryManager::ShowStory(int InFirst, int InLast) {
    if (!StoryTemplate.IsSet())
        return nullptr;
    Story* story = Instantiate(StoryTemplate.Name).GetComponent<Story>();
    if (!story) {
        Platform::Log::Error("[Story] template \"" + StoryTemplate.Name + "\" has no story panel");
        return nullptr;
    }
    story->Show(InFirst, InLast);
    return story;
}

void StoryManager::SceneLoaded(Engine::Scene& scene) {
    const int index = scene.BuildIndex();
    // Parts go strictly in order: a map loaded while Step is 0 shows nothing.
    if (index == BuildIndex::Garage && Step == 0) {
        ShowStory(0, 6);
        Step = 1;
    } else if (index == BuildIndex::Map && Step == 1) {
        ShowStory(7, 8);
        Step = 2;
    } else if (index == BuildIndex::Drive && Step == 2) {
        ShowStory(9, 10);
        GameData::Story(1);
        Unsubscribe();
        Destroy(Object());
    }
}

}  // namespace Gravlen
