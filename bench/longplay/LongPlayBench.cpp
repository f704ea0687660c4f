// Memory over a long session, headless and in one process: garage-map round trips, then an
// hour of game time standing on the map. Growth is the heap in use at the end less the heap
// in use after a short warm-up (the first visits fill caches that are meant to stay).
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "game/src/GameComponents.h"
#include "game/src/state/SceneTable.h"
#include "platform/Log.h"

namespace {

constexpr int FramesPerSecond = 60;
constexpr int WarmUpCycles = 50;
constexpr int Cycles = 2000;
constexpr int FramesPerVisit = 5;
constexpr int MapSeconds = 3600;

class SilentSink : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

// Resident set, for comparison: it also holds freed pages the allocator keeps.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

double HeapMb() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void Frames(Engine::AppHost& host, int count) {
    for (int i = 0; i < count; ++i)
        host.Step();
}

void Visit(Engine::AppHost& host, int scene) {
    host.GetWorld().Scenes().LoadScene(scene);
    Frames(host, FramesPerVisit);
}

void RoundTrips(Engine::AppHost& host, int count) {
    for (int i = 0; i < count; ++i) {
        Visit(host, Gravlen::BuildIndex::Garage);
        Visit(host, Gravlen::BuildIndex::Map);
    }
}

}  // namespace

int main() {
    auto previous = Platform::Log::SetSink(std::make_shared<SilentSink>());
    Engine::AppHost host(
        Engine::ParseCommandLine(std::vector<std::string>{"--headless", "--frames", "1"}),
        GRAVLEN_ASSETS_DIR);
    host.Setup(Gravlen::RegisterGameComponents);
    Frames(host, FramesPerSecond);  // the first screen starts the services

    RoundTrips(host, WarmUpCycles);
    Frames(host, 60 * FramesPerSecond);
    const double start = HeapMb();
    const double startResident = ResidentMb();

    RoundTrips(host, Cycles);
    const double afterCycles = HeapMb();
    Frames(host, MapSeconds * FramesPerSecond);
    const double end = HeapMb();
    const double endResident = ResidentMb();

    host.Close();
    Platform::Log::SetSink(previous);
    std::printf("round trips growth: %.2f MB\n", afterCycles - start);
    std::printf("map hour growth: %.2f MB\n", end - afterCycles);
    std::printf("resident growth: %.2f MB\n", endResident - startResident);
    std::printf("memory growth: %.2f MB\n", end - start);
    return 0;
}
