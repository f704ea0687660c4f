/*
 * Records the local pose of each listed node the first time it is enabled and puts the nodes back
 * to those poses on every later enabling.
 */
#include "game/src/truck/Reposition.h"
#include "engine/core/FieldReader.h"

namespace Gravlen {

void Reposition::Read(Engine::FieldReader& fields) {
    fields.RequiredReferences("PositionList", PositionList);
}

void Reposition::OnEnable() {
    if (!IsPreset) {
        VectorList.clear();
        QuaternionList.clear();
        for (const auto& node : PositionList) {
            VectorList.push_back(node->LocalPosition());
            QuaternionList.push_back(node->LocalRotation());
        }
        IsPreset = true;
        return;
    }
    // Bounded by both lists, so a node added after the recording is left alone.
    for (std::size_t i = 0; i < PositionList.size() && i < VectorList.size(); ++i) {
        PositionList[i]->SetLocalPosition(VectorList[i]);
        PositionList[i]->SetLocalRotation(QuaternionList[i]);
    }
}

}  // namespace Gravlen
