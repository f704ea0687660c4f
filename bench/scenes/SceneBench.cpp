// The time a player waits on a scene change: for each scene of the build list, switching to
// it headless (the old scene torn down, the file read, its objects built and awoken, Start,
// the first frame), the median of repeated switches in fresh runs of the game. Every scene
// but the first screen is entered from the first screen, so the persistent objects it
// leaves behind are there as in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "game/src/GameComponents.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int Repeats = 15;
constexpr int SettleFrames = 10;
// The build list follows the empty scene the host starts in.
constexpr int FirstScene = 1;

struct SceneFigures {
    std::string Name;
    double MedianMs = 0.0;
};
std::vector<SceneFigures> Figures;

// The game's log (its start-up reports the outside services it has no settings for) would
// bury the figures. A scene file that does not load still throws out of the switch.
class SilentSink : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

fs::path EmptySceneFile() {
    fs::path file = fs::temp_directory_path() / "gravlen-bench-empty-scene.json";
    std::ofstream(file) << R"({"objects": []})";
    return file;
}

double SwitchMs(Engine::AppHost& host, int buildIndex) {
    Engine::World& world = host.GetWorld();
    const auto start = std::chrono::steady_clock::now();
    world.Scenes().LoadScene(buildIndex);
    world.EndOfFrame();
    host.Step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A fresh run of the game, in an empty scene, with the build list after it.
std::unique_ptr<Engine::AppHost> StartGame(const fs::path& emptyScene) {
    Gravlen::ResetGameState();
    auto host = std::make_unique<Engine::AppHost>(
        Engine::ParseCommandLine(std::vector<std::string>{"--headless", "--frames", "1", "--scene",
                                                          emptyScene.string()}),
        GRAVLEN_ASSETS_DIR);
    host->Setup(Gravlen::RegisterGameComponents);
    host->GetWorld().Scenes().LoadBuildList(fs::path(GRAVLEN_ASSETS_DIR) / "scenes" /
                                            "scenes.json");
    return host;
}

void SceneSwitches(benchmark::State& state) {
    const fs::path empty = EmptySceneFile();
    auto sink = std::make_shared<SilentSink>();
    auto previous = Platform::Log::SetSink(sink);
    Figures.clear();
    for (auto _ : state) {
        const int sceneCount = StartGame(empty)->GetWorld().Scenes().SceneCount();
        for (int scene = FirstScene; scene < sceneCount; ++scene) {
            SceneFigures figures;
            std::vector<double> samples;
            for (int repeat = 0; repeat < Repeats; ++repeat) {
                auto host = StartGame(empty);
                figures.Name = host->GetWorld().Scenes().Entry(scene).Name;
                if (scene != FirstScene) {
                    SwitchMs(*host, FirstScene);
                    for (int i = 0; i < SettleFrames; ++i)
                        host->Step();
                }
                samples.push_back(SwitchMs(*host, scene));
                host->GetWorld().ApplicationQuit();
            }
            std::sort(samples.begin(), samples.end());
            figures.MedianMs = samples[samples.size() / 2];
            Figures.push_back(figures);
        }
    }
    Platform::Log::SetSink(previous);
    fs::remove(empty);
}
BENCHMARK(SceneSwitches)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& scene : Figures) {
        std::printf("scene %s switch: %.3f ms\n", scene.Name.c_str(), scene.MedianMs);
    }
    return 0;
}
