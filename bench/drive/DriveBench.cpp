// The frame cost of the headless drive scene: the reference truck and its trailer driven
// along a seeded two-step route for 3,600 frames (a minute at 60 fps), without drawing;
// first by the test pilot alone, then in a trip with the whole dashboard and the cab's logic
// (UI laid out every frame, the accelerator held); and by the pilot with ten cargo pieces
// riding the beds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "game/src/GameComponents.h"
#include "game/src/cargo/Cargo.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "game/src/truck/DriveTestPilot.h"
#include "game/src/truck/Truck.h"
#include "game/testsupport/HeadlessDrive.h"
#include "game/testsupport/HeadlessTrip.h"

namespace {

constexpr int FrameCount = 3600;

struct FrameFigures {
    double MeanMs = 0.0;
    double P99Ms = 0.0;
    double MaxMs = 0.0;
    float TruckX = 0.0f;
};
// The benchmark bodies fill these and main prints them after the run. A benchmark left out by a
// command-line filter leaves its zeros here.
FrameFigures Figures;
FrameFigures TripFigures;
FrameFigures CargoFigures;
int PiecesKept = 0;

// Times each call of frame on its own and fills in the three time figures. TruckX is left to the
// caller, since only it knows where to find the truck.
template <class F>
void Measure(F frame, FrameFigures& figures) {
    std::vector<double> frames;
    frames.reserve(FrameCount);
    for (int i = 0; i < FrameCount; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        // The second clock read happens before push_back runs, so storing a sample is not counted
        // in any frame.
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    figures.MeanMs = std::accumulate(frames.begin(), frames.end(), 0.0) / FrameCount;
    // For 3,600 frames the index is 3564, so 35 samples lie above the reported value in sorted
    // order.
    figures.P99Ms = sorted[static_cast<std::size_t>(FrameCount * 0.99)];
    figures.MaxMs = sorted.back();
}

void DriveSceneFrames(benchmark::State& state) {
    Gravlen::ResetGameState();
    // The loader does nothing, so a scene change asked for through it cannot replace the scene
    // being measured.
    Gravlen::GameData::SceneLoader = [](int) {};
    for (auto _ : state) {
        Gravlen::HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 11,
                                     std::make_unique<Engine::NullRenderTarget>(1280, 720));
        drive.LoadScene("scenes/DriveTest.json");
        // Building the drive and loading the scene stay outside Measure. The time in the benchmark
        // table covers them as well as all 3,600 frames, so it is not the sum of the frame
        // figures.
        Measure([&] { drive.Frame(); }, Figures);
        // Without a pilot or a driven truck the distance keeps its earlier value, which is 0 at
        // first.
        if (auto* pilot = drive.World().FindFirstObjectByType<Gravlen::DriveTestPilot>()) {
            if (Gravlen::Truck* truck = pilot->DrivenTruck()) {
                Figures.TruckX = truck->Object().Position().x;
            }
        }
    }
    Gravlen::ResetGameState();
}
// One iteration is already a full run of 3,600 frames, and each further one would overwrite the
// figures of the one before.
BENCHMARK(DriveSceneFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Goes through the trip setup scene before the drive. The order matters: the trailer index is set
// before the setup scene is loaded and the route before the drive scene, with a short run after
// each load so that the scene is up before the next step touches it.
void TripDriveFrames(benchmark::State& state) {
    const std::string dash = "TruckManager/ControllerlPack/Canvas/Dash/";
    for (auto _ : state) {
        Gravlen::ResetGameState();
        Gravlen::HeadlessTrip trip(GRAVLEN_ASSETS_DIR, false);
        Gravlen::GameData::TrailerIndex = 1;
        Gravlen::GameData::LoadScene(Gravlen::BuildIndex::TripSetup, Gravlen::SceneIndex::Map);
        trip.Run(0.2);
        // Three nodes make the two steps of the route.
        Gravlen::GameData::Nodes = {0, 1, 2};
        Gravlen::GameData::Tracks = {0, 0, 0};
        Gravlen::GameData::TrackIndex = 0;
        Gravlen::GameData::LoadScene(Gravlen::BuildIndex::Drive, Gravlen::SceneIndex::Drive);
        trip.Run(0.2);
        trip.Tap(dash + "Engine");
        // Nothing releases the pedal afterwards, so it stays held through every measured frame.
        trip.Press(dash + "Gas");
        Measure([&] { trip.Frame(); }, TripFigures);
        if (auto* truck = Gravlen::GameData::GetObject<Gravlen::Truck>())
            TripFigures.TruckX = truck->Object().Position().x;
    }
}
BENCHMARK(TripDriveFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Ten sacks in rows on the truck's bed and the trailer's, dropped from just above them.
void LoadTenPieces(Gravlen::HeadlessDrive& drive) {
    // Needs a truck that already exists, so the caller runs a frame first. Without one it places
    // nothing, and the kept count then comes out as 0.
    Engine::World& world = drive.World();
    auto* pilot = world.FindFirstObjectByType<Gravlen::DriveTestPilot>();
    Gravlen::Truck* truck = pilot ? pilot->DrivenTruck() : nullptr;
    if (!truck)
        return;
    // Without a trailer the second entry is null and its four pieces are left out.
    Engine::GameObject* beds[] = {truck->Object().Find("Bed"),
                                  truck->TrailerCache ? truck->TrailerCache->Find("Bed") : nullptr};
    const int perBed[] = {6, 4};
    for (int b = 0; b < 2; ++b) {
        if (!beds[b])
            continue;
        const Engine::Vector3 at = beds[b]->Position();
        // Two rows per bed: three columns for the truck's six pieces, two for the trailer's four.
        const int columns = perBed[b] / 2;
        for (int i = 0; i < perBed[b]; ++i) {
            // Centres the columns on the bed: offsets of -0.62, 0 and 0.62 for three columns,
            // -0.31 and 0.31 for two.
            const float x = at.x + 0.62f * (static_cast<float>(i % columns) -
                                            static_cast<float>(columns - 1) * 0.5f);
            // The integer division gives the row. On the truck, pieces 0 to 2 start 0.05 below the
            // bed object's position and pieces 3 to 5 start 0.42 above it.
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
        // Only root objects of the active scene are looked at. A piece that has left the bed still
        // counts as kept until its layer becomes LostLayer.
        if (root.GetComponent<Gravlen::Cargo>() && root.Layer() != Gravlen::Cargo::LostLayer)
            ++kept;
    }
    return kept;
}

void DriveSceneFramesWithCargo(benchmark::State& state) {
    Gravlen::ResetGameState();
    Gravlen::GameData::SceneLoader = [](int) {};
    for (auto _ : state) {
        Gravlen::HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 11,
                                     std::make_unique<Engine::NullRenderTarget>(1280, 720));
        drive.LoadScene("scenes/DriveTest.json");
        drive.Frame();  // the pilot makes the truck and trailer
        LoadTenPieces(drive);
        // The pieces are placed before timing starts, so their settling on the beds is part of the
        // measured frames, while the setup frame and the placing are not.
        Measure([&] { drive.Frame(); }, CargoFigures);
        PiecesKept = CountKept(drive);
    }
    Gravlen::ResetGameState();
}
BENCHMARK(DriveSceneFramesWithCargo)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so it must come before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("drive frame mean: %.4f ms\n", Figures.MeanMs);
    std::printf("drive frame p99: %.4f ms\n", Figures.P99Ms);
    std::printf("drive frame max: %.4f ms\n", Figures.MaxMs);
    std::printf("drive distance: %.1f units\n", Figures.TruckX);
    std::printf("trip drive frame mean: %.4f ms\n", TripFigures.MeanMs);
    std::printf("trip drive frame p99: %.4f ms\n", TripFigures.P99Ms);
    std::printf("trip drive frame max: %.4f ms\n", TripFigures.MaxMs);
    std::printf("trip drive distance: %.1f units\n", TripFigures.TruckX);
    std::printf("drive frame with ten pieces mean: %.4f ms\n", CargoFigures.MeanMs);
    std::printf("drive frame with ten pieces p99: %.4f ms\n", CargoFigures.P99Ms);
    std::printf("drive frame with ten pieces max: %.4f ms\n", CargoFigures.MaxMs);
    std::printf("drive pieces kept of ten: %d pieces\n", PiecesKept);
    return 0;
}
