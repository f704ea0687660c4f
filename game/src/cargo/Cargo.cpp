#include "game/src/cargo/Cargo.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

void MarkLost(Engine::GameObject& InObject) {
    InObject.SetLayer(Cargo::LostLayer);
    std::vector<Engine::SpriteRenderer*> sprites;
    InObject.GetComponents(sprites);
    for (Engine::SpriteRenderer* sprite : sprites)
        sprite->SortingOrder -= 1;
    for (std::size_t i = 0; i < InObject.ChildCount(); ++i)
        MarkLost(InObject.Child(i));
}

}  // namespace

void Cargo::Awake() {
    // Taken as soon as the piece exists, so a piece laid out and gone within one frame
    // still knows its node.
    CargoIndex = GameData::NodeIndex;
}

void Cargo::Loss() {
    MarkLost(Object());
}

void Cargo::OnDestroy() {
    // At quit every object goes at once; the pieces' stock was taken when they were laid out.
    if (GetWorld().IsQuitting())
        return;
    if (GameData::PresceneIndex == SceneIndex::ExportVisit && CargoIndex == GameData::NodeIndex) {
        GameData::SetExportCount(CargoIndex, 1);
        Platform::Log::Info("[Cargo] export: " + std::to_string(CargoIndex));
    } else if (GameData::PresceneIndex == SceneIndex::ImportVisit ||
               GameData::SceneIndex == SceneIndex::ImportVisit) {
        GameData::Cargos.push_back(CargoIndex);
        Platform::Log::Info("[Cargo] import: " + std::to_string(CargoIndex));
    }
}

}  // namespace Gravlen
