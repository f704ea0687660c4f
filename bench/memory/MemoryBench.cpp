// Memory of the game in the drive: the shipped program run on the drive test scene for ten
// seconds, in the window (under a virtual display when none is set) and headless. Prints the
// peak resident set and the peak of its anonymous part (our heap and the GPU driver's), the
// file-backed rest being mostly the shared libraries of the system's GL driver.
// Then the memory of a playing music track: each shipped track streamed on OpenAL Soft's
// silent device through its end and round its loop, the heap it holds at most beside what the
// longest track would take decoded whole.
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/VirtualDisplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Assets.h"

extern char** environ;

namespace {

struct Peak {
    long ResidentKb = 0;
    long AnonymousKb = 0;
    bool Ran = false;
};

long StatusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 01, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 01, 0);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs the game and samples its memory every 20 ms until it ends.
Peak Measure(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    Peak peak;
    const pid_t pid = Spawn(args, env);
    if (pid < 0)
        return peak;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const long hwm = StatusField(pid, "VmHWM"), anon = StatusField(pid, "RssAnon");
        peak.ResidentKb = std::max(peak.ResidentKb, hwm);
        peak.AnonymousKb = std::max(peak.AnonymousKb, anon);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    peak.Ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return peak;
}

void Print(const char* name, const Peak& peak) {
    if (!peak.Ran) {
        std::printf("%s: did not run\n", name);
        return;
    }
    std::printf("%s peak rss: %.1f MB\n", name, peak.ResidentKb / 1024.0);
    std::printf("%s peak anonymous rss: %.1f MB\n", name, peak.AnonymousKb / 1024.0);
}

// Heap in use: small blocks and the large ones mapped on their own.
std::size_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void MeasureStreamedMusic() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto device = Engine::OpenAlBackend::TryCreate();
    if (!device) {
        std::printf("playing track heap peak: did not run\n");
        return;
    }
    Engine::AssetStore assets(GRAVLEN_ASSETS_DIR);
    Engine::RegisterAudioClipLoader(assets);
    const std::filesystem::path root = std::string(GRAVLEN_ASSETS_DIR) + "/sounds";
    // Pitch 8 plays a track eight times as fast: the same buffers, refilled eight times as often.
    constexpr float Pitch = 8.0f;
    std::size_t held = 0, decoded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".ogg")
            continue;
        const auto name =
            "sounds/" + entry.path().lexically_relative(root).replace_extension().generic_string();
        const auto clip = assets.Load<Engine::AudioClip>(name);
        if (!clip)
            continue;
        decoded =
            std::max(decoded, clip->FrameCount() * static_cast<std::size_t>(clip->Channels()) *
                                  sizeof(std::int16_t));
        const std::size_t before = HeapBytes();
        const Engine::VoiceId voice = device->Start(clip, {1.0f, Pitch, true});
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration<double>(clip->Length() / Pitch + 0.5);
        while (std::chrono::steady_clock::now() < end) {
            device->Update(0.005);
            held = std::max(held, HeapBytes() - std::min(before, HeapBytes()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        device->Stop(voice);
    }
    std::printf("playing track heap peak: %.0f KB\n", held / 1024.0);
    std::printf("longest track decoded whole: %.0f KB\n", decoded / 1024.0);
}

}  // namespace

int main() {
    const std::string game = GRAVLEN_GAME_PROGRAM;
    const std::string scene = std::string(GRAVLEN_ASSETS_DIR) + "/scenes/DriveTest.json";
    const std::vector<std::string> drive{game, "--scene", scene, "--frames", "600"};

    const std::vector<std::string> env{"ALSOFT_DRIVERS=null"};
    {
        const Bench::VirtualDisplay display("1280x720x24");
        Print("window drive", Measure(drive, env));
    }
    std::vector<std::string> headless = drive;
    headless.insert(headless.begin() + 1, "--headless");
    Print("headless drive", Measure(headless, {}));
    MeasureStreamedMusic();
    return 0;
}
