#pragma once

#include "game/src/state/GameData.h"

namespace Gravlen::Testing {

// Puts the static game state back to how a run starts.
inline void ResetGameData() {
    GameData::ContentList.clear();
    GameData::DataList.Clear();
    GameData::ObjectList.clear();
    GameData::Nodes.clear();
    GameData::Tracks.clear();
    GameData::Cargos.clear();
    GameData::SceneEvent.Clear();
    GameData::TutorialEvent.Clear();
    GameData::CashEvent.Clear();
    GameData::TruckInfo.reset();
    GameData::PlayTime = 0.0f;
    GameData::PresceneIndex = 0;
    GameData::SceneIndex = 0;
    GameData::CurrentLevel = 0;
    GameData::TruckIndex = 0;
    GameData::TrailerIndex = 0;
    GameData::TrackIndex = 0;
    GameData::NodeIndex = 0;
    GameData::CargoCount = 0;
    GameData::TrackLength = 0.0f;
    GameData::SceneLoader = nullptr;
}

}  // namespace Gravlen::Testing
