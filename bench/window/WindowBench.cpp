// The window build's frames under a display (a virtual one, started here, when none is
// set): cold start to the first picture (and to the end of that run), the longest frame of each
// scene's entry and of a resize, the drive's median frame at 2340x1080 with the sky drawn as a
// gradient and as before, and the drive's heap allocations per frame.
#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/common/VirtualDisplay.h"
#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "game/src/GameComponents.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "game/src/tutorial/TutorialManager.h"
#include "platform/Log.h"

namespace {
// Heap allocations while counting is on, on any thread.
std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (Counting.load(std::memory_order_relaxed))
        Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int StartRepeats = 7;
// Frames watched after a scene is asked for or the window resized.
constexpr int EntryFrames = 90;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("gravlen-window-bench-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The marker line the window build logs once its first frame is shown.
constexpr std::string_view FirstPictureLine = "[Window] First picture shown";

struct ColdStart {
    double FirstPictureMs = -1.0;  // to the line saying so
    double ExitMs = -1.0;          // to the end of the process, its shutdown included
};

// The shipped program to its first picture (--frames 1 counts frames shown), median runs.
ColdStart ColdStartMs(const fs::path& data) {
    std::vector<double> shown, exited;
    for (int i = 0; i < StartRepeats; ++i) {
        std::fflush(stdout);
        int log[2];
        if (::pipe(log) != 0)
            return {};
        const auto start = Clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("GRAVLEN_DATA_DIR", data.c_str(), 1);
            std::freopen("/dev/null", "w", stdout);
            ::dup2(log[1], STDERR_FILENO);
            ::close(log[0]);
            ::close(log[1]);
            ::execl(GRAVLEN_BINARY, GRAVLEN_BINARY, "--frames", "1", nullptr);
            ::_exit(127);
        }
        ::close(log[1]);
        // The log read as it comes, the moment of the marker line kept.
        std::string text;
        std::optional<Clock::time_point> firstPicture;
        char buffer[4096];
        for (ssize_t n; (n = ::read(log[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
            if (!firstPicture && text.find(FirstPictureLine) != std::string::npos)
                firstPicture = Clock::now();
        }
        ::close(log[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto end = Clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !firstPicture)
            return {};
        shown.push_back(Ms(*firstPicture - start));
        exited.push_back(Ms(end - start));
    }
    auto median = [](std::vector<double>& samples) {
        std::sort(samples.begin(), samples.end());
        return samples[samples.size() / 2];
    };
    return {median(shown), median(exited)};
}

class SilentSink : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

class WindowRun {
public:
    WindowRun() : _host(Engine::ParseCommandLine(std::vector<std::string>{}), GRAVLEN_ASSETS_DIR) {
        _host.Setup(Gravlen::RegisterGameComponents);
        _render = _host.GetWorld().GetSystem<Engine::RenderSystem>();
    }
    ~WindowRun() { _host.Close(); }

    // One frame's work, then the rest of its 1/60 s as the game's pacer leaves it.
    double Frame() {
        const auto start = Clock::now();
        _host.Step();
        const double ms = Ms(Clock::now() - start);
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        if (std::getenv("GRAVLEN_BENCH_FRAMES"))
            std::printf("frame %s %.2f ms%s\n",
                        _host.GetWorld().Scenes().ActiveScene().Name().c_str(), ms,
                        _render->PresentedFrames() != _presented ? "" : " (not shown)");
        _presented = _render->PresentedFrames();
        return ms;
    }
    // The longest of the next frames.
    double Longest(int frames) {
        double longest = 0.0;
        for (int i = 0; i < frames; ++i)
            longest = std::max(longest, Frame());
        return longest;
    }
    double Median(int frames) {
        std::vector<double> samples;
        for (int i = 0; i < frames; ++i)
            samples.push_back(Frame());
        std::sort(samples.begin(), samples.end());
        return samples[samples.size() / 2];
    }
    // The longest frame from the request to a while after the scene is in.
    double Enter(const std::function<void()>& request) {
        request();
        return Longest(EntryFrames);
    }
    double Resize(int width, int height) {
        SDL_SetWindowSize(_host.Window()->Sdl(), width, height);
        const double longest = Longest(EntryFrames);
        if (_render->Target().Width() != width || _render->Target().Height() != height)
            std::printf("window resize to %dx%d: not taken (%dx%d)\n", width, height,
                        _render->Target().Width(), _render->Target().Height());
        return longest;
    }
    Engine::RenderSystem& Render() { return *_render; }
    Engine::World& GetWorld() { return _host.GetWorld(); }

private:
    Engine::AppHost _host;
    Engine::RenderSystem* _render = nullptr;
    std::uint64_t _presented = 0;
};

void PrintEntry(const char* scene, double ms) {
    std::printf("window %s entry frame: %.1f ms\n", scene, ms);
}

// The drive as every drive after the first: no tutorial hint and no story page over it.
void EnterDrive(Engine::World& world) {
    if (Gravlen::TutorialManager* tutorial = Gravlen::TutorialManager::Instance)
        world.Destroy(tutorial->Object());
    Gravlen::GameData::TutorialIndex(Gravlen::TutorialManager::Completed);
    if (Engine::GameObject* story = world.FindObject("StoryManager"))
        world.Destroy(*story);
    Gravlen::GameData::Story(1);
    Gravlen::GameData::TrailerIndex = 1;
    Gravlen::GameData::Nodes = {0, 1, 2};
    Gravlen::GameData::Tracks = {0, 0, 0};
    Gravlen::GameData::TrackIndex = 0;
    Gravlen::GameData::LoadScene(Gravlen::BuildIndex::Drive, Gravlen::SceneIndex::Drive);
}

}  // namespace

int main() {
    Bench::VirtualDisplay display;
    if (!display.Usable()) {
        std::printf("window figures: skipped (no display and no Xvfb)\n");
        return 0;
    }
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // Frames timed as the work they take, not the wait for the screen's refresh.
    ::setenv("SDL_RENDER_VSYNC", "0", 1);
    ::setenv("GRAVLEN_LANGUAGE", "English", 1);
    const ColdStart cold = ColdStartMs(FreshFolder("start"));
    if (cold.FirstPictureMs < 0) {
        std::printf("cold start window: failed (the run ended in an error or showed no picture)\n");
        return 1;
    }
    std::printf("cold start window: %.1f ms\n", cold.FirstPictureMs);
    std::printf("cold start window, to exit: %.1f ms\n", cold.ExitMs);

    ::setenv("GRAVLEN_DATA_DIR", FreshFolder("run").c_str(), 1);
    auto previous = Platform::Log::SetSink(std::make_shared<SilentSink>());
    {
        WindowRun run;
        PrintEntry("PresetScene", run.Longest(EntryFrames));
        PrintEntry("MapScene", run.Enter([] {
            Gravlen::GameData::LoadScene(Gravlen::BuildIndex::Map, Gravlen::SceneIndex::Map);
        }));
        PrintEntry("GarageScene", run.Enter([] {
            Gravlen::GameData::LoadScene(Gravlen::BuildIndex::Garage, Gravlen::SceneIndex::Garage);
        }));
        PrintEntry("TripSetupScene", run.Enter([] {
            Gravlen::GameData::LoadScene(Gravlen::BuildIndex::TripSetup, Gravlen::SceneIndex::Map);
        }));
        PrintEntry("DriveScene", run.Enter([&run] { EnterDrive(run.GetWorld()); }));

        // The drive at 1280x720, once its pictures are in.
        run.Longest(30);
        Allocations = 0;
        Counting = true;
        constexpr int CountedFrames = 300;
        run.Longest(CountedFrames);
        Counting = false;
        std::printf("drive allocations per frame: %.1f allocations\n",
                    static_cast<double>(Allocations.load()) / CountedFrames);

        const double driveResize = run.Resize(2340, 1080);
        // Side by side, in turns, so a busy moment of the machine weighs on both alike.
        std::vector<double> now, before;
        constexpr int Turns = 8;
        for (int turn = 0; turn < Turns; ++turn) {
            run.Render().SetFillAsBefore(true);
            run.Longest(10);
            before.push_back(run.Median(60));
            run.Render().SetFillAsBefore(false);
            run.Longest(10);
            now.push_back(run.Median(60));
        }
        std::sort(now.begin(), now.end());
        std::sort(before.begin(), before.end());
        auto middle = [](const std::vector<double>& sorted) {
            return (sorted[Turns / 2 - 1] + sorted[Turns / 2]) / 2;
        };
        std::printf("window drive frame p50 at 2340x1080: %.2f ms\n", middle(now));
        std::printf("window drive frame p50 at 2340x1080, sky drawn as before: %.2f ms\n",
                    middle(before));

        PrintEntry("MapScene (2340x1080)", run.Enter([] {
            Gravlen::GameData::LoadScene(Gravlen::BuildIndex::Map, Gravlen::SceneIndex::Map);
        }));
        const double mapResize = run.Resize(2048, 1536);
        std::printf("window resize frame (drive to 2340x1080): %.1f ms\n", driveResize);
        std::printf("window resize frame (map to 2048x1536): %.1f ms\n", mapResize);
        std::printf("window resize frame: %.1f ms\n", std::max(driveResize, mapResize));
    }
    Platform::Log::SetSink(previous);
    for (const char* name : {"start", "run"})
        fs::remove_all(fs::temp_directory_path() / (std::string("gravlen-window-bench-") + name));
    return 0;
}
