#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "game/src/GameComponents.h"
#include "game/src/state/GameData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "tests/support/TestWorld.h"

namespace Gravlen::Testing {

namespace fs = std::filesystem;

inline fs::path PlaythroughScript(const std::string& name) {
    return fs::path(GRAVLEN_SOURCE_DIR) / "tests" / "playthrough" / "scripts" / (name + ".txt");
}

// One launch of the game, headless, from its first screen: the script's run over the data
// folder, dumps into the run folder. The game's static state is fresh, as in a new process.
inline int LaunchGameScript(const fs::path& script, const fs::path& runFolder,
                            const fs::path& dataFolder) {
    FreshGameState state;
    Platform::LogCapture quiet;
    Engine::AppHost host(Engine::ParseCommandLine(std::vector<std::string>{
                             "--headless", "--script", script.string(), "--out", runFolder.string(),
                             "--data", dataFolder.string()}),
                         GRAVLEN_ASSETS_DIR);
    return host.Run(RegisterGameComponents);
}

// The same with a script of tests/playthrough/scripts by name.
inline int LaunchGame(const std::string& script, const fs::path& runFolder,
                      const fs::path& dataFolder) {
    return LaunchGameScript(PlaythroughScript(script), runFolder, dataFolder);
}

// The saved game as the data folder holds it: every key with its plain value, and the
// play time under "PlayTime" (whole seconds). Empty when there is none or it does not parse.
inline std::map<std::string, int> SavedValues(const fs::path& dataFolder) {
    std::map<std::string, int> values;
    const fs::path file = dataFolder / "settings.json";
    if (!fs::exists(file))
        return values;
    const auto settings = nlohmann::json::parse(Platform::Files::ReadAllText(file), nullptr, false);
    if (!settings.is_object() || !settings.contains("HHNT9963"))
        return values;
    const auto record =
        nlohmann::json::parse(settings["HHNT9963"].get<std::string>(), nullptr, false);
    if (!record.is_object())
        return values;
    const auto& keys = record["DataKey"];
    const auto& masked = record["DataValue"];
    for (std::size_t i = 0; i < keys.size() && i < masked.size(); ++i)
        values[keys[i].get<std::string>()] = masked[i].get<int>() ^ GameData::EncryptKey;
    values["PlayTime"] = static_cast<int>(record.value("PlayTime", 0.0f));
    return values;
}

// The value of a key, 0 when the table lacks it (as the game reads it).
inline int Saved(const std::map<std::string, int>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

inline nlohmann::json ReadDump(const fs::path& file) {
    return nlohmann::json::parse(Platform::Files::ReadAllText(file));
}

inline std::string ActiveScene(const nlohmann::json& dump) {
    return dump.at("activeScene").at("name").get<std::string>();
}

// Every text shown by an active label under an object named `root` (any depth).
inline void ShownTexts(const nlohmann::json& object, bool inside, const std::string& root,
                       std::vector<std::string>& texts) {
    if (!object.value("activeInHierarchy", false))
        return;
    inside = inside || object.value("name", "") == root;
    if (inside) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "TextLabel" && !component.value("Text", "").empty())
                texts.push_back(component.value("Text", ""));
        }
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        ShownTexts(child, inside, root, texts);
}

inline bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

inline std::vector<std::string> TextsUnder(const nlohmann::json& dump, const std::string& root) {
    std::vector<std::string> texts;
    for (const auto& scene : dump.at("scenes"))
        for (const auto& object : scene.at("objects"))
            ShownTexts(object, false, root, texts);
    return texts;
}

}  // namespace Gravlen::Testing
