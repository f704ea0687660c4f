// The whole game's figures: cold start to the first frame (a new process, headless; the
// window build's is bench_window's), peak resident memory over the playthrough's launches,
// and their slowest frame and slowest scene switch (headless: logic only).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "game/src/GameComponents.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int StartRepeats = 7;
constexpr int FrameRepeats = 5;

// The playthrough's launches, one script each, without their dumps and pictures: writing
// the object tree and drawing for a file are the test's look at the game, not its own work.
std::vector<fs::path> PlaythroughScripts(const fs::path& folder) {
    const fs::path tests = fs::path(GRAVLEN_SOURCE_DIR) / "tests";
    const fs::path scripts = tests / "playthrough" / "scripts";
    const fs::path stages[] = {tests / "game" / "tutorial" / "Walkthrough.txt",
                               scripts / "Deliveries.txt", scripts / "Trip.txt",
                               scripts / "SecondTrip.txt"};
    std::vector<fs::path> out;
    for (const fs::path& stage : stages) {
        std::ifstream in(stage);
        out.push_back(folder / stage.filename());
        std::ofstream script(out.back());
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("dump ") && !line.starts_with("screenshot "))
                script << line << '\n';
        }
        script << "quit\n";  // the frame loop below ends on a quit, not the script's end
    }
    return out;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("gravlen-bench-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

struct ProcessRun {
    double WallMs = 0.0;
    long PeakKb = 0;
    int Status = -1;
};

// The game binary as a new process, its output dropped; an empty dataFolder runs in memory.
ProcessRun RunGame(std::vector<std::string> args, const fs::path& dataDir) {
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (!dataDir.empty())
            ::setenv("GRAVLEN_DATA_DIR", dataDir.c_str(), 1);
        ::setenv("GRAVLEN_LANGUAGE", "English", 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv{const_cast<char*>(GRAVLEN_BINARY)};
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(GRAVLEN_BINARY, argv.data());
        ::_exit(127);
    }
    ProcessRun run;
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.WallMs = Ms(Clock::now() - start);
    run.PeakKb = usage.ru_maxrss;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double MedianStartMs(const std::vector<std::string>& args, const fs::path& dataDir) {
    std::vector<double> samples;
    for (int i = 0; i < StartRepeats; ++i) {
        const ProcessRun run = RunGame(args, dataDir);
        if (run.Status != 0)
            return -1.0;
        samples.push_back(run.WallMs);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

class SilentSink : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

struct FrameFigures {
    double SlowestFrameMs = 0.0;
    int SlowestFrame = 0;
    std::string SlowestFrameScene;
    double SlowestSwitchMs = 0.0;
    std::string SlowestSwitch;
    int Frames = 0;
};

// The playthrough's launches in this process, one after the other over one data folder,
// every frame timed; a frame that ends in another scene than it began is a scene switch.
FrameFigures TimeFrames(const fs::path& folder) {
    auto previous = Platform::Log::SetSink(std::make_shared<SilentSink>());
    ::setenv("GRAVLEN_LANGUAGE", "English", 1);
    FrameFigures figures;
    for (const fs::path& script : PlaythroughScripts(folder)) {
        Gravlen::ResetGameState();  // as at a new launch
        Engine::AppHost host(Engine::ParseCommandLine(std::vector<std::string>{
                                 "--headless", "--script", script.string(), "--out",
                                 folder.string(), "--data", (folder / "data").string()}),
                             GRAVLEN_ASSETS_DIR);
        host.Setup(Gravlen::RegisterGameComponents);
        Engine::World& world = host.GetWorld();
        std::string scene = world.Scenes().ActiveScene().Name();
        for (; !world.QuitRequested() && figures.Frames < 1000000; ++figures.Frames) {
            const auto start = Clock::now();
            host.Step();
            const double ms = Ms(Clock::now() - start);
            const std::string now = world.Scenes().ActiveScene().Name();
            if (now != scene) {
                if (ms > figures.SlowestSwitchMs) {
                    figures.SlowestSwitchMs = ms;
                    figures.SlowestSwitch = now;
                }
                scene = now;
            } else if (ms > figures.SlowestFrameMs) {
                figures.SlowestFrameMs = ms;
                figures.SlowestFrame = figures.Frames;
                figures.SlowestFrameScene = now;
            }
            if (std::getenv("GRAVLEN_BENCH_FRAMES"))
                std::printf("frame %d %s %.3f ms\n", figures.Frames, now.c_str(), ms);
        }
        host.Close();  // saves, as the next launch expects
    }
    Platform::Log::SetSink(previous);
    return figures;
}

// TimeFrames in a new process: the game's static state is that of a first launch, and the
// run's end leaves nothing behind for the next.
FrameFigures TimeFramesInChild(const fs::path& folder) {
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const FrameFigures figures = TimeFrames(folder);
        const std::string text =
            std::to_string(figures.SlowestFrameMs) + " " + std::to_string(figures.SlowestFrame) +
            " " + std::to_string(figures.SlowestSwitchMs) + " " + std::to_string(figures.Frames) +
            " " + figures.SlowestFrameScene + " " + figures.SlowestSwitch + "\n";
        const bool written =
            ::write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        std::fflush(stdout);
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    FrameFigures figures;
    char frameScene[128] = {}, switchScene[128] = {};
    if (std::sscanf(text.c_str(), "%lf %d %lf %d %127s %127s", &figures.SlowestFrameMs,
                    &figures.SlowestFrame, &figures.SlowestSwitchMs, &figures.Frames, frameScene,
                    switchScene) == 6) {
        figures.SlowestFrameScene = frameScene;
        figures.SlowestSwitch = switchScene;
    }
    return figures;
}

}  // namespace

int main() {
    const fs::path data = FreshFolder("start");
    std::printf(
        "cold start headless: %.1f ms\n",
        MedianStartMs({"--headless", "--frames", "1", "--data", (data / "d").string()}, {}));

    // Each launch a process of its own, as a player starts the game; memory is the peak of any.
    const fs::path run = FreshFolder("playthrough");
    ProcessRun whole;
    for (const fs::path& script : PlaythroughScripts(run)) {
        const ProcessRun launch = RunGame({"--headless", "--script", script.string(), "--out",
                                           run.string(), "--data", (run / "data").string()},
                                          {});
        if (launch.Status != 0) {
            std::printf("playthrough: %s failed (exit %d)\n", script.filename().c_str(),
                        launch.Status);
            return 1;
        }
        whole.WallMs += launch.WallMs;
        whole.PeakKb = std::max(whole.PeakKb, launch.PeakKb);
    }
    std::printf("playthrough wall time: %.1f ms\n", whole.WallMs);
    std::printf("playthrough peak memory: %.1f MB\n", whole.PeakKb / 1024.0);

    // The median run of several, by its slowest scene switch: the machine may be shared.
    std::vector<FrameFigures> runs;
    for (int i = 0; i < FrameRepeats; ++i)
        runs.push_back(TimeFramesInChild(FreshFolder("frames")));
    std::sort(runs.begin(), runs.end(), [](const FrameFigures& a, const FrameFigures& b) {
        return a.SlowestSwitchMs < b.SlowestSwitchMs;
    });
    const FrameFigures& frames = runs[runs.size() / 2];
    std::printf("playthrough frames: %d frames\n", frames.Frames);
    std::printf("slowest frame (%d, %s): %.3f ms\n", frames.SlowestFrame,
                frames.SlowestFrameScene.c_str(), frames.SlowestFrameMs);
    std::printf("slowest scene switch (%s): %.3f ms\n", frames.SlowestSwitch.c_str(),
                frames.SlowestSwitchMs);
    for (const char* name : {"start", "playthrough", "frames"})
        fs::remove_all(fs::temp_directory_path() / (std::string("gravlen-bench-") + name));
    return 0;
}
