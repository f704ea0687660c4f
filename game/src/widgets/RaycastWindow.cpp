/*
 * Counts a point as a hit unless it lies inside WindowArea; with no WindowArea set, every point is
 * a hit.
 */
#include "game/src/widgets/RaycastWindow.h"

#include "engine/core/FieldReader.h"

namespace Gravlen {

void RaycastWindow::Read(Engine::FieldReader& fields) {
    fields.Reference("WindowArea", WindowArea);
}

bool RaycastWindow::IsRaycastLocationValid(Engine::Vector2 InScreenPoint,
                                           const Engine::Camera* InEventCamera) const {
    return !(WindowArea && WindowArea->ContainsScreenPoint(InScreenPoint, InEventCamera));
}

}  // namespace Gravlen
