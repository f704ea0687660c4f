#include "game/src/widgets/BlackoutManager.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

void BlackoutManager::Read(Engine::FieldReader& fields) {
    fields.Reference("TipText", TipText);
}

void BlackoutManager::Start() {
    const int tip = GetWorld().Random().Range(0, TipCount - 1);
    if (TipText)
        TipText->SetText(GameData::GetContent("tp" + std::to_string(tip)));
    StartRoutine(Crossing());
}

Engine::Routine BlackoutManager::Crossing() {
    co_await Engine::WaitForSeconds{CrossingSeconds};
    Next();
}

void BlackoutManager::Next() {
    GameData::LoadScene(5, 2);
}

}  // namespace Gravlen
