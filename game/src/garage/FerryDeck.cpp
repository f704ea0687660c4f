/*
 * Shows the player's chosen truck and trailer side by side, centred as a pair on x = 0. Awake
 * reads the indices from GameData, hides the other models, measures the two that remain and places
 * them.
 */
#include "game/src/garage/FerryDeck.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "game/src/state/GameData.h"

namespace Gravlen {
namespace {

// The width of a model: its widest part, the body.
float ModelWidth(Engine::GameObject& InModel) {
    // Looks at direct children only and ignores their scale; a model without sized children counts
    // as 0 wide.
    float width = 0.0f;
    for (std::size_t i = 0; i < InModel.ChildCount(); ++i)
        if (const auto* rect = InModel.Child(i).GetComponent<Engine::RectTransform>())
            width = std::max(width, rect->SizeDelta.x);
    return width;
}

// Shows the model of that index alone; null when none has it.
template <typename T, typename Index>
Engine::GameObject* Shown(const std::vector<Engine::Handle<T>>& InModels, Index InIndexOf,
                          int InIndex) {
    // The loop doesn't stop at a match, because the models after it still have to be hidden. If
    // two share the index, both show and the last is returned.
    Engine::GameObject* shown = nullptr;
    for (const auto& model : InModels) {
        const bool show = InIndexOf(*model) == InIndex;
        model->Object().SetActive(show);
        if (show)
            shown = &model->Object();
    }
    return shown;
}

void PlaceX(Engine::GameObject& InModel, float x) {
    Engine::Vector3 at = InModel.LocalPosition();
    at.x = x;
    InModel.SetLocalPosition(at);
}

}  // namespace

void FerryDeck::Read(Engine::FieldReader& fields) {
    fields.RequiredReferences("Trucks", Trucks);
    fields.RequiredReferences("Trailers", Trailers);
    fields.Field("Gap", Gap);
}

void FerryDeck::Awake() {
    Engine::GameObject* truck = Shown(
        Trucks, [](const GarageTruck& InModel) { return InModel.VehicleIndex; },
        GameData::TruckIndex);
    // A TrailerIndex of 0 or less means no trailer, so -1 is searched for instead.
    Engine::GameObject* trailer = Shown(
        Trailers, [](const GarageTrailer& InModel) { return InModel.TrailerIndex; },
        GameData::TrailerIndex > 0 ? GameData::TrailerIndex : -1);
    const float truckWidth = truck ? ModelWidth(*truck) : 0.0f;
    const float trailerWidth = trailer ? ModelWidth(*trailer) : 0.0f;
    // Gap counts only when both are shown. Truck 300, trailer 500 and Gap 20 give a total of 820:
    // the truck's centre goes to 410 - 150 = 260, the trailer's to -410 + 250 = -160. A lone model
    // lands on 0.
    const float total = truckWidth + trailerWidth + (truck && trailer ? Gap : 0.0f);
    // The truck faces right, its trailer behind it.
    if (truck)
        PlaceX(*truck, total / 2.0f - truckWidth / 2.0f);
    if (trailer)
        PlaceX(*trailer, -total / 2.0f + trailerWidth / 2.0f);
}

}  // namespace Gravlen
