#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/SdlHandles.h"
#include "tests/playthrough/PlaythroughRun.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/PixelProbe.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;
using Testing::ActiveScene;
using Testing::ReadDump;
using Testing::Saved;
using Testing::SavedValues;
using Testing::Shows;
using Testing::TextsUnder;

// Whether an active object of that name is anywhere in the dump.
bool IsActive(const nlohmann::json& object, const std::string& name) {
    if (!object.value("activeInHierarchy", false))
        return false;
    if (object.value("name", "") == name)
        return true;
    for (const auto& child : object.value("children", nlohmann::json::array()))
        if (IsActive(child, name))
            return true;
    return false;
}
bool IsActive(const fs::path& dumpFile, const std::string& name) {
    const auto dump = ReadDump(dumpFile);
    for (const auto& scene : dump.at("scenes"))
        for (const auto& object : scene.at("objects"))
            if (IsActive(object, name))
                return true;
    return false;
}

// Whether the button on the first object of that name in the dump is interactable.
bool Usable(const nlohmann::json& object, const std::string& name) {
    if (object.value("name", "") == name) {
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "Button")
                return component.value("Interactable", false);
        return false;
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        if (Usable(child, name))
            return true;
    return false;
}
bool UsableIn(const nlohmann::json& dump, const std::string& name) {
    for (const auto& scene : dump.at("scenes"))
        for (const auto& object : scene.at("objects"))
            if (Usable(object, name))
                return true;
    return false;
}

// How many active objects of that name the dump holds.
int CountActive(const nlohmann::json& object, const std::string& name) {
    if (object.contains("scenes")) {
        int n = 0;
        for (const auto& scene : object.at("scenes"))
            for (const auto& root : scene.at("objects"))
                n += CountActive(root, name);
        return n;
    }
    if (!object.value("activeInHierarchy", false))
        return 0;
    int n = object.value("name", "") == name ? 1 : 0;
    for (const auto& child : object.value("children", nlohmann::json::array()))
        n += CountActive(child, name);
    return n;
}

// Whether a confirm dialog stands open anywhere in the dump.
bool AsksAnything(const nlohmann::json& object) {
    for (const auto& component : object.value("components", nlohmann::json::array()))
        if (component.value("type", "") == "Confirmer" && component.value("IsOpen", false))
            return true;
    for (const auto& child : object.value("children", nlohmann::json::array()))
        if (AsksAnything(child))
            return true;
    return false;
}
bool AsksAnything(const fs::path& dumpFile) {
    const auto dump = ReadDump(dumpFile);
    for (const auto& scene : dump.at("scenes"))
        for (const auto& object : scene.at("objects"))
            if (AsksAnything(object))
                return true;
    return false;
}

// The game played from a fresh data folder, one launch per stage, every launch over the
// same folder, as a player plays it: by taps, held buttons and keys. Each stage's dumps and
// the saved game it leaves are checked.
class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    void Launch(const fs::path& script) {
        ASSERT_EQ(Testing::LaunchGameScript(script, Folder, Data), 0) << script;
    }
    void Launch(const std::string& name) { Launch(Testing::PlaythroughScript(name)); }
    fs::path Dump(const std::string& name) const { return Folder / name; }

    // One folder per test: ctest runs them at the same time.
    const fs::path Folder =
        fs::path(GRAVLEN_BINARY_DIR) /
        ("playthrough-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    const fs::path Data = Folder / "data";
    Testing::LanguageOverride Language{"English"};
};

TEST_F(Playthrough, FromFirstLaunchThroughTheGameToARestart) {
    // First launch: age, "Start tutorial", and every hint of the tutorial followed to its
    // end: the farm's goods loaded by the crane's demo and unloaded at the headquarters,
    // where the demo's three sacks complete the first order.
    Launch(fs::path(GRAVLEN_SOURCE_DIR) / "tests" / "game" / "tutorial" / "Walkthrough.txt");
    EXPECT_TRUE(IsActive(Dump("map.json"), "Tutorial5"));
    auto saved = SavedValues(Data);
    ASSERT_FALSE(saved.empty()) << "the quit wrote no saved game";
    EXPECT_EQ(Saved(saved, "tl"), 2);             // the tutorial is over
    EXPECT_EQ(Saved(saved, "mn"), 400 + 3 * 88);  // three sacks at 88$, the pay of level 0
    EXPECT_EQ(Saved(saved, "lv"), 1);
    EXPECT_EQ(Saved(saved, "0ps"), 1);  // the second order
    EXPECT_EQ(Saved(saved, "0it"), 0);  // which starts empty
    EXPECT_EQ(Saved(saved, "nd"), 0);
    const int tutorialTime = Saved(saved, "PlayTime");

    // Second launch: grain to the bakery, in two unloading visits (the trailer's two sacks,
    // then the truck's three), each paid at level 1 and doubled by an ad; then home.
    Launch(std::string("Deliveries"));
    EXPECT_EQ(ActiveScene(ReadDump(Dump("farm-loaded.json"))), "LoadingScene");
    EXPECT_EQ(ActiveScene(ReadDump(Dump("bakery-paid.json"))), "MapScene");
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Dump("bakery-paid.json")), "Bonus"),
                      "Watch a video and get +246$ again!"));
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Dump("bakery-paid-again.json")), "Bonus"),
                      "Watch a video and get +369$ again!"));
    saved = SavedValues(Data);
    EXPECT_EQ(Saved(saved, "mn"), 664 + 2 * 2 * 123 + 2 * 3 * 123);
    EXPECT_EQ(Saved(saved, "lv"), 1);
    EXPECT_EQ(Saved(saved, "4it0"), 5);  // the bakery's grain
    EXPECT_EQ(ActiveScene(ReadDump(Dump("home.json"))), "MapScene");
    EXPECT_EQ(Saved(saved, "nd"), 0);
    EXPECT_GT(Saved(saved, "PlayTime"), tutorialTime);

    // Third launch: the gift panel; a trip over the river with a free refuel for an ad, a
    // paid refuel at a station and a tow; five sacks for the bakery; back in the garage a
    // truck bought, its engine upgraded, the trailer taken and the next trip started.
    Launch(std::string("Trip"));
    EXPECT_TRUE(IsActive(Dump("gift.json"), "GiftPanel"));
    EXPECT_FALSE(IsActive(Dump("gift-closed.json"), "GiftPanel"));
    EXPECT_FALSE(AsksAnything(Dump("gift-closed.json")));
    EXPECT_EQ(ActiveScene(ReadDump(Dump("gift-closed.json"))), "GarageScene");
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Dump("dry.json")), "RefuelPanel"),
                      "Watch a video and get 50 litres of fuel for free!"));
    EXPECT_TRUE(IsActive(Dump("ad-card.json"), "Ad Card"));
    EXPECT_FALSE(IsActive(Dump("refuelled.json"), "Ad Card"));
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Dump("station.json")), "RefuelPanel"),
                      "Fill up 11 litres for 11$"));
    EXPECT_TRUE(Shows(TextsUnder(ReadDump(Dump("towed.json")), "Tow"), "Release tow"));
    EXPECT_TRUE(IsActive(Dump("garage-gift.json"), "GiftPanel"));  // offered a second time
    EXPECT_EQ(ActiveScene(ReadDump(Dump("upgraded.json"))), "GarageScene");
    EXPECT_EQ(ActiveScene(ReadDump(Dump("next-trip.json"))), "MapScene");
    saved = SavedValues(Data);
    // 11$ of fuel, the 20$ tow, five sacks at 123$ (level 1), truck 1 and its engine stage.
    EXPECT_EQ(Saved(saved, "mn"), 1894 - 11 - 20 + 5 * 123 - 1500 - 150);
    EXPECT_EQ(Saved(saved, "1bv"), 1);  // truck 1 owned
    EXPECT_EQ(Saved(saved, "vh"), 1);   // and driven
    EXPECT_EQ(Saved(saved, "1en"), 1);  // its engine stage
    EXPECT_EQ(Saved(saved, "tr"), 1);   // trailer 1
    EXPECT_EQ(Saved(saved, "ev"), 2);   // both gifts offered
    EXPECT_EQ(Saved(saved, "4it0"), 10);
    EXPECT_EQ(Saved(saved, "nd"), 4);

    // Fourth launch: the saved game opens whole on the garage, and a second trip starts.
    Launch(std::string("SecondTrip"));
    const auto garage = ReadDump(Dump("garage.json"));
    EXPECT_EQ(ActiveScene(garage), "GarageScene");
    EXPECT_TRUE(Shows(TextsUnder(garage, "Cash"), "828$"));
    EXPECT_TRUE(IsActive(Dump("garage.json"), "Truck1"));
    EXPECT_EQ(ActiveScene(ReadDump(Dump("trip.json"))), "MapScene");
    const auto last = SavedValues(Data);
    for (const auto& [key, value] : saved) {
        const bool grows = key == "PlayTime" || key == "ml" || key.ends_with("et");
        if (grows)
            EXPECT_GE(Saved(last, key), value) << key;
        else
            EXPECT_EQ(Saved(last, key), value) << key;
    }
}

// After the tutorial, to the bakery by the quick move with the farm's grain aboard: Escape
// and Return pressed during the ad reach nothing under it (no garage question, no garage);
// the map, the grain and the move stand afterwards, the task panel shows the bakery with
// its slot usable and the bakery clear of it, and the slot leads to its unloading.
TEST_F(Playthrough, KeysUnderAnAdLeaveTheQuickMoveAndTheCargo) {
    Launch(fs::path(GRAVLEN_SOURCE_DIR) / "tests" / "game" / "tutorial" / "Walkthrough.txt");
    Launch(std::string("QuickMove"));
    EXPECT_EQ(ActiveScene(ReadDump(Dump("ad-up.json"))), "MapScene");
    EXPECT_TRUE(IsActive(Dump("ad-up.json"), "Ad Card"));
    EXPECT_FALSE(AsksAnything(Dump("ad-up.json")));
    EXPECT_EQ(ActiveScene(ReadDump(Dump("moved.json"))), "MapScene");
    EXPECT_FALSE(IsActive(Dump("moved.json"), "Ad Card"));
    EXPECT_TRUE(UsableIn(ReadDump(Dump("moved.json")), "Slot0"));
    // The bakery's badge, orange as the current node, left of the open panel.
    Engine::SurfacePtr loaded(IMG_Load(Dump("moved.png").string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    Engine::SurfacePtr shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    int orange = 0, panel = 0;
    for (int y = 120; y < 600; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            const SDL_Color c = ::Testing::PixelAt(shot.get(), x, y);
            const bool isOrange = c.r > 230 && c.g > 120 && c.g < 160 && c.b < 40;
            orange += isOrange && x < 500;
            panel += isOrange && x >= 500 && y < 300;  // the panel's top half has none
        }
    EXPECT_GT(orange, 100);
    EXPECT_EQ(panel, 0);
    // The slot led to the bakery's unloading with the grain still aboard (a trip to the
    // garage would have emptied the truck).
    const auto unloading = ReadDump(Dump("unloading.json"));
    EXPECT_EQ(ActiveScene(unloading), "LoadingScene");
    EXPECT_GT(CountActive(unloading, "Grain"), 0);
    EXPECT_EQ(Saved(SavedValues(Data), "nd"), 4);
}

}  // namespace
}  // namespace Gravlen
