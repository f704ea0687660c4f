#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// On the map's hint overlay: keeps the overlay where the map panel is, so hints placed in
// map coordinates stay on their nodes while the map moves.
class TutorialMap : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> TutorialCache;
    Engine::Handle<Engine::RectTransform> MapCahce;

protected:
    void Start() override;
    void Update() override;

private:
    void Follow();
};

}  // namespace Gravlen
