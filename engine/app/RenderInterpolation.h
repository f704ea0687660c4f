#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace Engine {

class GameObject;

// Draws dynamic bodies that ask for interpolation where they are between the last two
// physics steps, so their motion looks smooth when frames and steps do not line up. Visual
// only: the in-between poses go onto the objects just before drawing and are taken back
// right after, so game code never sees them. Add it before the render system and its
// RenderInterpolationEnd after everything that draws.
class RenderInterpolation final : public IEngineSystem {
public:
    void Attach(World& world) override { _world = &world; }
    void Render() override;
    // Puts the stepped poses back.
    void Restore();

private:
    struct SavedPose {
        GameObject* Object;
        Vector3 LocalPosition;
        float LocalRotation;
    };
    void Visit(GameObject& object, float t);

    World* _world = nullptr;
    std::vector<SavedPose> _saved;
};

class RenderInterpolationEnd final : public IEngineSystem {
public:
    explicit RenderInterpolationEnd(RenderInterpolation& poses) : _poses(&poses) {}
    void Render() override { _poses->Restore(); }

private:
    RenderInterpolation* _poses;
};

}  // namespace Engine
