/*
 * Opens the gift panel on screen start if the tutorial, the offer count and the play time allow
 * it.
 */
#include "game/src/event/EventManager.h"

#include <cmath>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"
#include "game/src/state/IntMath.h"

namespace Gravlen {

float EventManager::TotalPlayTime(const Engine::World& InWorld) {
    return GameData::PlayTime + static_cast<float>(InWorld.Time().RealtimeSinceStartup());
}

void EventManager::Read(Engine::FieldReader& fields) {
    std::vector<std::string> names;
    fields.Field("EventTemplate", names);
    EventTemplate.clear();
    for (auto& name : names)
        EventTemplate.push_back({std::move(name)});
}

void EventManager::Start() {
    if (GameData::TutorialIndex() == 0 || EventTemplate.empty())
        return;
    const float playTime = TotalPlayTime(GetWorld());
    // An EventIndex of 0 or 1 passes. With the last offer at 1200 s, the next needs more than 1800
    // s.
    if (GameData::EventIndex() <= 1 &&
        playTime > static_cast<float>(GameData::EventTime()) + OfferInterval) {
        // Stored as a whole number of seconds, and before the panel exists, so the interval runs
        // from the offer, not from its closing.
        GameData::EventTime(RoundToInt(playTime));
        Instantiate(EventTemplate[0].Name);
    }
}

}  // namespace Gravlen
