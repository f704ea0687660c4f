#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// On the loading scene's hint sequence: starts the crane's automatic loading demo, which
// moves the walk-through on once the cargo is on the truck.
class TutorialLoader : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Gravlen
