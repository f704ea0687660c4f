#include "platform/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

using namespace Platform;
using Gravlen::Testing::ScopedEnvironment;
using Gravlen::Testing::TempFolder;

namespace {

TEST(PersistentDataPathTest, ChoosesAndCreatesTheDataFolder) {
    TempFolder folder;
    std::string own = (folder / "own" / "deeper").string();
    std::string xdg = (folder / "xdg").string();
    std::string home = (folder / "home").string();
    struct Case {
        const char* DataDir;
        const char* XdgDataHome;
        std::filesystem::path Expected;
    };
    for (const auto& c : std::vector<Case>{
             {own.c_str(), xdg.c_str(), own},
             {nullptr, xdg.c_str(), folder / "xdg" / "gravlen"},
             {"", xdg.c_str(), folder / "xdg" / "gravlen"},
             {nullptr, "relative/ignored", folder / "home" / ".local" / "share" / "gravlen"},
             {nullptr, nullptr, folder / "home" / ".local" / "share" / "gravlen"},
         }) {
        ScopedEnvironment dataDir("GRAVLEN_DATA_DIR", c.DataDir);
        ScopedEnvironment xdgHome("XDG_DATA_HOME", c.XdgDataHome);
        ScopedEnvironment homeDir("HOME", home.c_str());
        EXPECT_EQ(Files::PersistentDataPath(), c.Expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.Expected)) << c.Expected;
    }
}

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TempFolder folder;
    auto file = folder / "HHNT9963.txt";
    Files::WriteAllTextAtomic(file, "first, longer contents");
    Files::WriteAllTextAtomic(file, std::string("se\0cond", 7));
    EXPECT_EQ(Files::ReadAllText(file), std::string("se\0cond", 7));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"HHNT9963.txt"});
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_FALSE(Files::Exists(folder / "other"));
}

TEST(FilesTest, FailuresSayWhatFailedAndWhere) {
    TempFolder folder;
    auto missing = folder / "nowhere" / "file.txt";
    auto expectFailure = [&](auto action, const std::string& where) {
        try {
            action();
            ADD_FAILURE() << "no error for " << where;
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(where), std::string::npos) << error.what();
        }
    };
    expectFailure([&] { Files::ReadAllText(missing); }, missing.string());
    expectFailure([&] { Files::WriteAllTextAtomic(missing, "x"); }, missing.string());
    Files::WriteAllTextAtomic(folder / "plain", "x");
    expectFailure([&] { Files::CreateDirectories(folder / "plain" / "sub"); },
                  (folder / "plain" / "sub").string());
}

TEST(FilesTest, ReadsOnlyRegularFilesWithinTheLimit) {
    TempFolder folder;
    Files::WriteAllTextAtomic(folder / "ten", "0123456789");
    EXPECT_EQ(Files::ReadAllText(folder / "ten", 10), "0123456789");
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path File;
        std::size_t Limit;
        const char* Problem;
    };
    const Case cases[] = {
        {folder / "ten", 9, "larger than 9 bytes"},
        {folder / "zero", Files::DefaultMaxReadBytes, "not a regular file"},
        {folder / "pipe", Files::DefaultMaxReadBytes, "not a regular file"},
        {folder.Path(), Files::DefaultMaxReadBytes, "not a regular file"},
    };
    for (const Case& c : cases) {
        try {
            Files::ReadAllText(c.File, c.Limit);
            ADD_FAILURE() << c.File << " was read";
        } catch (const FileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.File.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.Problem), std::string::npos) << message;
        }
    }
}

}  // namespace
