/*
 * Copies the local position of the first NodeManager's object onto its own, in Start and on each
 * Update. Nothing moves while either handle is empty. Local positions match on screen only under
 * equivalent parents.
 */
#include "game/src/tutorial/TutorialMap.h"

#include "game/src/map/NodeManager.h"

namespace Gravlen {

void TutorialMap::Start() {
    TutorialCache = Engine::Handle<Engine::RectTransform>(GetComponent<Engine::RectTransform>());
    if (auto* map = FindFirstObjectByType<NodeManager>())
        MapCahce =
            Engine::Handle<Engine::RectTransform>(map->GetComponent<Engine::RectTransform>());
    Follow();
}

void TutorialMap::Update() {
    Follow();
}

void TutorialMap::Follow() {
    if (TutorialCache && MapCahce)
        TutorialCache->Object().SetLocalPosition(MapCahce->Object().LocalPosition());
}

}  // namespace Gravlen
