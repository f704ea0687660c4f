/*
 * Fits one picture into the vertical gap between two other objects by moving and scaling its own
 * object.
 */
#include <algorithm>

#include "engine/core/FieldReader.h"
#include "game/src/cargo/CraneMast.h"

namespace Gravlen {

void CraneMast::Read(Engine::FieldReader& fields) {
    fields.Required("Top", Top);
    fields.Required("Bottom", Bottom);
    fields.Field("TopOffset", TopOffset);
    fields.Field("BottomOffset", BottomOffset);
}

void CraneMast::Span() {
    const auto* picture = GetComponent<Engine::SpriteRenderer>();
    if (!picture || picture->Size().y <= 0.0f)
        return;
    const float top = Top->Position().y + TopOffset;
    const float bottom = Bottom->Position().y + BottomOffset;
    const Engine::Vector3 at = Object().Position();
    Object().SetPosition({at.x, (top + bottom) / 2.0f, at.z});
    // A gap of 3 on a picture 2 high gives a scale of 1.5; a bottom above the top gives 0 instead
    // of a flipped picture.
    Object().SetLocalScale({1.0f, std::max(top - bottom, 0.0f) / picture->Size().y});
}

}  // namespace Gravlen
