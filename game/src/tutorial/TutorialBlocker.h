#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "platform/EventList.h"

namespace Gravlen {

// Holds its button back while the tutorial is to do; the first tutorial event after the
// tutorial is over makes it usable again.
class TutorialBlocker : public Engine::Component {
public:
    bool IsCallback = false;

    void Callback();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void SetUsable(bool InUsable);

    Platform::EventList<Engine::Scene&>::Key _sceneLoadedKey = nullptr;
};

}  // namespace Gravlen
