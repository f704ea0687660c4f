#include "game/src/track/TrackSign.h"

#include "engine/core/FieldReader.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"

namespace Gravlen {

void TrackSign::Read(Engine::FieldReader& fields) {
    fields.Field("IsBoat", IsBoat);
}

void TrackSign::Awake() {
    // The mirrored arrival pier puts its boat sign left of the start: that one goes.
    if (IsBoat && Object().Position().x < 0.0f) {
        Destroy(Object());
    }
}

void TrackSign::OnTriggerEnter(const Engine::ContactInfo& contact) {
    // The truck body may touch with several colliders in one step; the scene is left once.
    if (_isLeaving || contact.OtherTag != "Player") {
        return;
    }
    _isLeaving = true;
    GameData::LoadScene(IsBoat ? BuildIndex::Boat : BuildIndex::Map, SceneIndex::Map);
}

}  // namespace Gravlen
