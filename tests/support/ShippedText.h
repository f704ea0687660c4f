/*
 * Gives tests the real content of the game, its scene build list and its text tables, read from
 * the assets folder that GRAVLEN_ASSETS_DIR names at compile time. ReadShippedScenes prepares a
 * world the caller owns, while ShippedTables needs none.
 */
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/StandardWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/src/GameComponents.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/localisation/LanguageTable.h"
#include "platform/Files.h"
#include "tests/support/TestWorld.h"

namespace Gravlen::Testing {

// The world ready to read the shipped scenes: every kind of component registered, a UI, the
// build list.
inline Engine::UiSystem& ReadShippedScenes(TestWorld& world) {
    Engine::ComponentRegistry& registry = world.World.Registry();
    Engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    auto& ui = world.World.AddSystem(std::make_unique<Engine::UiSystem>());
    world.World.Scenes().LoadBuildList(std::filesystem::path(GRAVLEN_ASSETS_DIR) / "scenes" /
                                       "scenes.json");
    // The world holds the system, so this reference must not outlive it.
    return ui;
}

// Every shipped text table, by its number.
inline std::vector<std::unordered_map<std::string, std::string>> ShippedTables() {
    // Sized before the loop so that each table number has its slot; the same number picks the file
    // name and the name handed to the parser.
    std::vector<std::unordered_map<std::string, std::string>> tables(ContentTableCount);
    for (int t = 0; t < ContentTableCount; ++t)
        ParseContent(Platform::Files::ReadAllText(std::filesystem::path(GRAVLEN_ASSETS_DIR) /
                                                  "text" / (ContentName(t) + ".json")),
                     ContentName(t), tables[static_cast<std::size_t>(t)]);
    return tables;
}

}  // namespace Gravlen::Testing
