#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "platform/Clock.h"

namespace Gravlen {

// A world for driving without a window: the host's systems (AddStandardSystems) with headless
// device services of the target's size and silent sound, rendering into the given target (the
// null target draws nothing), the engine's and the game's components, and a clock that moves
// one frame per step. Used by the drive tests and the drive benchmark.
class HeadlessDrive {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    HeadlessDrive(const std::filesystem::path& InAssetsRoot, std::uint64_t InSeed,
                  std::unique_ptr<Engine::IRenderTarget> InTarget);
    ~HeadlessDrive();
    HeadlessDrive(const HeadlessDrive&) = delete;
    HeadlessDrive& operator=(const HeadlessDrive&) = delete;

    Engine::World& World() { return *_world; }

    // Adds the scene file (a path under the assets folder) as build index 0 and loads it.
    void LoadScene(const std::string& InSceneFile);
    // Advances the clock by one frame and runs it.
    void Frame();

private:
    Platform::ManualClock _clock;
    std::unique_ptr<Engine::World> _world;
};

}  // namespace Gravlen
