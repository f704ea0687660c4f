#include "game/src/localisation/ContentTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFileError.h"
#include "platform/Log.h"

namespace Gravlen {

std::string ContentName(int InValue) {
    return "Content_" + std::to_string(InValue);
}

namespace {

std::string Text(const nlohmann::json& item, const char* key, const std::string& file,
                 const std::string& path) {
    const auto it = item.find(key);
    if (it == item.end())
        throw Engine::DataFileError(file, path + "/" + key, "missing");
    if (!it->is_string())
        throw Engine::DataFileError(file, path + "/" + key, "expected a string");
    return it->get<std::string>();
}

}  // namespace

void ParseContent(const std::string& InText, const std::string& InName,
                  std::unordered_map<std::string, std::string>& InTable) {
    const nlohmann::json content = nlohmann::json::parse(InText, nullptr, false);
    if (content.is_discarded())
        throw Engine::DataFileError(InName, "", "malformed JSON");
    if (!content.is_object() || !content.contains("Items") || !content["Items"].is_array())
        throw Engine::DataFileError(InName, "/Items", "expected a list of items");
    const nlohmann::json& items = content["Items"];
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string path = "/Items/" + std::to_string(i);
        if (!items[i].is_object())
            throw Engine::DataFileError(InName, path, "expected an object");
        std::string key = Text(items[i], "Key", InName, path);
        if (!InTable.emplace(key, Text(items[i], "Content", InName, path)).second)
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
    const auto file = assets.Resolve(name);
    try {
        ParseContent(asset->Text, file ? file->string() : name, loaded);
    } catch (const Engine::DataFileError& error) {
        Platform::Log::Warning(std::string("[Content] cannot be read: ") + error.what());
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
