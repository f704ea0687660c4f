// The frame cost of the headless drive scene: the reference truck and its trailer driven
// along a seeded two-step route for 3,600 frames (a minute at 60 fps), without drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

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
};
FrameFigures Figures;

void DriveSceneFrames(benchmark::State& state) {
    Gravlen::GameData::SceneLoader = [](int) {};
    for (auto _ : state) {
        Gravlen::HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 11,
                                     std::make_unique<Engine::NullRenderTarget>(1280, 720));
        drive.LoadScene("scenes/DriveTest.json");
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
                Figures.TruckX = truck->Object().Position().x;
            }
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        Figures.MeanMs = std::accumulate(frames.begin(), frames.end(), 0.0) / FrameCount;
        Figures.P99Ms = sorted[static_cast<std::size_t>(FrameCount * 0.99)];
        Figures.MaxMs = sorted.back();
    }
    Gravlen::GameData::SceneLoader = nullptr;
}
BENCHMARK(DriveSceneFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    return 0;
}
