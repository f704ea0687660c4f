// Renders every screen of the game headless into a folder (docs/screenshots by default).
//   screenshots [--list FILE] [--out DIR] [--screen WxH] [--language NAME]
// (--screen and --language replace every shot's own, for a look at other shapes and tables)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/AppHost.h"
#include "platform/Log.h"
#include "tools/screenshots/Shots.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path list = fs::path(GRAVLEN_SOURCE_DIR) / "tools" / "screenshots" / "shots.json";
    fs::path out = fs::path(GRAVLEN_SOURCE_DIR) / "docs" / "screenshots";
    std::string language;
    int width = 0, height = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--list")
            list = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
        else if (option == "--screen") {
            if (std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2 || width <= 0 ||
                height <= 0) {
                std::fprintf(stderr, "--screen needs a size such as 2340x1080\n");
                return 2;
            }
        } else if (option == "--language")
            language = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    try {
        auto shots = Gravlen::Screenshots::ReadShots(list);
        for (auto& shot : shots) {
            if (width > 0) {
                shot.Width = width;
                shot.Height = height;
            }
            if (!language.empty())
                shot.Language = language;
        }
        Platform::LogCapture quiet;  // the game's own log would bury the list
        const fs::path work = fs::temp_directory_path() / "gravlen-screenshots";
        int failed = 0;
        std::unique_ptr<Engine::AppHost> host;
        for (const auto& shot : shots) {
            const int status = Gravlen::Screenshots::RunShot(shot, out, work, host);
            std::printf("%s %s\n", status == 0 ? "wrote" : "FAILED",
                        (out / (shot.Name + ".png")).string().c_str());
            failed += status != 0;
        }
        Gravlen::Screenshots::CloseHost(host);
        fs::remove_all(work);
        return failed == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
