#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Gravlen {

// One hint sequence of the walk-through: each tutorial event hides the hint on screen and
// shows the next; after the last, game time runs again and the sequence goes. Its template
// shows the first hint and hides the others.
class Tutorial : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> TutorialSteps;
    int StepIndex = 0;
    bool IsCallback = false;

    void Next();

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Gravlen
