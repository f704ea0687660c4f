/*
 * Sets up the loading scene according to GameData::SceneIndex. On an export visit Start works out
 * from the trigger box how many pieces fit in a line, Spawn lays them out, and OnTriggerExit calls
 * Spawn again when the box is empty. In other cases Start sets the conveyor going and narrows the
 * box, and on an import visit OnTriggerEnter destroys the cargo that reaches it. Spawn depends on
 * the SpawnCount and SpawnOffset left by Start; before that the count is 0 and it lays out
 * nothing.
 */
#include "game/src/cargo/LoaderManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/cargo/Cargo.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"

namespace Gravlen {

void LoaderManager::Read(Engine::FieldReader& fields) {
    fields.Field("CheckFilter", CheckFilter);
    fields.Required("BackgroundRenderer", BackgroundRenderer);
    fields.Required("Surface", Surface);
    if (fields.Has("BackgroundSprite")) {
        std::vector<std::string> names;
        fields.Field("BackgroundSprite", names);
        for (const std::string& name : names) {
            auto sprite = GetWorld().Assets().Load<Engine::Sprite>(name);
            if (!sprite)
                fields.Fail("BackgroundSprite", "no sprite \"" + name + "\"");
            BackgroundSprite.push_back(std::move(sprite));
        }
    }
    if (fields.Has("CargoList")) {
        std::vector<std::string> names;
        fields.Field("CargoList", names);
        for (const std::string& name : names) {
            if (!GetWorld().Assets().HasTemplate(name))
                fields.Fail("CargoList", "no template \"" + name + "\"");
            CargoList.push_back({name});
        }
    }
    fields.Field("SizeList", SizeList);
    for (const Engine::Vector2& size : SizeList) {
        // Written as a negated test so that NaN fails too; Start divides by these sizes.
        if (!(size.x > 0.0f) || !(size.y > 0.0f))
            fields.Fail("SizeList", "piece sizes must be above 0");
    }
    if (SizeList.size() != CargoList.size())
        fields.Fail("SizeList", "needs one size for each piece template");
}

bool LoaderManager::Product(int InNode, const Engine::TemplateRef*& InPiece,
                            Engine::Vector2& InSize) const {
    // Nodes count from 1 and entries from 0: with four entries, nodes 1 to 4 pass and 0 or 5 do
    // not. On false the two outputs are left untouched.
    if (InNode < 1 || InNode > static_cast<int>(std::min(CargoList.size(), SizeList.size())))
        return false;
    InPiece = &CargoList[static_cast<std::size_t>(InNode - 1)];
    InSize = SizeList[static_cast<std::size_t>(InNode - 1)];
    return true;
}

void LoaderManager::Start() {
    const int track = GameData::TrackIndex;
    if (track >= 0 && track < static_cast<int>(BackgroundSprite.size()))
        BackgroundRenderer->Picture = BackgroundSprite[static_cast<std::size_t>(track)];

    auto* area = GetComponent<Engine::BoxCollider2D>();
    if (GameData::SceneIndex == SceneIndex::ExportVisit) {
        const Engine::TemplateRef* piece = nullptr;
        Engine::Vector2 size;
        if (!area || !Product(GameData::NodeIndex, piece, size))
            return;  // the headquarters makes nothing to lay out
        const Engine::Vector2 box = area->Size();
        // The line runs along the side that holds more pieces: a 6 by 2 box with 1 by 1 pieces
        // gives a row of 6, stepping 1 in x. A tie gives a column.
        if (box.x / size.x > box.y / size.y) {
            SpawnCount = static_cast<int>(std::floor(box.x / size.x));
            SpawnOffset.x = size.x;
        } else {
            SpawnCount = static_cast<int>(std::floor(box.y / size.y));
            SpawnOffset.y = size.y;
        }
        Spawn();
        return;
    }
    Surface->SetSpeed(ConveyorSpeed);
    Surface->SetForceScale(ConveyorForceScale);
    if (area) {
        // A box 0.2 wide with its centre at 0.1 spans 0 to 0.2, so its left edge lies at the
        // object's own x.
        area->SetSize({StripWidth, area->Size().y});
        area->SetOffset({StripWidth / 2.0f, area->Offset().y});
    }
}

void LoaderManager::Spawn() {
    const int node = GameData::NodeIndex;
    const Engine::TemplateRef* piece = nullptr;
    Engine::Vector2 size;
    if (!Product(node, piece, size))
        return;
    // The smaller of stock and line length, and not below 0: a stock of 3 with room for 5 gives 3.
    const int count = std::max(0, std::min(GameData::GetExportCount(node), SpawnCount));
    GameData::SetExportCount(node, -count);
    const Engine::Vector3 corner = Object().Position();
    // The first piece goes half its size in from the corner: a 1 by 0.5 piece at corner (2, 3) is
    // put at (2.5, 3.25).
    Engine::Vector3 position{corner.x + size.x / 2.0f, corner.y + size.y / 2.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        Instantiate(piece->Name, nullptr, position);
        position = position + SpawnOffset;
    }
}

void LoaderManager::OnTriggerExit(const Engine::ContactInfo& /*contact*/) {
    if (GameData::SceneIndex != SceneIndex::ExportVisit)
        return;
    auto* area = GetComponent<Engine::Collider2D>();
    Engine::Physics2D* physics = GetWorld().GetSystem<Engine::Physics2D>();
    // Anything that CheckFilter still finds in the box holds back the refill, so new pieces are
    // not laid over ones left there.
    if (!area || !physics || !physics->Overlap(*area, CheckFilter).empty())
        return;
    Spawn();
}

void LoaderManager::OnTriggerEnter(const Engine::ContactInfo& contact) {
    if (GameData::SceneIndex != SceneIndex::ImportVisit)
        return;
    Engine::GameObject* other = contact.Other.Get();
    Cargo* piece = other ? other->GetComponentInParent<Cargo>() : nullptr;
    // A piece of several colliders enters once per collider: destroying is idempotent.
    if (piece && !piece->Object().IsDestroyRequested())
        Destroy(piece->Object());
}

void LoaderManager::Map() {
    PlayUiSound(UiSound::Click);
    GameData::LoadScene(BuildIndex::Map, SceneIndex::Map);
}

}  // namespace Gravlen
