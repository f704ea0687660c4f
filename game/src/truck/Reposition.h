#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Gravlen {

// Keeps the parts of a truck or trailer where they were first placed: the first time it is
// shown it records each listed node's local pose, every later time it puts them back.
class Reposition : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> PositionList;
    std::vector<Engine::Vector3> VectorList;
    std::vector<float> QuaternionList;  // local rotations about z, degrees
    bool IsPreset = false;

    void Read(Engine::FieldReader& fields) override;

protected:
    void OnEnable() override;
};

}  // namespace Gravlen
