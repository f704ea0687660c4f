// Builds one leg of a five-step route, as a drive scene does when it loads: the layout alone,
// and the whole build with the terrain, scenery and pieces made from their templates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "game/src/state/GameData.h"
#include "game/src/track/TrackLayout.h"
#include "game/src/track/TrackManager.h"
#include "game/src/truck/HeadlessDrive.h"

namespace {

const std::vector<int> FiveStepRoute{0, 0, 0, 0, 0, 0};

void TrackLegLayout(benchmark::State& state) {
    Engine::SeededRandom random(7);
    Engine::PerlinNoise noise;
    for (auto _ : state) {
        Gravlen::TrackLayout layout =
            Gravlen::TrackLayoutBuilder(random, noise).Build({3, FiveStepRoute, 0});
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(TrackLegLayout)->Unit(benchmark::kMillisecond);

void TrackLegBuild(benchmark::State& state) {
    Gravlen::HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 7,
                                 std::make_unique<Engine::NullRenderTarget>(64, 36));
    Engine::World& world = drive.World();
    for (auto _ : state) {
        state.PauseTiming();
        Gravlen::GameData::Tracks = FiveStepRoute;
        Gravlen::GameData::TrackIndex = 0;
        Engine::GameObject& holder = world.CreateObject("Track");
        holder.SetActive(false);
        auto& manager = holder.AddComponent<Gravlen::TrackManager>();
        manager.TrackList = {{"track/MeadowTerrain"}};
        manager.SceneryList = {{"track/MeadowScenery"}};
        manager.BoatStation = {"track/BoatStation"};
        manager.FuelStation = {"track/FuelStation"};
        manager.RoadSign = {"track/RoadSign"};
        manager.Post = {"track/Post"};
        state.ResumeTiming();

        holder.SetActive(true);  // the build

        state.PauseTiming();
        const Engine::Scene& scene = world.Scenes().ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            world.Destroy(scene.Root(i));
        }
        drive.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(TrackLegBuild)->Unit(benchmark::kMillisecond);

// Keeps each run's time to print as "name: value unit" lines after the table.
class LineReporter : public benchmark::ConsoleReporter {
public:
    LineReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        static const std::map<std::string, std::string> names = {
            {"TrackLegLayout", "track leg layout (five-step route)"},
            {"TrackLegBuild", "track leg build (five-step route)"}};
        for (const Run& run : runs) {
            auto it = names.find(run.benchmark_name());
            Lines.push_back((it == names.end() ? run.benchmark_name() : it->second) + ": " +
                            std::to_string(run.GetAdjustedRealTime()) + " ms");
        }
    }
    std::vector<std::string> Lines;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& line : reporter.Lines) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
