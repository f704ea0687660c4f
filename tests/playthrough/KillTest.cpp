#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "tests/playthrough/PlaythroughRun.h"
#include "tests/support/LanguageOverride.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;
using Testing::Saved;
using Testing::SavedValues;

// What the saved game holds after each save trigger of the "Deliveries" launch: a pause in
// the garage, a pause after each of the bakery's two payments is doubled. The dump that follows
// each pause in the script marks that the save was made.
struct Checkpoint {
    const char* Dump;
    int Cash;
    int Level;
};
constexpr Checkpoint Checkpoints[] = {
    {"checkpoint0.json", 664, 1},
    {"checkpoint1.json", 1156, 1},
    {"checkpoint2.json", 1894, 1},
};

// The latest checkpoint the saved game is as new as (cash only grows in this launch, and the
// level with it); -1 for a record older than the first, -2 for a torn, missing or foreign one.
int LoadedCheckpoint(const std::map<std::string, int>& saved) {
    if (saved.empty() || Saved(saved, "tl") != 2)
        return -2;
    int reached = -1;
    for (int i = 0; i < static_cast<int>(std::size(Checkpoints)); ++i) {
        if (Saved(saved, "mn") >= Checkpoints[i].Cash && Saved(saved, "lv") >= Checkpoints[i].Level)
            reached = i;
    }
    return reached;
}

int ReachedCheckpoint(const fs::path& runFolder) {
    int reached = -1;
    for (int i = 0; i < static_cast<int>(std::size(Checkpoints)); ++i) {
        if (fs::exists(runFolder / Checkpoints[i].Dump))
            reached = i;
    }
    return reached;
}

int Rounds() {
    const char* rounds = std::getenv("GRAVLEN_KILL_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 4;
}

// The playthrough's second launch killed (SIGKILL) at random moments, each followed by a
// launch over the same folder: the saved game always loads, and it is never older than the
// last save the killed run made. GRAVLEN_KILL_ROUNDS sets the number of kills (`make
// kill-test`: 20).
TEST(KillTest, AKilledRunAlwaysLeavesTheLatestSave) {
    Testing::LanguageOverride language("English");
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "kill-test";
    const fs::path first = folder / "first";
    fs::remove_all(folder);
    fs::create_directories(first);
    ASSERT_EQ(Testing::LaunchGameScript(
                  fs::path(GRAVLEN_SOURCE_DIR) / "tests" / "game" / "tutorial" / "Walkthrough.txt",
                  first, first / "data"),
              0);

    // One whole run, timed, sets the range of the kill moments.
    const auto start = std::chrono::steady_clock::now();
    {
        const fs::path whole = folder / "whole";
        fs::create_directories(whole);
        fs::copy(first / "data", whole / "data", fs::copy_options::recursive);
        ASSERT_EQ(Testing::LaunchGame("Deliveries", whole, whole / "data"), 0);
        ASSERT_EQ(LoadedCheckpoint(SavedValues(whole / "data")), 2);
    }
    const auto wholeRun = std::chrono::steady_clock::now() - start;

    std::mt19937 random(20270101);
    std::uniform_int_distribution<long long> killAfterUs(
        0, std::chrono::duration_cast<std::chrono::microseconds>(wholeRun).count());
    for (int round = 0; round < Rounds(); ++round) {
        const fs::path run = folder / ("round" + std::to_string(round));
        fs::create_directories(run);
        fs::copy(first / "data", run / "data", fs::copy_options::recursive);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(Testing::LaunchGame("Deliveries", run, run / "data"));
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const int reached = ReachedCheckpoint(run);

        const int loaded = LoadedCheckpoint(SavedValues(run / "data"));
        EXPECT_GE(loaded, -1) << "round " << round << ": the saved game is torn or lost";
        EXPECT_GE(loaded, reached) << "round " << round << ": an older save loaded";

        // The next launch over the folder opens the saved game on the garage, its cash shown.
        const auto saved = SavedValues(run / "data");
        ASSERT_EQ(Testing::LaunchGame("SecondTrip", run, run / "data"), 0) << "round " << round;
        const auto garage = Testing::ReadDump(run / "garage.json");
        EXPECT_EQ(Testing::ActiveScene(garage), "GarageScene") << "round " << round;
        EXPECT_TRUE(Testing::Shows(Testing::TextsUnder(garage, "Cash"),
                                   std::to_string(Saved(saved, "mn")) + "$"))
            << "round " << round;
        fs::remove_all(run);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Gravlen
