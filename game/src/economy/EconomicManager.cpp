/*
 * Loads the cargo database, ranks its entries by dependency and then runs production in turns.
 * Start first settles which copy of the component stays, then computes the levels, then starts the
 * routine. Each tick looks at the one entry at EconomicIndex and moves on whether or not that
 * entry could produce, so a starved producer doesn't hold up the others.
 */
#include "game/src/economy/EconomicManager.h"

#include <string>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"
#include "platform/Log.h"

namespace Gravlen {

void EconomicManager::Read(Engine::FieldReader& fields) {
    std::shared_ptr<const Engine::TextAsset> asset;
    if (!fields.Text("Databases", asset))
        return;
    Engine::AssetStore& assets = GetWorld().Assets();
    // The resolved path is used only to name the file in error messages; the asset name stands in
    // when there is none.
    const auto file = assets.Resolve(asset->Name);
    Databases = CargoDatabaseReader::Parse(
        asset->Text, file ? file->string() : asset->Name,
        [&assets](const std::string& InIcon) { return assets.Resolve(InIcon).has_value(); });
}

void EconomicManager::Start() {
    // A duplicate returns before StartRoutine, so it adds no second production loop.
    if (Instance && Instance != this) {
        Destroy(Object());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(Object());
    SetLevel();
    StartRoutine(Production());
}

void EconomicManager::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the copy that stays.
    if (Instance == this)
        Instance = nullptr;
}

Engine::Routine EconomicManager::Production() {
    // Steps are due at whole seconds of game time from the start, so frame lengths do not
    // add up into drift.
    const Engine::FrameTime& time = GetWorld().Time();
    // Started at 10.0, the steps are due at 11.0 and 12.0 even if the first of them ran at 11.03.
    // The first tick runs at once.
    double due = time.Time();
    while (true) {
        SlowTick();
        due += TickSeconds;
        co_await Engine::WaitUntil{[&time, due] { return time.Time() >= due; }};
    }
}

bool EconomicManager::Check(int InIndex) const {
    for (const Ingredient& part : Databases.at(static_cast<std::size_t>(InIndex))->Ingredients) {
        if (!part.Cargo || part.Cargo->Level == 0)
            return false;
    }
    return true;
}

void EconomicManager::SetLevel() {
    for (int pass = 1;; ++pass) {
        // The whole list is examined before this pass assigns anything.
        std::vector<CargoData*> ready;
        for (std::size_t i = 0; i < Databases.size(); ++i) {
            if (Databases[i]->Level == 0 && Check(static_cast<int>(i)))
                ready.push_back(Databases[i].get());
        }
        if (ready.empty())
            break;
        // Assigning during the scan would let an entry count an ingredient levelled in the same
        // pass. With grain, flour from grain and bread from flour, the passes give 1, 2 and 3. The
        // loop ends because a pass that continues has raised at least one entry from 0.
        for (CargoData* data : ready) {
            data->Level = pass;
            Platform::Log::Info("[CargoDatabase] Cargo: " + std::to_string(data->Index) +
                                " level: " + std::to_string(pass));
        }
    }
    for (const auto& data : Databases) {
        if (data->Level == 0)
            Platform::Log::Error("[CargoDatabase] Cargo: " + std::to_string(data->Index) +
                                 " has no level: its ingredients depend on a cycle");
    }
}

bool EconomicManager::IsCraft(int InIndex) const {
    // At a stock of 19 one more unit is still made; 20 blocks.
    if (GameData::GetExportCount(InIndex) > MaxStock)
        return false;
    const auto& parts = Databases.at(static_cast<std::size_t>(InIndex))->Ingredients;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (GameData::GetImportCount(InIndex, static_cast<int>(k)) < parts[k].Amount)
            return false;
    }
    return true;
}

void EconomicManager::SlowTick() {
    if (Databases.empty())
        return;
    const int i = EconomicIndex;
    if (IsCraft(i)) {
        const auto& parts = Databases[static_cast<std::size_t>(i)]->Ingredients;
        for (std::size_t k = 0; k < parts.size(); ++k)
            GameData::SetImportCount(i, static_cast<int>(k), -parts[k].Amount);
        GameData::SetExportCount(i, 1);
        // Raised after the stock updates, so handlers that read GameData see the new counts.
        EconomicEvent.Raise(i);
    }
    // Wraps to 1 to pass over the headquarters: with four entries the turn goes 1, 2, 3, 1.
    EconomicIndex = i + 1;
    if (EconomicIndex >= static_cast<int>(Databases.size()))
        EconomicIndex = 1;
}

}  // namespace Gravlen
