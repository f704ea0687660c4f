#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// An overlay that takes the pointer everywhere but inside WindowArea, where it lets it
// through to what lies below (the tutorial's spotlight). Put it on the overlay's image.
class RaycastWindow : public Engine::Component, public Engine::IHitFilter {
public:
    Engine::Handle<Engine::RectTransform> WindowArea;

    bool IsRaycastLocationValid(Engine::Vector2 InScreenPoint,
                                const Engine::Camera* InEventCamera) const override;
    void Read(Engine::FieldReader& fields) override;
};

}  // namespace Gravlen
