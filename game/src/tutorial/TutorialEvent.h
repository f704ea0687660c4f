#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// On a control the walk-through waits for: its click moves the tutorial on.
class TutorialEvent : public Engine::Component {
public:
    static void Next();

protected:
    void Start() override;
};

}  // namespace Gravlen
