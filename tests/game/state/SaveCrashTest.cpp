/*
 * Runs a child process that saves without pause, kills it at a random moment, then loads the files
 * as a new run would. Forty rounds share one folder, so each child continues from the record the
 * last one left. A counter copied under every key shows whether a loaded record is whole, and it
 * may not fall from round to round. The parent waits on a pipe until the child has loaded, so the
 * kill falls in the saving phase.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/src/state/GameData.h"
#include "game/src/state/SavedGame.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "tests/support/GameStateReset.h"
#include "tests/support/TempFolder.h"

namespace Gravlen {
namespace {

constexpr int KeyCount = 24;

std::string Key(int i) {
    return "k" + std::to_string(i);
}

// Child process: loads like a run does, then saves new versions of the table until
// killed. Every save writes the same counter under every key.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int readyPipe) {
    Testing::ResetGameData();
    Platform::LogCapture quiet;
    Platform::ManualClock clock;
    Platform::SettingsStore store(folder / "settings.json");
    SavedGame saved(clock, store, folder);
    saved.Load();
    const char ready = 1;
    if (::write(readyPipe, &ready, 1) != 1)
        ::_exit(2);
    for (bool backup = true;; backup = !backup) {
        const int next = GameData::GetValue("n") + 1;
        GameData::SetValue("n", next);
        for (int i = 0; i < KeyCount; ++i)
            GameData::SetValue(Key(i), next);
        // Saves within three seconds of the last one are skipped, so each turn moves the manual
        // clock four seconds on. Without this step most turns would write nothing.
        clock.AdvanceSeconds(4.0);
        saved.SaveGameData(backup);
    }
}

// The counter of a complete record, or -1 when the record is torn or mixed.
int ConsistentCounter() {
    const int n = GameData::GetValue("n");
    for (int i = 0; i < KeyCount; ++i) {
        if (GameData::GetValue(Key(i)) != n)
            return -1;
    }
    return n;
}

TEST(SaveCrashTest, KillingARunWhileItSavesNeverLosesTheSavedGame) {
    Testing::TempFolder folder;
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> killDelayUs(0, 8000);
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // This call must not return: the child holds its own copy of the TempFolder, whose
            // destructor would delete the folder that the parent still checks.
            SaveUntilKilled(folder.Path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char ready = 0;
        // The read blocks until the child has loaded. The parent has closed its own write end, so
        // a child that dies early gives end of file and a result of 0 instead of a hang.
        ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1) << "the child failed to load";
        ::close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        Testing::ResetGameData();
        Platform::LogCapture log;
        Platform::ManualClock clock;
        Platform::SettingsStore store(folder.Path() / "settings.json");
        SavedGame saved(clock, store, folder.Path());
        saved.Load();
        EXPECT_TRUE(log.Texts(Platform::LogLevel::Warning).empty()) << "round " << round;
        const int loaded = ConsistentCounter();
        // A mixed record gives -1, which is below any value of last, since last starts at 0 and
        // only grows.
        EXPECT_GE(loaded, last) << "round " << round << ": an older or torn record loaded";

        const auto backup = saved.BackupPath();
        if (Platform::Files::Exists(backup)) {
            const int fromStore = loaded;
            Testing::ResetGameData();
            ASSERT_TRUE(saved.GetData(Platform::Files::ReadAllText(backup))) << "round " << round;
            const int fromBackup = ConsistentCounter();
            EXPECT_GE(fromBackup, 1) << "round " << round;
            // Every second save skips the backup, so it may lag but not lead: after saves 1 and 2
            // of a first child, the store holds 2 and the backup 1.
            EXPECT_LE(fromBackup, fromStore) << "round " << round;
        }
        last = std::max(last, loaded);
    }
    EXPECT_GT(last, 0) << "no save finished in any round";
    Testing::ResetGameData();
}

}  // namespace
}  // namespace Gravlen
