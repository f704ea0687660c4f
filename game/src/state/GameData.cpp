/*
 * Works on the state in GameState::Current: saved numbers, cash, rewards, text lookup and the
 * scene switch. The saved numbers pass through GetValue and SetValue, which apply the mask, so
 * code reading DataList directly sees masked values. A cash change is stored before CashEvent is
 * raised, so a listener that calls Cash() gets the new balance.
 */
#include "game/src/state/GameData.h"

#include <utility>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "game/src/state/IntMath.h"

namespace Gravlen {

namespace {

// Grows by 40% a level: 1 at level 0, 1.4 at level 1, 1.96 at level 2. It follows CurrentLevel,
// not the saved Level().
float LevelFactor() {
    return std::pow(1.4f, static_cast<float>(GameData::CurrentLevel));
}

}  // namespace

int GameData::GetValue(std::string_view InKey) {
    const int* stored = DataList.Find(InKey);
    // XOR with the same mask restores the number. An absent key gives a plain 0 that skips the
    // mask.
    return stored ? *stored ^ EncryptKey : 0;
}

void GameData::SetValue(std::string_view InKey, int InValue) {
    DataList.Set(InKey, InValue ^ EncryptKey);
}

void GameData::AddCash(int InValue) {
    // A larger amount is dropped whole, with no event; exactly 100000 still counts.
    if (InValue > 100000)
        return;
    const int cash = SaturatingAdd(Cash(), InValue);
    SetValue(SecureKey, cash);
    CashEvent.Raise(cash);
}

bool GameData::CheckCash(int InValue) {
    const int cash = Cash();
    // A price equal to the balance is paid and leaves 0. A refusal changes nothing in the table.
    if (cash < InValue) {
        CashRefusedEvent.Raise(InValue);
        return false;
    }
    const int rest = ClampToInt(std::int64_t{cash} - std::int64_t{InValue});
    SetValue(SecureKey, rest);
    CashEvent.Raise(rest);
    return true;
}

int GameData::CargoReward(float InValue) {
    // At level 0 an InValue of 10 gives 10 * 8 + 80 = 160.
    return TruncateToInt((InValue * 8.0f + 80.0f) * LevelFactor());
}

int GameData::CalculateReward(float InValue) {
    return TruncateToInt(InValue * LevelFactor());
}

int GameData::GetExportCount(int EconomicIndex) {
    return GetValue(SaveKeys::ExportCount(EconomicIndex));
}

void GameData::SetExportCount(int EconomicIndex, int InValue) {
    const std::string key = SaveKeys::ExportCount(EconomicIndex);
    SetValue(key, SaturatingAdd(GetValue(key), InValue));
}

int GameData::GetImportCount(int EconomicIndex, int InIndex) {
    return GetValue(SaveKeys::ImportCount(EconomicIndex, InIndex));
}

void GameData::SetImportCount(int EconomicIndex, int InIndex, int InValue) {
    const std::string key = SaveKeys::ImportCount(EconomicIndex, InIndex);
    SetValue(key, SaturatingAdd(GetValue(key), InValue));
}

int GameData::GetProgressIndex(int EconomicIndex) {
    const int level = CurrentLevel;
    // Up to level 5 the level itself is the progress and the saved value isn't read. At level 6 a
    // saved 4 stays 4 but a saved 7 becomes 0; from level 7 on the saved value is returned as it
    // is.
    if (level <= 5)
        return level;
    const int stored = GetValue(SaveKeys::ProgressIndex(EconomicIndex));
    if (level == 6)
        return stored >= 6 ? 0 : stored;
    return stored;
}

void GameData::SetProgressIndex(int EconomicIndex, int InValue) {
    SetValue(SaveKeys::ProgressIndex(EconomicIndex), InValue);
}

int GameData::GetTaskImportCount(int EconomicIndex) {
    return GetValue(SaveKeys::TaskImportCount(EconomicIndex));
}

void GameData::SetTaskImportCount(int EconomicIndex, int InValue) {
    SetValue(SaveKeys::TaskImportCount(EconomicIndex), InValue);
}

std::string GameData::GetContent(std::string_view InKey) {
    auto it = ContentList.find(std::string(InKey));
    return it == ContentList.end() ? std::string("...") : it->second;
}

void GameData::LoadScene(int InValue, int InIndex) {
    PresceneIndex = SceneIndex;
    SceneIndex = InIndex;
    // Both indexes are already updated when SceneEvent's listeners run. Index 0 drops those
    // listeners without calling them and also empties the object registry.
    if (InIndex != 0) {
        SceneEvent.Raise();
    } else {
        SceneEvent.Clear();
        CargoCount = 0;
        ObjectList.clear();
    }
    // Cleared before the loader is called, so what the new scene subscribes is kept. A listener
    // that outlives the switch must subscribe again.
    CashEvent.Clear();
    CashRefusedEvent.Clear();
    TutorialEvent.Clear();
    if (SceneLoader)
        SceneLoader(InValue);
    else if (Engine::World* world = Engine::World::Current())
        world->Scenes().LoadScene(InValue);
}

}  // namespace Gravlen
