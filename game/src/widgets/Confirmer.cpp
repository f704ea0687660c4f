#include "game/src/widgets/Confirmer.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"

namespace Gravlen {

void Confirmer::Read(Engine::FieldReader& fields) {
    fields.Required("ConfirmPanel", ConfirmPanel);
    fields.Required("Notice", Notice);
}

void Confirmer::Describe(nlohmann::json& out) const {
    out["IsOpen"] = IsOpen();
}

void Confirmer::Show(bool InShown) {
    // The panel is a layer of its own: nothing behind it takes a tap or a key, and back
    // answers No.
    if (InShown && !ConfirmPanel->GetComponent<Engine::ModalLayer>())
        ConfirmPanel->AddComponent<Engine::ModalLayer>().OnBack =
            [self = Engine::Handle<Confirmer>(this)] {
                if (self)
                    self->Revert();
            };
    ConfirmPanel->SetActive(InShown);
}

bool Confirmer::IsOpen() const {
    return ConfirmPanel->ActiveInHierarchy();
}

void Confirmer::Panel(std::function<void()> InAction, std::string InText) {
    Callback = std::move(InAction);
    Show(true);
    Notice->SetText(std::move(InText));
    PlayUiSound(UiSound::Click);
}

void Confirmer::Confirm() {
    Show(false);
    if (Callback) {
        const auto action = Callback;  // the action may open the dialog anew
        action();
    }
}

void Confirmer::Revert() {
    Show(false);
    PlayUiSound(UiSound::Click);
}

}  // namespace Gravlen
