/*
 * Runs the Tmp component in a test world, both by direct calls and through the engine. Enabling it
 * logs a greeting, reward sums and sprite areas, depending on its fields; each frame then tidies
 * the objects below it according to its switches. Reward sums read the cargo database through
 * EconomicManager::Instance, which the fixture sets up before each test and clears afterwards.
 */
#include "game/src/layout/Tmp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/src/economy/EconomicManager.h"
#include "platform/Log.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// Three cargos: 1 has no ingredients (level 1), 2 needs two of 1 (level 2), 3 needs one of 2
// and three of 1 (level 3).
CargoDatabase SmallDatabase() {
    // All four records exist before any ingredients are set, because ingredients are raw pointers
    // to other records. The records are held by shared pointers, so those addresses stay valid
    // when the database is handed on.
    CargoDatabase db;
    for (int i = 0; i < 4; ++i) {
        db.push_back(std::make_shared<CargoData>());
        db.back()->Index = i;
        db.back()->Level = i;
    }
    db[2]->Ingredients = {{db[1].get(), 2}};
    db[3]->Ingredients = {{db[2].get(), 1}, {db[1].get(), 3}};
    db[0]->Ingredients = {{db[1].get(), 5}, {db[3].get(), 2}};  // headquarters' tasks
    return db;
}

class TmpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject& holder = world.World.CreateObject("Economy");
        holder.SetActive(false);
        economy = &holder.AddComponent<EconomicManager>();
        economy->Databases = SmallDatabase();
        // The manager stays on an inactive object, so the test sets the static pointer itself.
        EconomicManager::Instance = economy;
    }
    // The pointer is static and would otherwise still name this test's manager after its world is
    // gone.
    void TearDown() override { EconomicManager::Instance = nullptr; }

    // The enabled state is set while the object is inactive. A tool made with false stays quiet
    // when the object is activated, so a test can fill its fields before calling SetEnabled(true).
    Tmp& MakeTool(bool enabled) {
        Engine::GameObject& object = world.World.CreateObject("Tool");
        object.SetActive(false);
        auto& tool = object.AddComponent<Tmp>();
        tool.SetEnabled(enabled);
        object.SetActive(true);
        return tool;
    }

    Testing::TestWorld world;
    EconomicManager* economy = nullptr;
};

TEST_F(TmpTest, RewardEstimatesRoundHalvesToEvenAndSumTheWholeIngredientTree) {
    Tmp& tool = MakeTool(false);
    EXPECT_EQ(tool.CalculateReward(0.0f), 80);
    tool.LevelValue = 1;
    // The base is 2.5 * 8 + 80 = 100, and level value 1 multiplies it by 1.4.
    EXPECT_EQ(tool.CalculateReward(2.5f), 140);  // 100 * 1.4
    tool.LevelValue = 0;
    Platform::LogCapture log;
    // Cargo 3: ingredients 2 (level 2 x 1) and 1 (level 1 x 3); then 2's ingredient 1 (1 x 2).
    const long long total = tool.SetReward(*economy->Databases[3], 2);
    // Each ingredient counts its level times its amount, times 8, plus 80: 96 + 104 + 96 = 296,
    // doubled to 592 for two pieces. Cargo 1 is counted twice, once for cargo 3 and once below
    // cargo 2.
    EXPECT_EQ(total, 2 * ((2 * 8 + 80) + (3 * 8 + 80) + (2 * 8 + 80)));
    EXPECT_TRUE(log.Contains("Cargo: 3 Ingredients: 2"));
    EXPECT_TRUE(log.Contains("Cargo: 3 total reward: " + std::to_string(total)));
}

TEST_F(TmpTest, AnIngredientCycleEndsTheSumWithAnError) {
    // Cargo 1 now needs cargo 3, which closes the ring 3, 2, 1, 3. Without a stop the walk through
    // the ingredients would never end.
    economy->Databases[1]->Ingredients = {{economy->Databases[3].get(), 1}};
    Tmp& tool = MakeTool(false);
    Platform::LogCapture log;
    tool.SetReward(*economy->Databases[3], 1);
    EXPECT_TRUE(log.Contains("ingredient cycle"));
}

TEST_F(TmpTest, EnablingLogsTheTaskSumsWithARisingLevel) {
    Platform::LogCapture log;
    Tmp& tool = MakeTool(false);
    // Set before enabling, because the sums are logged at that moment and not in a later frame.
    tool.IsCalculateReward = true;
    tool.SetEnabled(true);
    EXPECT_TRUE(log.Contains("TMP!"));
    EXPECT_TRUE(log.Contains("Cargo: 3 total reward:"));   // task 1
    // The tasks are the ingredients of entry 0: task 0 is cargo 1 and task 1 is cargo 3.
    EXPECT_FALSE(log.Contains("Cargo: 1 total reward:"));  // task 0 is skipped
    EXPECT_EQ(tool.LevelValue, 1);
}

TEST_F(TmpTest, EnablingLogsEachCargoSpriteAreaInItsShortestForm) {
    // The size is the pixel area divided by 10000: 300 * 100 gives 3, written without decimals,
    // and 50 * 50 gives 0.25.
    const struct {
        const char* Name;
        int Pixels[2];
        const char* Line;
    } cases[] = {{"Crate", {300, 100}, "Crate size: 3"}, {"Barrel", {50, 50}, "Barrel size: 0.25"}};
    Tmp& tool = MakeTool(false);
    for (const auto& c : cases) {
        auto picture = std::make_shared<Engine::Sprite>();
        picture->PixelWidth = c.Pixels[0];
        picture->PixelHeight = c.Pixels[1];
        Engine::GameObject& piece = world.World.CreateObject(c.Name);
        piece.AddComponent<Engine::SpriteRenderer>().Picture = picture;
        tool.Cargo.emplace_back(&piece);
    }
    Platform::LogCapture log;
    tool.SetEnabled(true);
    const auto lines = log.Texts(Platform::LogLevel::Info);
    for (const auto& c : cases)
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.Line), lines.end()) << c.Line;
}

TEST_F(TmpTest, WithEverySwitchOffItOnlySaysHello) {
    Platform::LogCapture log;
    // The tool is enabled from the start, so the log capture has to exist before it to catch the
    // greeting.
    Tmp& tool = MakeTool(true);
    Engine::GameObject& child = world.World.CreateObject("Child", &tool.Object());
    child.SetLocalPosition({1.005f, 2.4999f, 3.0f});
    world.Frame();
    // Compares the whole list, so an extra line from enabling or from the frame would fail it.
    EXPECT_EQ(log.Texts(Platform::LogLevel::Info), std::vector<std::string>{"TMP!"});
    EXPECT_FLOAT_EQ(child.LocalPosition().x, 1.005f);
}

TEST_F(TmpTest, EachFrameTidiesItsSubTree) {
    // The switches are set after the tool is already enabled, so the changes below have to come
    // from the frame.
    Tmp& tool = MakeTool(true);
    tool.IsCorrectPosition = true;
    tool.IsCorrectName = true;
    tool.ObjectName = "Label";
    tool.IsCorrectTextSize = true;
    tool.FontSize = 24;
    tool.Object().AddComponent<Engine::TextLabel>();  // the tool's own label keeps its name
    Engine::GameObject& child = world.World.CreateObject("Child", &tool.Object());
    child.SetLocalPosition({1.015f, 2.4999f, 3.3f});
    auto& label = child.AddComponent<Engine::TextLabel>();
    world.Frame();
    EXPECT_FLOAT_EQ(child.LocalPosition().x, 1.02f);
    EXPECT_FLOAT_EQ(child.LocalPosition().y, 2.5f);
    EXPECT_FLOAT_EQ(child.LocalPosition().z, 3.3f);
    // The tool's own label counts as 0, so the first one below it gets 1.
    EXPECT_EQ(child.Name(), "Label (1)");
    EXPECT_EQ(tool.Object().Name(), "Tool");
    EXPECT_FLOAT_EQ(label.FontSize, 24.0f);
}

}  // namespace
}  // namespace Gravlen
