/*
 * Listens for tutorial events from Start on, swaps the visible hint on each one, and after the
 * last restores the time scale and destroys its object.
 */
#include "game/src/tutorial/Tutorial.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

void Tutorial::Read(Engine::FieldReader& fields) {
    fields.RequiredReferences("TutorialSteps", TutorialSteps);
}

void Tutorial::Start() {
    GameData::TutorialEvent.Add(this, [this] { Next(); });
    IsCallback = true;
}

void Tutorial::OnDestroy() {
    // Next calls this before destroying the object, so the flag makes a second call harmless.
    if (!IsCallback)
        return;
    GameData::TutorialEvent.Remove(this);
    IsCallback = false;
}

void Tutorial::Next() {
    const auto count = static_cast<int>(TutorialSteps.size());
    // With three hints, StepIndex ends at 3.
    if (StepIndex >= count)
        return;  // already ending
    TutorialSteps[static_cast<std::size_t>(StepIndex)]->SetActive(false);
    ++StepIndex;
    if (StepIndex < count) {
        TutorialSteps[static_cast<std::size_t>(StepIndex)]->SetActive(true);
        return;
    }
    GetWorld().Time().SetTimeScale(1.0f);
    OnDestroy();  // no further event reaches a sequence on its way out
    Destroy(Object());
}

}  // namespace Gravlen
