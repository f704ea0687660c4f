/*
 * Shows the cash balance on its TextLabel and, for a while after a change or a refused purchase, a
 * coloured message instead. Callback and Refused each cancel the running _hide routine, show their
 * text and start HideLater, which brings the plain balance back. Cash holds the last balance seen.
 */
#include "game/src/widgets/Scoreboard.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiComponents.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

void Scoreboard::OnEnable() {
    if (IsCallback)
        return;
    IsCallback = true;
    GameData::CashEvent.Add(this, [this](int InValue) { Callback(InValue); });
    GameData::CashRefusedEvent.Add(this, [this](int InPrice) { Refused(InPrice); });
    // Read afresh, as changes made while disabled were not heard.
    Cash = GameData::Cash();
    Show(std::to_string(Cash) + "$", PlainColor);
}

void Scoreboard::OnDisable() {
    Unsubscribe();
    CancelHide();
}

void Scoreboard::OnDestroy() {
    Unsubscribe();
    CancelHide();
}

void Scoreboard::Unsubscribe() {
    if (!IsCallback)
        return;
    IsCallback = false;
    GameData::CashEvent.Remove(this);
    GameData::CashRefusedEvent.Remove(this);
}

void Scoreboard::CancelHide() {
    if (_hide.IsRunning())
        StopRoutine(_hide);
}

void Scoreboard::Callback(int InValue) {
    // Otherwise the timer of an earlier message would cut this one short.
    CancelHide();
    // Wide arithmetic: a change between the int limits does not fit an int.
    const long long change = static_cast<long long>(InValue) - Cash;
    // From 400 to 250 the change is -150, shown as "-150$" in LossColor.
    std::string text(change > 0 ? "+" : "-");
    text += std::to_string(change > 0 ? change : -change);
    text += '$';
    Show(text, change > 0 ? GainColor : LossColor);
    // Updated only after the change is worked out from the old value, and before Hide prints it.
    Cash = InValue;
    if (auto* source = GetComponent<Engine::AudioSource>())
        source->Play();
    if (IsActiveAndEnabled())
        _hide = StartRoutine(HideLater());
}

void Scoreboard::Refused(int /*InPrice*/) {
    CancelHide();
    Show(std::to_string(Cash) + "$", LossColor);
    if (IsActiveAndEnabled())
        _hide = StartRoutine(HideLater());
}

void Scoreboard::Hide() {
    Show(std::to_string(Cash) + "$", PlainColor);
}

void Scoreboard::Show(const std::string& InText, Engine::Color InColor) {
    if (auto* label = GetComponent<Engine::TextLabel>()) {
        label->SetText(InText);
        label->Tint = InColor;
    }
}

Engine::Routine Scoreboard::HideLater() {
    co_await Engine::WaitForSeconds{ChangeSeconds};
    Hide();
}

}  // namespace Gravlen
