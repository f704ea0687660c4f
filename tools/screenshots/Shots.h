#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AppHost;
}

namespace Gravlen::Screenshots {

// One picture of the game: a headless run on a screen of Screen pixels that ends with a screenshot
// named after it. A run starts from the first screen, or in Scene alone (under assets/) with the
// English table loaded and the Values set; Saved holds a saved game to start with. Fuel
// (when not negative) fills the drive cab's tank as the cab appears; Cargo lists the products
// (by node) a trip brings along, laid on the truck's beds as the loading scene opens.
struct Shot {
    std::string Name;
    std::string Caption;
    std::string Scene;
    std::string Language = "English";
    std::string Screen = "1280x720";
    std::vector<std::string> Script;
    std::map<std::string, int> Values;
    std::map<std::string, int> Saved;
    float PlayTime = 0.0f;
    float Fuel = -1.0f;
    std::vector<int> Cargo;
};

// The list in FILE (tools/screenshots/shots.json); throws std::runtime_error naming the file
// when it does not read.
std::vector<Shot> ReadShots(const std::filesystem::path& file);

// Runs one shot into outFolder/<Name>.png; the run's data folder lies under workFolder. The
// host stays alive for a look at the world after the run. Returns the run's exit status.
int RunShot(const Shot& shot, const std::filesystem::path& outFolder,
            const std::filesystem::path& workFolder, std::unique_ptr<Engine::AppHost>& host);

// Ends the run a RunShot left alive, as the game's own quit does.
void CloseHost(std::unique_ptr<Engine::AppHost>& host);

}  // namespace Gravlen::Screenshots
