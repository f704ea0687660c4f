#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "tests/game/preset/LanguageOverride.h"
#include "tests/playthrough/PlaythroughRun.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;
using Testing::ActiveScene;
using Testing::ReadDump;
using Testing::Saved;
using Testing::SavedValues;
using Testing::TextsUnder;

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The game played from a fresh data folder, one launch per stage, every launch over the
// same folder; each stage's dumps and the saved game it leaves are checked.
class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    void Launch(const std::string& script) {
        ASSERT_EQ(Testing::LaunchGame(script, Folder, Data), 0) << script;
    }

    const fs::path Folder = fs::path(GRAVLEN_BINARY_DIR) / "playthrough-test";
    const fs::path Data = Folder / "data";
    Testing::LanguageOverride Language{"English"};
};

TEST_F(Playthrough, FromFirstLaunchThroughRestartsToASecondTrip) {
    // First launch: age, "Start tutorial", the story, the tutorial through the garage, the
    // map and the first drive, the farm's goods to the loading scene.
    Launch("FirstLaunch");
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Folder / "tutorial-panel.json"), "TutorialPanel"),
                      "Start tutorial"));
    const auto story = ReadDump(Folder / "story.json");
    EXPECT_EQ(ActiveScene(story), "GarageScene");
    EXPECT_FALSE(TextsUnder(story, "StoryPanel").empty());
    EXPECT_FALSE(TextsUnder(ReadDump(Folder / "garage-hint0.json"), "Hint0").empty());
    EXPECT_FALSE(TextsUnder(ReadDump(Folder / "garage-hint1.json"), "Hint1").empty());
    EXPECT_EQ(ActiveScene(ReadDump(Folder / "trip.json")), "MapScene");
    // The map's hints, one per step, naming the buttons by their labels.
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Folder / "map-hint1.json"), "Tutorial1"),
                      "Press Plan route to plan the way there."));
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Folder / "map-hint2.json"), "Tutorial1"),
                      "Press Go! and hit the road!"));
    const auto drive = ReadDump(Folder / "drive.json");
    EXPECT_EQ(ActiveScene(drive), "DriveScene");
    EXPECT_FALSE(TextsUnder(drive, "Tutorial2").empty());
    // Driven to the end of the leg: back on the map at the farm, whose goods are loaded.
    const auto arrived = ReadDump(Folder / "arrived.json");
    EXPECT_EQ(ActiveScene(arrived), "MapScene");
    EXPECT_TRUE(Shows(TextsUnder(arrived, "Tutorial3"),
                      "You have arrived! Tap the producer to open its tasks."));
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Folder / "farm.json"), "TaskPanel"), "Farm"));
    EXPECT_EQ(ActiveScene(ReadDump(Folder / "loading.json")), "LoadingScene");
    auto saved = SavedValues(Data);
    ASSERT_FALSE(saved.empty()) << "the quit wrote no saved game";
    EXPECT_EQ(Saved(saved, "mn"), 400);  // a new game's cash
    EXPECT_EQ(Saved(saved, "0bv"), 1);
    EXPECT_EQ(Saved(saved, "1bt"), 1);
    EXPECT_EQ(Saved(saved, "tl"), 0);  // the tutorial goes on at the next launch
    EXPECT_EQ(Saved(saved, "sr"), 1);  // the opening story, read to its end on the road
    EXPECT_EQ(Saved(saved, "nd"), 1);  // the truck stands at the farm
    for (const char* stock : {"1et", "2et", "3et", "4et", "5et"})
        EXPECT_GE(Saved(saved, stock), 10) << stock;
    const int firstPlayTime = Saved(saved, "PlayTime");
    EXPECT_GE(firstPlayTime, 5);

    // Second launch: the tutorial skipped, an engine stage bought, the trip started.
    Launch("Upgrade");
    for (const char* checkpoint : {"checkpoint0.json", "checkpoint1.json"})
        EXPECT_EQ(ActiveScene(ReadDump(Folder / checkpoint)), "GarageScene") << checkpoint;
    EXPECT_EQ(ActiveScene(ReadDump(Folder / "checkpoint2.json")), "MapScene");
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Folder / "checkpoint1.json"), "Cash"), "300$"));
    saved = SavedValues(Data);
    EXPECT_EQ(Saved(saved, "mn"), 300);
    EXPECT_EQ(Saved(saved, "0en"), 1);
    EXPECT_EQ(Saved(saved, "tl"), 1);
    EXPECT_GT(Saved(saved, "PlayTime"), firstPlayTime);  // play time adds up across runs

    // Third launch: the saved game opens whole on the garage and a second trip starts.
    Launch("SecondTrip");
    const auto garage = ReadDump(Folder / "garage.json");
    EXPECT_EQ(ActiveScene(garage), "GarageScene");
    EXPECT_TRUE(Shows(TextsUnder(garage, "Cash"), "300$"));
    EXPECT_EQ(ActiveScene(ReadDump(Folder / "trip.json")), "MapScene");
    const auto last = SavedValues(Data);
    for (const char* key : {"mn", "0bv", "1bt", "tr", "0en", "tl", "sr", "nd"})
        EXPECT_EQ(Saved(last, key), Saved(saved, key)) << key;
    for (const char* stock : {"1et", "2et", "3et", "4et", "5et"})  // they only grow at rest
        EXPECT_GE(Saved(last, stock), Saved(saved, stock)) << stock;
}

}  // namespace
}  // namespace Gravlen
