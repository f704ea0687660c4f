#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/src/cargo/Cargo.h"

namespace Gravlen {

// The "Platform" of scene files (the C++ name keeps clear of the Platform namespace): a
// cargo bed of the truck or trailer, on an object with a trigger box over the bed. When a
// scene is left it takes the pieces resting on it along (parented to the vehicle) and counts
// them in GameData::CargoCount; in the next scene that shows the vehicle it sets them free
// again. While driving, a carried piece that leaves the box is lost.
class CargoPlatform : public Engine::Component {
public:
    Engine::ContactFilter2D CheckFilter;
    // The CargoStatus of the pieces this bed carries; not 0 or 1, and not another bed's.
    int PlatformIndex = 2;
    std::vector<Engine::Handle<Cargo>> CargoList;
    bool IsCallback = false;
    bool IsSceneLoaded = false;

    // GameData::SceneEvent: takes the resting pieces along.
    void Callback();
    // Scene loaded: releases the carried pieces into it.
    void SceneLodaded(Engine::Scene& scene);

    void Read(Engine::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerExit(const Engine::ContactInfo& contact) override;

private:
    // The distinct pieces with a collider in the bed's box.
    std::vector<Cargo*> RestingPieces() const;

    Platform::EventList<Engine::Scene&>::Key _sceneLoadedKey = nullptr;
    Engine::Handle<Cargo> _lastLost;
    std::uint64_t _lastLostFrame = 0;
};

}  // namespace Gravlen
