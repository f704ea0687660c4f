#include "game/src/truck/Reposition.h"
#include "engine/core/FieldReader.h"

namespace Gravlen {

void Reposition::Read(Engine::FieldReader& fields) {
    fields.References("PositionList", PositionList);
}

void Reposition::OnEnable() {
    if (!IsPreset) {
        VectorList.clear();
        QuaternionList.clear();
        for (const auto& node : PositionList) {
            VectorList.push_back(node ? node->LocalPosition() : Engine::Vector3{});
            QuaternionList.push_back(node ? node->LocalRotation() : 0.0f);
        }
        IsPreset = true;
        return;
    }
    for (std::size_t i = 0; i < PositionList.size() && i < VectorList.size(); ++i) {
        if (Engine::GameObject* node = PositionList[i].Get()) {
            node->SetLocalPosition(VectorList[i]);
            node->SetLocalRotation(QuaternionList[i]);
        }
    }
}

}  // namespace Gravlen
