/*
 * Loads a numbered table of texts from a JSON asset into a map from key to text. LoadContent asks
 * TryLoad for the wanted table and then, if that fails, for table 0. TryLoad fetches the asset,
 * has ParseContent check and read it, and turns a DataFileError into a warning and a false result,
 * so bad table data does not reach the caller as an exception.
 */
#include "game/src/localisation/ContentTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFileError.h"
#include "platform/Log.h"

namespace Gravlen {

std::string ContentName(int InValue) {
    return "Content_" + std::to_string(InValue);
}

namespace {

// Reads a required string of one item. The error names the exact place, such as
// "/Items/3/Content".
std::string Text(const nlohmann::json& InItem, const char* InKey, const std::string& InFile,
                 const std::string& InPath) {
    const auto it = InItem.find(InKey);
    if (it == InItem.end())
        throw Engine::DataFileError(InFile, InPath + "/" + InKey, "missing");
    if (!it->is_string())
        throw Engine::DataFileError(InFile, InPath + "/" + InKey, "expected a string");
    return it->get<std::string>();
}

}  // namespace

void ParseContent(const std::string& InText, const std::string& InName,
                  std::unordered_map<std::string, std::string>& InTable) {
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which is checked next.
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
        // emplace leaves an existing entry untouched, which is how the first text wins. It is
        // given a copy of the key, so the warning can still print it.
        if (!InTable.emplace(key, Text(items[i], "Content", InName, path)).second)
            Platform::Log::Warning("[Content] " + InName + " repeats the key \"" + key + "\"");
    }
}

namespace {

bool TryLoad(Engine::AssetStore& InAssets, int InIndex,
             std::unordered_map<std::string, std::string>& InTable) {
    const std::string name = ContentName(InIndex);
    auto asset = InAssets.LoadText(name);
    if (!asset) {
        Platform::Log::Warning("[Content] no text table " + name);
        return false;
    }
    // Filled apart from InTable, so a file that fails halfway leaves no partial entries behind.
    std::unordered_map<std::string, std::string> loaded;
    const auto file = InAssets.Resolve(name);
    try {
        ParseContent(asset->Text, file ? file->string() : name, loaded);
    } catch (const Engine::DataFileError& error) {
        Platform::Log::Warning(std::string("[Content] cannot be read: ") + error.what());
        // The asset is released on this path as well as after success, to match the LoadText
        // above.
        InAssets.Release(name);
        return false;
    }
    InAssets.Release(name);
    InTable = std::move(loaded);
    return true;
}

}  // namespace

void LoadContent(Engine::AssetStore& InAssets, int InValue,
                 std::unordered_map<std::string, std::string>& InTable) {
    // Cleared first, so if both tables fail the result is empty rather than the previous language.
    // Table 0 is not tried a second time when it was the one asked for.
    InTable.clear();
    if (TryLoad(InAssets, InValue, InTable) || InValue == 0)
        return;
    Platform::Log::Warning("[Content] falling back to " + ContentName(0));
    TryLoad(InAssets, 0, InTable);
}

}  // namespace Gravlen
