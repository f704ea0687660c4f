#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Gravlen {

// The crane's mast, drawn from the carriage down to the grip however far the arm is out: its
// picture is stretched between the two each frame, so it stays joined to both and never rises
// above the carriage's rail.
class CraneMast : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> Top;     // the carriage
    Engine::Handle<Engine::GameObject> Bottom;  // the grip
    float TopOffset = 0.0f;                     // where the mast starts, above Top's origin
    float BottomOffset = 0.0f;                  // where it ends, above Bottom's origin

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override { Span(); }
    void LateUpdate() override { Span(); }

private:
    void Span();
};

}  // namespace Gravlen
