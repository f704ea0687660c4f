/*
 * Runs the whole application headless on a script of held and tapped crane buttons, then counts
 * the sacks that ended up on the truck. The test writes the script, sets GameData for an export
 * visit, and adds the truck and trailer between the host's Setup and RunLoop. The script's last
 * command dumps the world to JSON, and the test searches that dump once the host is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "game/src/GameComponents.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/Truck.h"
#include "game/src/truck/TruckCatalogue.h"
#include "platform/Files.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// World positions of the dumped objects whose name starts with prefix.
void Positions(const nlohmann::json& object, const std::string& prefix,
               std::vector<std::pair<float, float>>& out) {
    // rfind with position 0 can match only at the start of the name. An object without a name or
    // position is skipped, but its children are still searched.
    if (object.value("name", "").rfind(prefix, 0) == 0 && object.contains("position")) {
        const auto& p = object["position"];
        out.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        Positions(child, prefix, out);
}

// The export visit as a player plays it with the hold buttons: over the row, down, grab, up,
// over the truck, down, let go.
TEST(CraneScriptTest, HoldButtonsLoadThreeSacksOntoTheTruck) {
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "crane-script";
    // Clearing the folder keeps a dump from an earlier run from being taken for this one's result.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the host reads it.
    std::ofstream(folder / "run.txt") << "wait 0.5\n"
                                         "hold Canvas/Left 4.7\n"
                                         "hold Canvas/Down 1.0\n"
                                         "tap Canvas/Fix\n"
                                         "hold Canvas/Up 2.4\n"
                                         "hold Canvas/Right 6.8\n"
                                         "hold Canvas/Down 1.4\n"
                                         "tap Canvas/Fix\n"
                                         "wait 1.5\n"
                                         "screenshot loaded.png\n"
                                         "dump loaded.json\n";
    Testing::FreshGameState state;
    // The visit depends on this state, so it is set before the host exists: scene index 3 is an
    // export visit, and node 1 has 10 sacks in stock.
    GameData::SceneIndex = 3;
    GameData::NodeIndex = 1;
    GameData::SetExportCount(1, 10);
    {
        Engine::AppHost host(Engine::ParseCommandLine(std::vector<std::string>{
                                 "--headless", "--scene", "scenes/LoadingScene.json", "--script",
                                 (folder / "run.txt").string(), "--out", folder.string()}),
                             GRAVLEN_ASSETS_DIR);
        host.Setup(RegisterGameComponents);
        // The truck and trailer where a trip parks them.
        const TruckCatalogue catalogue =
            TruckCatalogue::Load(fs::path(GRAVLEN_ASSETS_DIR) / TruckCatalogue::DefaultPath);
        GameData::TruckInfo = std::make_shared<const TruckData>(catalogue.Truck(0).Data);
        Engine::World& world = host.GetWorld();
        Engine::GameObject& pack = world.CreateObject("VehiclePack");
        // The pack stays inactive until the truck has its TrailerCache, so both vehicles become
        // active with the link in place.
        pack.SetActive(false);
        Engine::GameObject& truck = world.Instantiate(catalogue.Truck(0).Template, &pack);
        truck.GetComponent<Truck>()->TrailerCache =
            &world.Instantiate(catalogue.Trailer(1)->Template, &pack);
        pack.SetActive(true);
        ASSERT_EQ(host.RunLoop(), 0);
    }
    // Laying out the row took five of the 10, and the script ends without leaving the visit, so
    // nothing has gone back.
    EXPECT_EQ(GameData::GetExportCount(1), 5);
    const auto dump = nlohmann::json::parse(Platform::Files::ReadAllText(folder / "loaded.json"));
    std::vector<std::pair<float, float>> sacks;
    for (const auto& scene : dump.at("scenes"))
        for (const auto& object : scene.at("objects"))
            Positions(object, "Grain", sacks);
    ASSERT_EQ(sacks.size(), 5u);
    int onTheBed = 0;
    // The whole condition selects 1 or 0. It accepts x from -1.715 to 0.485 and y from 0.08 to
    // 0.6: a sack at (0, 0.3) is 0.615 from the middle and counts, while one at x = -3 doesn't.
    for (auto [x, y] : sacks)
        onTheBed += std::abs(x + 0.615f) < 1.1f && y > 0.08f && y < 0.6f ? 1 : 0;
    EXPECT_EQ(onTheBed, 3);
}

}  // namespace
}  // namespace Gravlen
