#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "platform/EventList.h"

namespace Gravlen {

// The cash label: shows GameData's cash as "{0}$" in grey and, for 2 s of game time after
// each change, the change as "+{0}$" in green or "-{0}$" in red, playing the label's audio
// source. Put it on an object with a TextLabel (and an AudioSource for the coin sound); it
// follows GameData::CashEvent while enabled. A payment refused for want of cash shows the
// cash in red for the same time, so the player sees why.
//
// Scene file: {"type": "Scoreboard"}
class Scoreboard : public Engine::Component {
public:
    static constexpr double ChangeSeconds = 2.0;
    static constexpr Engine::Color PlainColor = Engine::Color::FromBytes(50, 50, 50);
    static constexpr Engine::Color GainColor = Engine::Color::FromBytes(50, 100, 50);
    static constexpr Engine::Color LossColor = Engine::Color::FromBytes(200, 50, 0);

    int Cash = 0;
    bool IsCallback = false;

    void Callback(int InValue);
    void Refused(int InPrice);
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void CancelHide();
    void Show(const std::string& InText, Engine::Color InColor);
    Engine::Routine HideLater();

    Engine::RoutineHandle _hide;
};

}  // namespace Gravlen
