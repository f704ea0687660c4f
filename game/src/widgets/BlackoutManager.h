#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiComponents.h"
#include "game/src/localisation/TextKeys.h"

namespace Gravlen {

// The boat interlude: shows one of the tips "tp0".."tp10", chosen at random but never the one
// it showed the time before, and moves on to the next drive after 3 s of game time.
class BlackoutManager : public Engine::Component {
public:
    static constexpr int TipCount = TextKeys::TipCount;
    static constexpr double CrossingSeconds = 3.0;

    Engine::Handle<Engine::TextLabel> TipText;

    void Next();
    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;

private:
    Engine::Routine Crossing();
};

}  // namespace Gravlen
