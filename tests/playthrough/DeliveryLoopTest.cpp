#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/playthrough/PlaythroughRun.h"
#include "tests/support/LanguageOverride.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;
using Testing::ActiveScene;
using Testing::ReadDump;
using Testing::Saved;
using Testing::TextsUnder;

// One whole delivery of a new game, played by its buttons: the route to the farm, the crane
// loading five sacks, the ferry on the way back, the crane unloading them at the
// headquarters, whose first order (5 grain) is then paid, raises the level and tells its
// story.
TEST(DeliveryLoop, FarmGrainByFerryToTheHeadquartersCompletesTheFirstOrder) {
    Testing::LanguageOverride language("English");
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "delivery-loop";
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_EQ(Testing::LaunchGame("DeliveryLoop", folder, folder / "data"), 0);

    EXPECT_EQ(ActiveScene(ReadDump(folder / "route-to-farm.json")), "MapScene");
    EXPECT_EQ(ActiveScene(ReadDump(folder / "at-farm.json")), "MapScene");
    EXPECT_EQ(ActiveScene(ReadDump(folder / "loaded.json")), "LoadingScene");
    EXPECT_EQ(ActiveScene(ReadDump(folder / "ferry.json")), "BoatScene");
    EXPECT_FALSE(TextsUnder(ReadDump(folder / "ferry.json"), "Canvas").empty());  // a tip
    EXPECT_EQ(ActiveScene(ReadDump(folder / "at-headquarters.json")), "MapScene");
    // The level-up's pages, one after the other, then the map with the new level and cash.
    const auto page1 = TextsUnder(ReadDump(folder / "story-page1.json"), "StoryPanel");
    const auto page2 = TextsUnder(ReadDump(folder / "story-page2.json"), "StoryPanel");
    ASSERT_FALSE(page1.empty());
    ASSERT_FALSE(page2.empty());
    EXPECT_NE(page1, page2);
    const auto paid = ReadDump(folder / "paid.json");
    EXPECT_TRUE(TextsUnder(paid, "StoryPanel").empty());

    const auto saved = Testing::SavedValues(folder / "data");
    EXPECT_EQ(Saved(saved, "mn"), 400 + 5 * 88);  // five sacks at 88$, the pay of level 0
    EXPECT_EQ(Saved(saved, "lv"), 1);
    EXPECT_EQ(Saved(saved, "0ps"), 1);  // the next order
    EXPECT_EQ(Saved(saved, "0it"), 0);  // which starts empty: the two surplus sacks are lost
    EXPECT_EQ(Saved(saved, "nd"), 0);   // the truck stands at the headquarters
    EXPECT_EQ(Saved(saved, "tl"), 1);   // the tutorial was skipped
    EXPECT_GE(Saved(saved, "1et"), 0);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Gravlen
