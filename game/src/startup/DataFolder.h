#pragma once

#include <filesystem>

#include "engine/core/World.h"

namespace Gravlen {

// The folder of the world's settings file (the persistent data folder); empty when the
// settings are kept in memory only, as in headless runs without a data folder.
inline std::filesystem::path DataFolderOf(const Engine::World& InWorld) {
    const Platform::SettingsStore* store = InWorld.Settings();
    if (store == nullptr || store->Path().empty())
        return {};
    return store->Path().has_parent_path() ? store->Path().parent_path() : ".";
}

}  // namespace Gravlen
