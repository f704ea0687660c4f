/*
 * Keeps cargo with the vehicle across a scene change and marks pieces that fall off during the
 * drive. When SceneEvent is raised, the pieces resting on the bed become children of the vehicle
 * and take the bed's code as their status. The next scene load releases them into the active
 * scene, still carrying that code, by which the bed later recognises its own pieces. Both
 * subscriptions end after one use, and enabling the bed arms them again.
 */
#include "game/src/cargo/CargoPlatform.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"

namespace Gravlen {
namespace {

// Searches upwards because Cargo sits on the root of a piece, while the collider may belong to a
// child.
Cargo* PieceOf(const Engine::Component* InCollider) {
    return InCollider ? InCollider->Object().GetComponentInParent<Cargo>() : nullptr;
}

}  // namespace

void CargoPlatform::Read(Engine::FieldReader& fields) {
    fields.Field("CheckFilter", CheckFilter);
    fields.Field("PlatformIndex", PlatformIndex);
    if (PlatformIndex == Cargo::FreeStatus || PlatformIndex == Cargo::HeldStatus)
        fields.Fail("PlatformIndex", "a bed code must differ from 0 (free) and 1 (held)");
}

void CargoPlatform::OnEnable() {
    // The flags keep a bed that is disabled and enabled again from subscribing twice.
    if (!IsCallback) {
        GameData::SceneEvent.Add(this, [this] { Callback(); });
        IsCallback = true;
    }
    if (!IsSceneLoaded) {
        _sceneLoadedKey = GetWorld().Scenes().SceneLoaded.Add(
            [this](Engine::Scene& scene) { SceneLodaded(scene); });
        IsSceneLoaded = true;
    }
}

void CargoPlatform::OnDestroy() {
    if (IsCallback)
        GameData::SceneEvent.Remove(this);
    if (IsSceneLoaded)
        GetWorld().Scenes().SceneLoaded.Remove(_sceneLoadedKey);
    IsCallback = false;
    IsSceneLoaded = false;
}

// Lists each piece once, however many of its colliders overlap the box; an inactive bed or one
// without a collider yields an empty list.
std::vector<Cargo*> CargoPlatform::RestingPieces() const {
    std::vector<Cargo*> pieces;
    auto* box = GetComponent<Engine::Collider2D>();
    Engine::Physics2D* physics = GetWorld().GetSystem<Engine::Physics2D>();
    if (!box || !physics || !Object().ActiveInHierarchy())
        return pieces;
    for (Engine::Collider2D* collider : physics->Overlap(*box, CheckFilter)) {
        Cargo* piece = PieceOf(collider);
        if (piece && std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
            pieces.push_back(piece);
    }
    return pieces;
}

void CargoPlatform::Callback() {
    Engine::GameObject* vehicle = Object().Parent();
    for (Cargo* piece : RestingPieces()) {
        if (piece->CargoStatus == Cargo::HeldStatus)
            continue;  // the grip keeps it in the scene
        piece->Object().SetParent(vehicle, true);
        CargoList.emplace_back(piece);
        piece->CargoStatus = PlatformIndex;
    }
    // Adds rather than assigns, so beds share the total: 3 pieces on one and 2 on another give 5.
    GameData::CargoCount += static_cast<int>(CargoList.size());
    IsCallback = false;
    GameData::SceneEvent.Remove(this);
}

void CargoPlatform::SceneLodaded(Engine::Scene& /*scene*/) {
    for (const Engine::Handle<Cargo>& handle : CargoList) {
        // A piece destroyed since it was loaded leaves an empty handle, which is skipped.
        Cargo* piece = handle.Get();
        if (!piece)
            continue;
        // Detached first, keeping its world pose, so the piece no longer depends on the vehicle
        // when it joins the active scene.
        piece->Object().SetParent(nullptr, true);
        GetWorld().MoveToActiveScene(piece->Object());
    }
    CargoList.clear();
    IsSceneLoaded = false;
    GameData::CargoCount = 0;
    GetWorld().Scenes().SceneLoaded.Remove(_sceneLoadedKey);
    _sceneLoadedKey = nullptr;
}

void CargoPlatform::OnTriggerExit(const Engine::ContactInfo& contact) {
    if (GameData::SceneIndex != SceneIndex::Drive)
        return;
    Cargo* piece = PieceOf(contact.OtherCollider.Get());
    // Pieces that are free, held or on another bed have a different status and are ignored.
    if (!piece || piece->CargoStatus != PlatformIndex)
        return;
    // A piece of several colliders is lost once, when its last one leaves.
    const std::uint64_t frame = GetWorld().Time().FrameCount();
    if (_lastLost.Get() == piece && _lastLostFrame == frame)
        return;
    const std::vector<Cargo*> resting = RestingPieces();
    // Another collider of the piece still touches the bed, so it has not fallen off.
    if (std::find(resting.begin(), resting.end(), piece) != resting.end())
        return;
    _lastLost = Engine::Handle<Cargo>(piece);
    _lastLostFrame = frame;
    piece->Loss();
    PlayUiSound(UiSound::Refusal);
}

}  // namespace Gravlen
