#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"
#include "game/src/track/TrackLayout.h"

namespace Gravlen {

// Builds the drive scene's terrain once, when the scene is created: the ground of the
// route's track type, its scenery, the start post or arrival pier, fuel stations and, at the
// far end, the route's end sign or a boat station.
class TrackManager : public Engine::Component {
public:
    std::vector<Engine::TemplateRef> TrackList;
    std::vector<Engine::TemplateRef> SceneryList;
    Engine::TemplateRef BoatStation;
    Engine::TemplateRef FuelStation;
    Engine::TemplateRef RoadSign;
    Engine::TemplateRef Post;
    float HeightRange = 0.0f;
    float NoiseValue = 0.0f;

    // Terrain height at the current cursor (GameData.TrackLength).
    float HeightCount() const;

    // The built terrain object (null before the build).
    Engine::GameObject* Terrain() const { return _terrain.Get(); }

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    void Build();
    void ShapeTerrain(Engine::GameObject& InTerrain, const TrackLayout& InLayout);
    const Engine::TemplateRef& PieceTemplate(TrackPiece InPiece) const;

    Engine::Handle<Engine::GameObject> _terrain;
};

}  // namespace Gravlen
