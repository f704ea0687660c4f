// The frame cost of the headless drive scene: the reference truck and its trailer driven
// along a seeded two-step route for 3,600 frames (a minute at 60 fps), without drawing; once
// empty and once with ten cargo pieces riding the beds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "game/src/cargo/Cargo.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/DriveTestPilot.h"
#include "game/src/truck/HeadlessDrive.h"
#include "game/src/truck/Truck.h"

namespace {

constexpr int FrameCount = 3600;

struct FrameFigures {
    double MeanMs = 0.0;
    double P99Ms = 0.0;
    double MaxMs = 0.0;
    float TruckX = 0.0f;
    int PiecesKept = 0;
};
FrameFigures Figures;
FrameFigures CargoFigures;

// Ten sacks in rows on the truck's bed and the trailer's, dropped from just above them.
void LoadTenPieces(Gravlen::HeadlessDrive& drive) {
    Engine::World& world = drive.World();
    auto* pilot = world.FindFirstObjectByType<Gravlen::DriveTestPilot>();
    Gravlen::Truck* truck = pilot ? pilot->DrivenTruck() : nullptr;
    if (!truck)
        return;
    std::vector<Engine::GameObject*> beds;
    beds.push_back(truck->Object().Find("Bed"));
    if (truck->TrailerCache)
        beds.push_back(truck->TrailerCache->Find("Bed"));
    const int perBed[] = {6, 4};
    for (std::size_t b = 0; b < beds.size() && b < 2; ++b) {
        if (!beds[b])
            continue;
        const Engine::Vector3 at = beds[b]->Position();
        const int columns = perBed[b] / 2;
        for (int i = 0; i < perBed[b]; ++i) {
            const float x = at.x + 0.62f * static_cast<float>(i % columns - (columns - 1) * 0.5f);
            const float y = at.y - 0.05f + 0.47f * static_cast<float>(i / columns);
            world.Instantiate("cargo/Grain", nullptr, {x, y, 0.0f});
        }
    }
}

// Pieces not lost on the way.
int CountKept(Gravlen::HeadlessDrive& drive) {
    int kept = 0;
    const Engine::Scene& scene = drive.World().Scenes().ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        const Engine::GameObject& root = scene.Root(i);
        if (root.GetComponent<Gravlen::Cargo>() && root.Layer() != Gravlen::Cargo::LostLayer)
            ++kept;
    }
    return kept;
}

void DriveSceneFrames(benchmark::State& state, bool withCargo, FrameFigures& figures) {
    Gravlen::GameData::SceneLoader = [](int) {};
    for (auto _ : state) {
        Gravlen::HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 11,
                                     std::make_unique<Engine::NullRenderTarget>(1280, 720));
        drive.LoadScene("scenes/DriveTest.json");
        if (withCargo) {
            drive.Frame();  // the pilot makes the truck and trailer
            LoadTenPieces(drive);
        }
        std::vector<double> frames;
        frames.reserve(FrameCount);
        for (int i = 0; i < FrameCount; ++i) {
            const auto start = std::chrono::steady_clock::now();
            drive.Frame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        if (auto* pilot = drive.World().FindFirstObjectByType<Gravlen::DriveTestPilot>()) {
            if (Gravlen::Truck* truck = pilot->DrivenTruck()) {
                figures.TruckX = truck->Object().Position().x;
                figures.PiecesKept = CountKept(drive);
            }
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        figures.MeanMs = std::accumulate(frames.begin(), frames.end(), 0.0) / FrameCount;
        figures.P99Ms = sorted[static_cast<std::size_t>(FrameCount * 0.99)];
        figures.MaxMs = sorted.back();
    }
    Gravlen::GameData::SceneLoader = nullptr;
}
void DriveSceneFrames(benchmark::State& state) {
    DriveSceneFrames(state, false, Figures);
}
void DriveSceneFramesWithCargo(benchmark::State& state) {
    DriveSceneFrames(state, true, CargoFigures);
}
BENCHMARK(DriveSceneFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DriveSceneFramesWithCargo)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("drive frame mean: %.4f ms\n", Figures.MeanMs);
    std::printf("drive frame p99: %.4f ms\n", Figures.P99Ms);
    std::printf("drive frame max: %.4f ms\n", Figures.MaxMs);
    std::printf("drive distance: %.1f units\n", Figures.TruckX);
    std::printf("drive frame with ten pieces mean: %.4f ms\n", CargoFigures.MeanMs);
    std::printf("drive frame with ten pieces p99: %.4f ms\n", CargoFigures.P99Ms);
    std::printf("drive frame with ten pieces max: %.4f ms\n", CargoFigures.MaxMs);
    std::printf("drive pieces kept of ten: %d pieces\n", CargoFigures.PiecesKept);
    return 0;
}
