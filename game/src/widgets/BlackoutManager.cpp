/*
 * Picks a tip, records it in GameData::TipIndex for the next visit to avoid, shows its text and
 * starts Crossing, which waits and then loads the Drive scene through Next.
 */
#include "game/src/widgets/BlackoutManager.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"

namespace Gravlen {

void BlackoutManager::Read(Engine::FieldReader& fields) {
    fields.Required("TipText", TipText);
}

void BlackoutManager::Start() {
    // Any tip but the last one shown, each of the others equally likely.
    const bool shown = GameData::TipIndex >= 0 && GameData::TipIndex < TipCount;
    int tip = GetWorld().Random().Range(0, TipCount - (shown ? 2 : 1));
    // With tip 4 shown last, draws 0 to 3 stand and 4 becomes 5, 5 becomes 6 and so on, so 4
    // cannot come up.
    if (shown && tip >= GameData::TipIndex)
        ++tip;
    GameData::TipIndex = tip;
    TipText->SetText(GameData::GetContent(TextKeys::Tip(tip)));
    StartRoutine(Crossing());
}

Engine::Routine BlackoutManager::Crossing() {
    co_await Engine::WaitForSeconds{CrossingSeconds};
    Next();
}

void BlackoutManager::Next() {
    GameData::LoadScene(BuildIndex::Drive, SceneIndex::Drive);
}

}  // namespace Gravlen
