#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// Gives the button on its object the click sound (UI sound 0).
class ClickSound : public Engine::Component {
public:
    void Sound();

protected:
    void Start() override;
};

}  // namespace Gravlen
