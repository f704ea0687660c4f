/*
 * Turns the laid-out leg into scene objects: scenery, terrain, then the placed pieces. Read
 * collects the templates, and Awake runs Build, which takes the route from GameData, lets
 * TrackLayoutBuilder compute the leg and writes the new route position and length back.
 * ShapeTerrain gives the same points to the drawn spline and the collider, so the truck drives on
 * the ground that is seen.
 */
#include "game/src/track/TrackManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SplineShape.h"
#include "game/src/state/GameData.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

// A name's place in the list is the track type it serves, so reordering the data changes which
// ground a type gets. A missing key gives an empty list.
std::vector<Engine::TemplateRef> ReadTemplates(Engine::FieldReader& fields, const char* InKey,
                                               Engine::AssetStore& InAssets) {
    std::vector<std::string> names;
    std::vector<Engine::TemplateRef> refs;
    if (fields.Field(InKey, names)) {
        for (const std::string& name : names) {
            if (!InAssets.HasTemplate(name)) {
                fields.Fail(InKey, "no template \"" + name + "\"");
            }
            refs.push_back({name});
        }
    }
    return refs;
}

Engine::SplineTangentMode ModeOf(TangentMode InMode) {
    switch (InMode) {
        case TangentMode::Broken:
            return Engine::SplineTangentMode::Broken;
        case TangentMode::Continuous:
            return Engine::SplineTangentMode::Continuous;
        case TangentMode::AsInserted:
            break;
    }
    return Engine::SplineTangentMode::Linear;
}

}  // namespace

void TrackManager::Read(Engine::FieldReader& fields) {
    Engine::AssetStore& assets = GetWorld().Assets();
    TrackList = ReadTemplates(fields, "TrackList", assets);
    SceneryList = ReadTemplates(fields, "SceneryList", assets);
    fields.Template("BoatStation", BoatStation);
    fields.Template("FuelStation", FuelStation);
    fields.Template("RoadSign", RoadSign);
    fields.Template("Post", Post);
}

// Uses the builder's noise formula but leaves out the base height the builder subtracts, so the
// result isn't the y of the terrain's points. After Build the cursor is the leg's TrackLength.
float TrackManager::HeightCount() const {
    return HeightRange * GetWorld().Noise().Perlin(GameData::TrackLength * 0.01f, NoiseValue);
}

void TrackManager::Awake() {
    Build();
}

void TrackManager::Build() {
    if (TrackList.empty()) {
        Platform::Log::Error("[Track] no terrain templates");
        return;
    }
    TrackLayoutBuilder builder(GetWorld().Random(), GetWorld().Noise());
    const TrackLayout layout =
        builder.Build({GameData::Level(), GameData::Tracks, GameData::TrackIndex});
    HeightRange = layout.HeightRange;
    NoiseValue = layout.NoiseValue;
    // Build moves the stored route on: a second run would lay out the following leg, not this one
    // again.
    GameData::TrackIndex = layout.TrackIndex;
    GameData::TrackLength = layout.TrackLength;

    // Track types come from the map's data; one without templates of its own uses the last.
    const auto last = static_cast<int>(TrackList.size()) - 1;
    // With three terrains, type 5 becomes 2 and a negative type becomes 0. The clamp follows
    // TrackList, so SceneryList may be shorter and needs its own check; such a type gets ground
    // without scenery.
    const auto type = static_cast<std::size_t>(std::clamp(layout.TrackType, 0, last));
    if (type < SceneryList.size()) {
        Instantiate(SceneryList[type].Name);
    }
    Engine::GameObject& terrain = Instantiate(TrackList[type].Name);
    _terrain = &terrain;
    ShapeTerrain(terrain, layout);

    for (const PlacedPiece& piece : layout.Pieces) {
        // A piece whose template was left out of the data is skipped, and the rest of the leg is
        // still built.
        const Engine::TemplateRef& ref = PieceTemplate(piece.Piece);
        if (!ref.IsSet()) {
            continue;
        }
        const Engine::Vector2 scale =
            piece.IsMirrored ? Engine::Vector2{-1.0f, 1.0f} : Engine::Vector2{1.0f, 1.0f};
        Instantiate(ref.Name, nullptr, {piece.Position.x, piece.Position.y, 0.0f}, 0.0f, scale);
    }

    // The track's own sound is not lowered by the pause screen's listener fade.
    if (auto* sound = GetComponent<Engine::AudioSource>()) {
        sound->SetIgnoreListenerVolume(true);
    }
}

// Replaces whatever points the template came with. All points go in before the first tangent,
// because tangents are addressed by point index, and Refresh comes last so that it sees the
// finished shape. Either component may be absent.
void TrackManager::ShapeTerrain(Engine::GameObject& InTerrain, const TrackLayout& InLayout) {
    if (auto* shape = InTerrain.GetComponentInChildren<Engine::SplineShape>(true)) {
        shape->Clear();
        for (std::size_t k = 0; k < InLayout.Points.size(); ++k) {
            shape->InsertPoint(k, InLayout.Points[k]);
        }
        for (std::size_t k = 0; k < InLayout.Tangents.size(); ++k) {
            const PointTangents& t = InLayout.Tangents[k];
            // Leaves the end points with the tangents the insertion gave them, so ModeOf's Linear
            // result isn't reached from here.
            if (t.Mode == TangentMode::AsInserted) {
                continue;
            }
            shape->SetTangentMode(k, ModeOf(t.Mode));
            shape->SetLeftTangent(k, {t.Left, 0.0f});
            shape->SetRightTangent(k, {t.Right, 0.0f});
        }
        shape->Refresh();
    }
    // The collider takes the bare points and joins them by straight segments; the spline's short
    // 0.2 tangents bend just the drawn edge.
    if (auto* edge = InTerrain.GetComponentInChildren<Engine::EdgeCollider2D>(true)) {
        edge->SetPoints(InLayout.Points);
    }
}

// RoadSign leaves the switch for the final return, so every path yields a reference. It points to
// a member and is valid as long as this manager.
const Engine::TemplateRef& TrackManager::PieceTemplate(TrackPiece InPiece) const {
    switch (InPiece) {
        case TrackPiece::Post:
            return Post;
        case TrackPiece::BoatStation:
            return BoatStation;
        case TrackPiece::FuelStation:
            return FuelStation;
        case TrackPiece::RoadSign:
            break;
    }
    return RoadSign;
}

}  // namespace Gravlen
