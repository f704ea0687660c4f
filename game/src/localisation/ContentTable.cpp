#include "game/src/localisation/ContentTable.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace Gravlen {

std::string ContentName(int InValue) {
    return "Content_" + std::to_string(InValue);
}

void ParseContent(const std::string& InText, const std::string& InName,
                  std::unordered_map<std::string, std::string>& InTable) {
    const nlohmann::json content = nlohmann::json::parse(InText);
    for (const auto& item : content.at("Items")) {
        std::string key = item.at("Key").get<std::string>();
        if (!InTable.emplace(key, item.at("Content").get<std::string>()).second)
            Platform::Log::Warning("[Content] " + InName + " repeats the key \"" + key + "\"");
    }
}

namespace {

bool TryLoad(Engine::AssetStore& assets, int index,
             std::unordered_map<std::string, std::string>& table) {
    const std::string name = ContentName(index);
    auto asset = assets.LoadText(name);
    if (!asset) {
        Platform::Log::Warning("[Content] no text table " + name);
        return false;
    }
    std::unordered_map<std::string, std::string> loaded;
    try {
        ParseContent(asset->Text, name, loaded);
    } catch (const nlohmann::json::exception& error) {
        Platform::Log::Warning("[Content] " + name + " cannot be read: " + error.what());
        assets.Release(name);
        return false;
    }
    assets.Release(name);
    table = std::move(loaded);
    return true;
}

}  // namespace

void LoadContent(Engine::AssetStore& InAssets, int InValue,
                 std::unordered_map<std::string, std::string>& InTable) {
    InTable.clear();
    if (TryLoad(InAssets, InValue, InTable) || InValue == 0)
        return;
    Platform::Log::Warning("[Content] falling back to " + ContentName(0));
    TryLoad(InAssets, 0, InTable);
}

}  // namespace Gravlen
