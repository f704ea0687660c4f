// Builds one leg of a five-step route, as a drive scene does when it loads: the layout alone,
// and the whole build with the terrain, scenery and pieces made from their templates.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/render/SplineShape.h"

#include "engine/core/Random.h"
#include "game/src/GameComponents.h"
#include "game/src/state/GameData.h"
#include "game/src/track/TrackLayout.h"
#include "game/src/track/TrackManager.h"
#include "game/testsupport/HeadlessDrive.h"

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

// A meadow leg's track builder, inactive: activating it builds the leg of GameData::Tracks.
Engine::GameObject& MeadowTrack(Engine::World& world) {
    Engine::GameObject& holder = world.CreateObject("Track");
    holder.SetActive(false);
    auto& manager = holder.AddComponent<Gravlen::TrackManager>();
    manager.TrackList = {{"track/MeadowTerrain"}};
    manager.SceneryList = {{"track/MeadowScenery"}};
    manager.BoatStation = {"track/BoatStation"};
    manager.FuelStation = {"track/FuelStation"};
    manager.RoadSign = {"track/RoadSign"};
    manager.Post = {"track/Post"};
    return holder;
}

void TrackLegBuild(benchmark::State& state) {
    Gravlen::HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 7,
                                 std::make_unique<Engine::NullRenderTarget>(64, 36));
    Engine::World& world = drive.World();
    for (auto _ : state) {
        state.PauseTiming();
        Gravlen::ResetGameState();  // each build from the start of a leg
        Gravlen::GameData::Tracks = FiveStepRoute;
        Engine::GameObject& holder = MeadowTrack(world);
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

// The terrain's draw cost in a 1280x720 view: the leg of a route of steps built as
// TrackLegBuild does, its SplineShape drawn with the camera near the leg's start. The
// picture is a few pixels of it, so what is timed is the work per triangle and vertex
// submitted, not the fill (which is the same for any leg). Median milliseconds a frame.
double TerrainDrawMs(int steps) {
    Gravlen::HeadlessDrive drive(GRAVLEN_ASSETS_DIR, 7,
                                 std::make_unique<Engine::OffscreenRenderTarget>(16, 9));
    Engine::World& world = drive.World();
    Gravlen::ResetGameState();
    Gravlen::GameData::Tracks.assign(static_cast<std::size_t>(steps) + 1, 0);
    Engine::GameObject& holder = MeadowTrack(world);
    holder.SetActive(true);
    auto* shape = world.FindFirstObjectByType<Engine::SplineShape>();
    if (!shape || shape->Outline().empty())
        return -1.0;
    // The camera a little into the leg, over the ground.
    const Engine::Affine2D m = shape->Object().LocalToWorld();
    Engine::Vector2 min, max;
    shape->Bounds(min, max);
    const float x = min.x + 50.0f;
    float top = -1e9f;
    for (const Engine::Vector2& p : shape->Outline())
        if (std::abs(m.Point(p).x - x) < 2.0f)
            top = std::max(top, m.Point(p).y);
    Engine::CameraView view;
    view.Position = {x, top + 1.0f};
    view.Size = 5.0f;
    view.PixelWidth = 1280;
    view.PixelHeight = 720;
    auto* render = world.GetSystem<Engine::RenderSystem>();
    SDL_Renderer* sdl = render->Target().Sdl();
    const Engine::DrawContext context{sdl, &render->Sprites(), &view};
    constexpr int Frames = 300;
    std::vector<double> samples;
    for (int frame = 0; frame < Frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        if (shape->Bounds(min, max) && view.Overlaps(min, max))
            shape->Draw(context);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        SDL_RenderFlush(sdl);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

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
    const double two = TerrainDrawMs(2), many = TerrainDrawMs(27);
    std::printf("drive terrain cost 2 steps: %.4f ms\n", two);
    std::printf("drive terrain cost 27 steps: %.4f ms\n", many);
    std::printf("drive terrain cost 27/2 steps: %.3f ratio\n", many / two);
    return 0;
}
