#include "engine/app/RenderInterpolation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

void RenderInterpolation::Render() {
    Restore();  // in case the end of the last frame's drawing was skipped
    Physics2D* physics = _world ? _world->GetSystem<Physics2D>() : nullptr;
    if (!physics)
        return;
    // Bodies of objects moved by code since the last step go there first, else they would be
    // drawn back where they were.
    physics->SyncTransforms();
    const float t = physics->InterpolationFactor();
    World::MoveNotificationPause quiet(*_world);
    const SceneManager& scenes = _world->Scenes();
    for (const Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            Visit(scene->Root(i), t);
}

void RenderInterpolation::Visit(GameObject& object, float t) {
    if (!object.ActiveInHierarchy())
        return;
    // Parents before children: a child's own pose is set after its parent's has moved it.
    const Rigidbody2D* body = object.GetComponent<Rigidbody2D>();
    if (body && body->Body() && body->Interpolate() && body->Type() == BodyType::Dynamic) {
        _saved.push_back({&object, object.LocalPosition(), object.LocalRotation()});
        Vector2 position;
        float rotation = 0.0f;
        body->InterpolatedPose(t, position, rotation);
        object.SetPosition({position.x, position.y, object.Position().z});
        object.SetRotation(rotation);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Visit(object.Child(i), t);
}

void RenderInterpolation::Restore() {
    if (_saved.empty())
        return;
    World::MoveNotificationPause quiet(*_world);
    // Children first, so every object gets back exactly the local pose it had.
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
        it->Object->SetLocalPosition(it->LocalPosition);
        it->Object->SetLocalRotation(it->LocalRotation);
    }
    _saved.clear();
}

}  // namespace Engine
