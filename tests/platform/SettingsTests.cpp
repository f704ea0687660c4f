/*
 * Exercises SettingsStore against real files in a throwaway folder: typed reads, flushing,
 * reloading and recovery. Most tests fill or damage the file, open a store on it, and then look at
 * the values, the captured log and the names left in the folder. A file with bad contents is set
 * aside with a warning, while one that cannot be read stays put and blocks Flush. The last test
 * kills a flushing child process again and again to show that a load finds one whole generation of
 * values.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"
#include "tests/support/TempFolder.h"

using namespace Platform;
using Gravlen::Testing::TempFolder;

namespace {

struct SettingsFixture : ::testing::Test {
    TempFolder folder;
    // Built from folder, so it has to be declared after it.
    std::filesystem::path file = folder / "settings.json";

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a store opens it. Binary mode keeps line ends as given.
    void WriteRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(SettingsFixture, TypedValuesWithDefaultsAndMismatches) {
    SettingsStore store(file);
    store.SetInt("Language", 4);
    store.SetFloat("Volume", 0.25f);
    store.SetString("xp-uid", "u-1");
    struct Case {
        std::string Key;
        int Int;
        float Float;
        std::string String;
    };
    // A getter of another type than the stored one gives its default (-1, -1, "d").
    for (const auto& c : std::vector<Case>{{"Language", 4, -1.0f, "d"},
                                           {"Volume", -1, 0.25f, "d"},
                                           {"xp-uid", -1, -1.0f, "u-1"},
                                           {"missing", -1, -1.0f, "d"}}) {
        EXPECT_EQ(store.GetInt(c.Key, -1), c.Int) << c.Key;
        EXPECT_EQ(store.GetFloat(c.Key, -1.0f), c.Float) << c.Key;
        EXPECT_EQ(store.GetString(c.Key, "d"), c.String) << c.Key;
    }
    // Setting a key replaces its type along with its value, so the int getter falls back to -1
    // from here on.
    store.SetString("Language", "now text");
    EXPECT_EQ(store.GetInt("Language", -1), -1);
    store.DeleteKey("Volume");
    EXPECT_FALSE(store.HasKey("Volume"));
    EXPECT_TRUE(store.HasKey("xp-uid"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("xp-uid"));
}

TEST_F(SettingsFixture, WritesReachDiskOnlyOnFlushAndSurviveReloadExactly) {
    const std::string big(100000, 'x');
    // Holds a line feed, quotes, a backslash, a tab and non-ASCII letters, which the file format
    // must escape or carry unchanged.
    const std::string tricky = "line\n\"quoted\" \\ Привет \t";
    {
        SettingsStore store(file);
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("whole", 3.0f);
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetFloat("tiny", 1e-38f);
        store.SetString("big", big);
        store.SetString("tricky", tricky);
        store.SetString("empty", "");
        EXPECT_FALSE(Files::Exists(file));
        store.Flush();
        store.SetInt("after", 1);  // not flushed
    }
    SettingsStore again(file);
    EXPECT_EQ(again.GetInt("min"), INT32_MIN);
    EXPECT_EQ(again.GetInt("max"), INT32_MAX);
    EXPECT_EQ(again.GetFloat("whole", -1.0f), 3.0f);
    // 3.0f must come back as a float. If it were written as a plain 3 and read as an int, this
    // getter would return 3 instead of its default.
    EXPECT_EQ(again.GetInt("whole", -1), -1);
    // Compared without tolerance: the written decimals must carry enough digits to rebuild the
    // same float. The 1e-38f below lies under the smallest normal float, so it covers subnormal
    // values too.
    EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(again.GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(again.GetString("big"), big);
    EXPECT_EQ(again.GetString("tricky"), tricky);
    EXPECT_TRUE(again.HasKey("empty"));
    // The first store went out of scope with this key set but not flushed, so its absence shows
    // that destroying a store does not write.
    EXPECT_FALSE(again.HasKey("after"));
}

// JSON has no number form for NaN or infinity. Writing either one bare would make the whole file
// unparsable and lose "kept" as well.
TEST_F(SettingsFixture, NonFiniteFloatDoesNotSpoilTheFile) {
    {
        SettingsStore store(file);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        store.SetInt("kept", 7);
        store.Flush();
    }
    // Installed before the second store is built, because loading and its warnings happen in the
    // constructor.
    LogCapture log;
    SettingsStore again(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(again.GetInt("kept"), 7);
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_FALSE(std::isfinite(again.GetFloat("inf")));
}

TEST_F(SettingsFixture, UnreadableFileIsMovedAsideWithAWarning) {
    // In turn: a cut-off object, an array, an empty file, a bare string and bytes that are not
    // UTF-8. None is a complete JSON object, which is what the store needs at the top level.
    for (const std::string broken : {"{\"a\": 1", "[1, 2]", "", "\"a\"", "\xff\xfe"}) {
        WriteRaw(broken);
        LogCapture log;
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(Files::Exists(file));
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << broken;

        std::string aside;
        for (const auto& name : folder.Names()) {
            // rfind with start position 0 can match only at the front, which makes this a prefix
            // test.
            if (name.rfind("settings.json.corrupt-", 0) == 0)
                aside = name;
        }
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(Files::ReadAllText(folder / aside), broken);
        // Cleared so that the next round finds only its own copy; the settings file is removed
        // below for the same reason.
        std::filesystem::remove(folder / aside);

        store.SetInt("a", 2);
        store.Flush();
        EXPECT_EQ(SettingsStore(file).GetInt("a"), 2);
        std::filesystem::remove(file);
    }
}

TEST_F(SettingsFixture, OddEntriesAreDroppedAloneAndTheFileKeptAside) {
    const std::string original =
        R"({"save": "progress", "list": [1], "n": 3, "map": {"a": 1}, "big": 1e300, "t": true})";
    WriteRaw(original);
    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(store.GetString("save"), "progress");
    EXPECT_EQ(store.GetInt("n"), 3);
    // The list, the object and the boolean are none of the three stored types, and 1e300 is far
    // beyond the float range. Each costs one warning naming its key, hence the four counted below.
    for (const char* odd : {"list", "map", "big", "t"}) {
        EXPECT_FALSE(store.HasKey(odd)) << odd;
        EXPECT_TRUE(log.Contains(std::string("key \"") + odd + "\"")) << odd;
    }
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 4u);
    EXPECT_EQ(Files::ReadAllText(file), original);  // untouched until the next flush
    std::vector<std::string> copies;
    for (const auto& name : folder.Names()) {
        if (name.rfind("settings.json.corrupt-", 0) == 0)
            copies.push_back(name);
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Files::ReadAllText(folder / copies[0]), original);

    // Rewrites the file with just the surviving entries, so the next load has nothing to warn
    // about.
    store.Flush();
    LogCapture quiet;
    SettingsStore again(file);
    EXPECT_EQ(again.GetString("save"), "progress");
    EXPECT_TRUE(quiet.Lines().empty());
}

// A file that cannot be read may still hold good data. The store therefore reports an error, moves
// nothing, and makes Flush throw instead of replacing contents it never saw. Values set during the
// run stay usable in memory.
TEST_F(SettingsFixture, FileThatCannotBeReadIsLeftInPlaceAndNeverWritten) {
    struct Case {
        const char* Name;
        bool RootReadsIt;  // root passes permission checks
        std::function<void()> Break;
        std::function<void()> Mend;
    };
    const Case cases[] = {
        {"a folder in its place", false, [&] { std::filesystem::create_directory(file); },
         [&] { std::filesystem::remove(file); }},
        {"no read permission", true,
         [&] {
             WriteRaw(R"({"save": "newest"})");
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         [&] { std::filesystem::permissions(file, std::filesystem::perms::owner_all); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.RootReadsIt && ::geteuid() == 0)
            continue;
        c.Break();
        // Taken after the damage and before the store opens, so the comparison below covers both
        // loading and the refused flush.
        const auto before = folder.Names();
        LogCapture log;
        SettingsStore store(file);
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

        store.SetString("save", "this run");
        EXPECT_THROW(store.Flush(), FileError);
        EXPECT_EQ(store.GetString("save"), "this run");
        EXPECT_EQ(folder.Names(), before);  // nothing moved aside, nothing written
        // Clears the path for the next case, which writes a regular file where this one had put a
        // folder.
        c.Mend();
    }
}

TEST_F(SettingsFixture, SecondCorruptFileDoesNotReplaceTheFirst) {
    WriteRaw("first");
    // The constructor alone moves the bad file aside. Braces are needed: with parentheses this
    // line would declare a variable named file.
    SettingsStore{file};
    WriteRaw("second");
    SettingsStore{file};
    std::vector<std::string> contents;
    for (const auto& name : folder.Names())
        contents.push_back(Files::ReadAllText(folder / name));
    // Folder listings come in no fixed order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST(SettingsMemoryTest, EmptyPathKeepsValuesInMemory) {
    SettingsStore store;
    store.SetInt("k", 1);
    // With no path there is nowhere to write; the call must simply return and leave the values
    // alone.
    store.Flush();
    EXPECT_EQ(store.GetInt("k"), 1);
}

// Contents of generation g: every value says g, so a mix of two generations shows.
void FillGeneration(SettingsStore& store, int generation) {
    // The number tells which letter the 50 strings must hold: generation 0 gives 'a', and 27 gives
    // 'a' + 27 % 26 = 'b'. At 2000 characters each, they make the file about 100 KB, so that a
    // flush takes long enough to be interrupted.
    store.SetInt("generation", generation);
    for (int i = 0; i < 50; ++i)
        store.SetString("key" + std::to_string(i), std::string(2000, char('a' + generation % 26)));
}

TEST_F(SettingsFixture, FlushKilledAtRandomMomentsLeavesOldOrNewContents) {
    // One flush cycle's length sets the range of kill moments, so they fall all over it.
    auto started = std::chrono::steady_clock::now();
    {
        SettingsStore store(file);
        FillGeneration(store, 0);
        store.Flush();
    }
    auto cycleUs = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - started)
                       .count();
    // The fixed seed repeats the same engine output on each run, though the actual kill moments
    // still depend on scheduling.
    std::mt19937 random(12345);
    // For a measured cycle of 5000 microseconds the pauses run from 0 to 10100. The extra 100
    // keeps the range from collapsing when the cycle is very short.
    std::uniform_int_distribution<long> pauseUs(0, 2 * cycleUs + 100);
    int lastSeen = 0;
    for (int round = 0; round < 80; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must never return into the test framework, where its copy of the fixture would
        // delete the shared folder. It leaves only through _exit, which runs no destructors, or
        // through the kill.
        if (child == 0) {
            close(ready[0]);
            SettingsStore store(file);
            int generation = store.GetInt("generation") + 1;
            FillGeneration(store, generation);
            // Told once the flushing starts, so the kill lands in the loop.
            if (write(ready[1], "r", 1) != 1)
                _exit(1);
            for (;; ++generation) {
                FillGeneration(store, generation);
                store.Flush();
            }
        }
        // With the parent's write end closed, a child that dies early makes the read return 0
        // instead of blocking forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(pauseUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it cannot touch the folder while the store
        // below loads.
        waitpid(child, &status, 0);

        LogCapture log;
        SettingsStore store(file);
        ASSERT_TRUE(log.Lines().empty()) << "round " << round;
        int generation = store.GetInt("generation", -1);
        // Equal is allowed: a kill before the child's first finished flush leaves the previous
        // generation in place. A smaller number would mean that a completed flush was lost.
        ASSERT_GE(generation, lastSeen) << "round " << round;
        lastSeen = generation;
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(store.GetString("key" + std::to_string(i)),
                      std::string(2000, char('a' + generation % 26)))
                << "round " << round << " key " << i;
        }
    }
    // Guards against an empty success, in which no child ever got a flush through and each round
    // merely reread generation 0.
    EXPECT_GT(lastSeen, 0);
    // Loading cleared the temporary files of the cut flushes.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.json"});
}

}  // namespace
