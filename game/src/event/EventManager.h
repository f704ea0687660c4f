#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"

namespace Gravlen {

// On a screen that may offer the gift: once the tutorial is over, opens the gift panel when
// more than 600 s of play have passed since the last offer, at most twice per game.
class EventManager : public Engine::Component {
public:
    static constexpr float OfferInterval = 600.0f;

    std::vector<Engine::TemplateRef> EventTemplate;  // element 0: the gift panel

    // Total play time: earlier runs plus this run's real seconds.
    static float TotalPlayTime(const Engine::World& InWorld);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
};

}  // namespace Gravlen
