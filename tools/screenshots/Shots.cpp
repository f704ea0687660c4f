/*
 * Turns a JSON list of shots into pictures by running the game headless once per shot. ReadShots
 * builds the list, and RunShot prepares a fresh data folder, a script and the command line, then
 * starts a host and steps it until the script ends. Fuel and cargo are set from outside while the
 * script runs, as soon as the objects they need exist. The host belongs to the caller and stays
 * open after a shot, so CloseHost must follow the last one.
 */
#include "tools/screenshots/Shots.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/src/GameComponents.h"
#include "game/src/cargo/CargoPlatform.h"
#include "game/src/cargo/LoaderManager.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SaveData.h"
#include "game/src/trip/TruckManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace Gravlen::Screenshots {

namespace fs = std::filesystem;

namespace {

// DataKey and DataValue are parallel lists, so each pass adds to both. Values are stored XORed
// with EncryptKey; the same XOR gives the plain value back.
void WriteSavedGame(const fs::path& data, const Shot& shot) {
    SaveData record;
    for (const auto& [key, value] : shot.Saved) {
        record.DataKey.push_back(key);
        record.DataValue.push_back(value ^ GameData::EncryptKey);
    }
    record.PlayTime = shot.PlayTime;
    Platform::SettingsStore store(data / "settings.json");
    store.SetString("HHNT9963", record.ToJson());
    store.Flush();
}

// The shot's tank, once the drive's cab is there.
bool FillTank(float fuel) {
    // False means the cab does not exist yet, and RunShot asks again after the next frame.
    auto* cab = GameData::GetObject<TruckControl>();
    if (!cab)
        return false;
    cab->Fuel = fuel;
    return true;
}

// The pieces of the shot's products side by side on the truck's beds, truck first, once the
// loading scene is up.
bool LayCargo(Engine::World& world, const Shot& shot) {
    auto* loader = world.FindFirstObjectByType<LoaderManager>();
    auto* trip = GameData::GetObject<TruckManager>();
    // Nothing has been placed at this point, so a false result can be retried on a later frame
    // without doubling any piece.
    if (!loader || !trip || !trip->VehiclePack)
        return false;
    constexpr float Gap = 0.05f;
    // Kept outside the loop over the beds, so each bed goes on with the piece the one before it
    // had no room for.
    std::size_t next = 0;
    for (std::size_t i = 0; i < trip->VehiclePack->ChildCount(); ++i) {
        auto* bed = trip->VehiclePack->Child(i).GetComponentInChildren<CargoPlatform>();
        auto* box = bed ? bed->GetComponent<Engine::BoxCollider2D>() : nullptr;
        if (!box)
            continue;
        // x is the left edge of the next piece in the bed's own coordinates. For a box 4 wide
        // centred on 0, x starts at -1.95; pieces 1 wide get their left edges at -1.95, -0.90 and
        // 0.15. The next would start at 1.20 and end at 2.20, past the right edge at 2, so it goes
        // to the following bed.
        float x = box->Offset().x - box->Size().x / 2.0f + Gap;
        const float floor = box->Offset().y - box->Size().y / 2.0f;
        for (; next < shot.Cargo.size(); ++next) {
            // Nodes count from 1, so node 1 is entry 0 of CargoList and SizeList.
            const int node = shot.Cargo[next];
            if (node < 1 || node > static_cast<int>(loader->CargoList.size()))
                throw std::runtime_error(shot.Name + ": node " + std::to_string(node) +
                                         " has no product");
            const Engine::Vector2 size = loader->SizeList[static_cast<std::size_t>(node - 1)];
            if (x + size.x > box->Offset().x + box->Size().x / 2.0f)
                break;
            // The point is the centre of the piece, with its lower edge one Gap above the bottom
            // of the box, moved from bed to world coordinates.
            const Engine::Vector2 at =
                bed->Object().TransformPoint({x + size.x / 2.0f, floor + size.y / 2.0f + Gap});
            world.Instantiate(loader->CargoList[static_cast<std::size_t>(node - 1)].Name, nullptr,
                              {at.x, at.y, 0.0f});
            x += size.x + Gap;
        }
    }
    return true;
}

}  // namespace

std::vector<Shot> ReadShots(const fs::path& file) {
    // With exceptions off, malformed text gives a discarded value, which is not an array, so bad
    // syntax and a wrong top-level type end in the same error.
    const auto list = nlohmann::json::parse(Platform::Files::ReadAllText(file), nullptr, false);
    if (!list.is_array())
        throw std::runtime_error(file.string() + ": not a JSON list of shots");
    std::vector<Shot> shots;
    for (const auto& entry : list) {
        Shot shot;
        // Name is the one required entry: at throws when it is missing, while the others fall back
        // to a default. It also names the work folder and the picture.
        shot.Name = entry.at("Name").get<std::string>();
        shot.Caption = entry.value("Caption", "");
        shot.Scene = entry.value("Scene", "");
        shot.Language = entry.value("Language", shot.Language);
        shot.Script = entry.value("Script", std::vector<std::string>{});
        shot.Values = entry.value("Values", std::map<std::string, int>{});
        shot.Saved = entry.value("Saved", std::map<std::string, int>{});
        shot.PlayTime = entry.value("PlayTime", 0.0f);
        shot.Fuel = entry.value("Fuel", shot.Fuel);
        shot.Cargo = entry.value("Cargo", std::vector<int>{});
        shots.push_back(std::move(shot));
    }
    return shots;
}

void CloseHost(std::unique_ptr<Engine::AppHost>& host) {
    // Quit as a run ends, so the persistent objects let go of the game's static pointers.
    if (host)
        host->GetWorld().ApplicationQuit();
    host.reset();
}

int RunShot(const Shot& shot, const fs::path& outFolder, const fs::path& workFolder,
            std::unique_ptr<Engine::AppHost>& host) {
    // The old host must quit before the game state is reset and a new host is built, since its
    // persistent objects still use the static pointers.
    CloseHost(host);
    ResetGameState();
    const fs::path work = workFolder / shot.Name;
    // Clears what an earlier run left, so a shot without Saved values does not start from an old
    // saved game.
    fs::remove_all(work);
    fs::create_directories(work / "data");
    fs::create_directories(outFolder);
    if (!shot.Saved.empty())
        WriteSavedGame(work / "data", shot);
    {
        std::ofstream script(work / "run.txt");
        for (const auto& line : shot.Script)
            script << line << '\n';
        // Added as the last line, so the picture is taken after all of the shot's own steps.
        script << "screenshot " << shot.Name << ".png\n";
    }
    ::setenv("GRAVLEN_LANGUAGE", shot.Language.c_str(), 1);
    std::vector<std::string> args{"--headless",
                                  "--screen",
                                  shot.Screen,
                                  "--script",
                                  (work / "run.txt").string(),
                                  "--out",
                                  outFolder.string(),
                                  "--data",
                                  (work / "data").string()};
    if (!shot.Scene.empty()) {
        // A scene alone has no first screen to load the table or the saved game.
        ParseContent(
            Platform::Files::ReadAllText(fs::path(GRAVLEN_ASSETS_DIR) / "text" / "Content_0.json"),
            "Content_0", GameData::ContentList);
        for (const auto& [key, value] : shot.Values)
            GameData::SetValue(key, value);
        args.insert(args.end(), {"--scene", shot.Scene});
    }
    // Built only after the saved game, the script and the language variable are in place, because
    // the command line points at the first two and the host may read them from here on.
    host = std::make_unique<Engine::AppHost>(Engine::ParseCommandLine(args), GRAVLEN_ASSETS_DIR);
    host->Setup(RegisterGameComponents);
    // The frames of the script, leaving the world as the picture shows it.
    auto* script = host->GetWorld().GetSystem<Engine::ScriptRunner>();
    Engine::World& world = host->GetWorld();
    // A negative Fuel or an empty Cargo list means there is nothing to do, so that flag starts as
    // true.
    bool tankFilled = shot.Fuel < 0.0f;
    bool cargoLaid = shot.Cargo.empty();
    while (script && !script->Finished() && !world.QuitRequested()) {
        host->Step();
        // The short circuit stops the calls after the first success, so the fuel is set once and
        // the cargo is not laid again on each frame.
        tankFilled = tankFilled || FillTank(shot.Fuel);
        cargoLaid = cargoLaid || LayCargo(world, shot);
    }
    if (!script || script->Error()) {
        Platform::Log::Error(script ? *script->Error() : shot.Name + ": no script ran");
        return 1;
    }
    // The script can end without the cab or the loading scene ever appearing; the shot then counts
    // as failed even though its script ran without error.
    if (!tankFilled || !cargoLaid) {
        Platform::Log::Error(shot.Name + (tankFilled ? ": no loading scene for its cargo"
                                                     : ": no drive for its fuel"));
        return 1;
    }
    return 0;
}

}  // namespace Gravlen::Screenshots
