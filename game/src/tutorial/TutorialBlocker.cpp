/*
 * Keeps the Button on its object uninteractable while GameData::TutorialIndex() is 0 and waits on
 * TutorialEvent for the index to turn positive. OnEnable subscribes, Callback frees the button and
 * unsubscribes, and OnDisable and OnDestroy both end in Unsubscribe. IsCallback and
 * _sceneLoadedKey record what is still registered.
 */
#include "game/src/tutorial/TutorialBlocker.h"

#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

void TutorialBlocker::OnEnable() {
    if (GameData::TutorialIndex() != 0) {
        // Needed when the tutorial ended while this was disabled: the button still carries the
        // false set by an earlier OnEnable.
        SetUsable(true);
        return;
    }
    if (IsCallback)
        return;
    SetUsable(false);
    GameData::TutorialEvent.Add(this, [this] { Callback(); });
    IsCallback = true;
    // Every scene change drops the event's handlers: a button that stays across one (a
    // persistent dashboard) listens again, so it is never left unusable.
    _sceneLoadedKey = GetWorld().Scenes().SceneLoaded.Add([this](Engine::Scene&) {
        if (!IsCallback)
            return;
        GameData::TutorialEvent.Remove(this);
        GameData::TutorialEvent.Add(this, [this] { Callback(); });
    });
}

void TutorialBlocker::OnDisable() {
    Unsubscribe();
}

void TutorialBlocker::OnDestroy() {
    Unsubscribe();
}

void TutorialBlocker::Callback() {
    // An event raised while the index is still 0 changes nothing.
    if (!IsCallback || GameData::TutorialIndex() <= 0)
        return;
    SetUsable(true);
    Unsubscribe();
}

void TutorialBlocker::Unsubscribe() {
    if (_sceneLoadedKey)
        GetWorld().Scenes().SceneLoaded.Remove(_sceneLoadedKey);
    // Cleared so that OnDestroy after OnDisable does not remove the key twice.
    _sceneLoadedKey = nullptr;
    if (!IsCallback)
        return;
    GameData::TutorialEvent.Remove(this);
    IsCallback = false;
}

void TutorialBlocker::SetUsable(bool InUsable) {
    if (auto* button = GetComponent<Engine::Button>())
        button->Interactable = InUsable;
}

}  // namespace Gravlen
