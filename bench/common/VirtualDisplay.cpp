/*
 * Finds a free X display number, starts Xvfb on it and waits for its socket before pointing
 * DISPLAY at it. _server links constructor and destructor: it stays -1 unless a server started
 * here became ready, so a caller's own display is neither unset nor stopped. When no server can be
 * started, DISPLAY stays unset and Usable() tells the caller so.
 */
#include "bench/common/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace Bench {

namespace {

// Either trace marks the number as taken: a server's socket, or its lock file alone.
bool InUse(int display) {
    const std::string n = std::to_string(display);
    return std::filesystem::exists("/tmp/.X11-unix/X" + n) ||
           std::filesystem::exists("/tmp/.X" + n + "-lock");
}

pid_t StartServer(int display, const std::string& screen) {
    std::vector<std::string> args{
        "/usr/bin/Xvfb", ":" + std::to_string(display), "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until the spawn
    // has returned.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    if (std::getenv("DISPLAY"))
        return;
    for (int display = 100; display < 200; ++display) {
        if (InUse(display))
            continue;
        const pid_t server = StartServer(display, screen);
        if (server < 0)
            return;  // no Xvfb
        // Ready once its socket is there; gone early when another took the number first.
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        bool exited = false;
        // Polls at most 100 times, 50 ms apart, so a silent server costs about five seconds. A
        // server that exits is reaped by this waitpid, and the search goes on with the next
        // number.
        for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) {
            if (waitpid(server, nullptr, WNOHANG) == server) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (exited)
            continue;
        if (!std::filesystem::exists(socket)) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            return;
        }
        _server = server;
        setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        return;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (_server < 0)
        return;
    unsetenv("DISPLAY");
    kill(_server, SIGTERM);
    // Reaps the server so that no zombie process remains.
    waitpid(_server, nullptr, 0);
}

bool VirtualDisplay::Usable() const {
    return std::getenv("DISPLAY") != nullptr;
}

}  // namespace Bench
