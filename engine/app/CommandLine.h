#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of one run (see HeadlessRunner.h for their meaning).
struct AppOptions {
    bool Headless = false;
    std::optional<std::uint64_t> Seed;
    std::filesystem::path ScriptFile;
    std::uint64_t FrameLimit = 0;  // 0: none
    std::filesystem::path OutputFolder = ".";
    std::filesystem::path SceneFile;
    std::filesystem::path DumpFile;
    std::filesystem::path ScreenshotFile;
    std::filesystem::path AssetsFolder;
    // Headless: keep the settings (and so the saved game) in this folder across runs.
    std::filesystem::path DataFolder;
    // Draws the physics shapes from the start.
    bool DebugPhysics = false;
    // Headless: the screen size in pixels.
    int ScreenWidth = 1280;
    int ScreenHeight = 720;
};

// Throws CommandLineError for an unknown option, a missing or bad value, or options that
// make no sense together.
AppOptions ParseCommandLine(const std::vector<std::string>& args);
AppOptions ParseCommandLine(int argc, const char* const* argv);

}  // namespace Engine
