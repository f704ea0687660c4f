#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Gravlen {

// One node button of the route map and its record of the node graph. The map's
// NodeManager gives it its index, track type, neighbours and place from the map data.
class Node : public Engine::Component {
public:
    int WeightAmount = -1;
    int ParentIndex = 0;
    int NodeIndex = 0;
    int TrackIndex = 0;
    std::vector<Engine::Handle<Node>> Nodes;

    void Click();
    void Sound();

    void Read(Engine::FieldReader& fields) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
};

}  // namespace Gravlen
