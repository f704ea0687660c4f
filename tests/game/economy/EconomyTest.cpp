/*
 * Checks the cargo database and the economy that runs on it, from the shipped JSON text to ticks
 * in a running world. The first tests parse text and match error messages, then SetLevel is run on
 * small databases built in code. The tick tests step a bare manager by hand with SlowTick, reading
 * and writing stocks through the global GameData. The last ones let scenes start the manager and
 * game time drive it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/src/economy/CargoData.h"
#include "game/src/economy/EconomicManager.h"
#include "game/src/state/GameData.h"
#include "platform/Log.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// A file that cannot be opened gives an empty string here and no error, so the failure appears in
// the parser's result.
std::string ShippedText() {
    std::ifstream in(std::filesystem::path(GRAVLEN_ASSETS_DIR) / "data/cargo.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A database of entries 0..n-1 whose recipes are given as lists of (cargo, amount).
CargoDatabase Database(const std::vector<std::vector<std::pair<int, int>>>& recipes) {
    // The entries are all created before a recipe is filled, so a recipe can name a later entry.
    // Ingredients hold raw pointers to entries that the database's shared pointers own, so the
    // database has to outlive their use.
    CargoDatabase database;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        database.push_back(std::make_shared<CargoData>());
        database.back()->Index = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        for (auto [cargo, amount] : recipes[i])
            database[i]->Ingredients.push_back(
                {database[static_cast<std::size_t>(cargo)].get(), amount});
    }
    return database;
}

std::vector<int> Levels(const CargoDatabase& database) {
    std::vector<int> levels;
    for (const auto& data : database)
        levels.push_back(data->Level);
    return levels;
}

TEST(CargoDatabaseTest, ShippedDatabaseHasTheHeadquartersAndFiveProducersInDepthOrder) {
    const CargoDatabase database = CargoDatabaseReader::Parse(ShippedText(), "cargo.json");
    ASSERT_EQ(database.size(), 6u);
    EXPECT_GE(database[0]->Ingredients.size(), CargoDatabaseReader::MinTasks);
    for (std::size_t i = 0; i < database.size(); ++i) {
        EXPECT_EQ(database[i]->Index, static_cast<int>(i));
        // Two is the limit for a producer, which matches the import slots 0 and 1 that the tick
        // tests fill.
        if (i > 0) {
            EXPECT_LE(database[i]->Ingredients.size(), 2u);
        }
        // Index 0 is the headquarters, which no recipe may use as an ingredient.
        for (const Ingredient& part : database[i]->Ingredients)
            EXPECT_GT(part.Cargo->Index, 0);
    }
    // The first producers need nothing; the later ones need earlier products.
    EconomicManager manager;
    manager.Databases = database;
    manager.SetLevel();
    EXPECT_EQ(Levels(database), (std::vector<int>{3, 1, 1, 1, 2, 2}));
}

TEST(CargoDatabaseTest, ErrorsNameTheFileThePathAndTheEntry) {
    const std::string six =
        R"([{"Cargo": 1, "Amount": 1}, {"Cargo": 1, "Amount": 1}, {"Cargo": 1, "Amount": 1},)"
        R"( {"Cargo": 1, "Amount": 1}, {"Cargo": 1, "Amount": 1}, {"Cargo": 1, "Amount": 1}])";
    // A well-formed headquarters with six tasks, reused so that a case can place its fault after
    // it.
    const std::string hq = R"({"Index": 0, "Icon": "hq", "Ingredients": )" + six + "}";
    struct Case {
        std::string json;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {R"({"Cargos": []})", "x.json: /Cargos: no headquarters"},
        {R"({"Cargos": [{"Index": 1, "Icon": "a"}, {"Index": 1, "Icon": "b"}]})",
         "x.json: /Cargos/0/Index: entry 0 (headquarters) carries Index 1"},
        {R"({"Cargos": [)" + hq + R"(, {"Index": 2, "Icon": "b"}]})",
         "x.json: /Cargos/1/Index: entry 1 carries Index 2"},
        {R"({"Cargos": [)" + hq +
             R"(, {"Index": 1, "Icon": "b", "Ingredients": [{"Cargo": 7, "Amount": 1}]}]})",
         "x.json: /Cargos/1/Ingredients/0/Cargo: entry 1 names unknown cargo 7"},
        {R"({"Cargos": [)" + hq +
             R"(, {"Index": 1, "Icon": "b", "Ingredients": [{"Cargo": 0, "Amount": 1}]}]})",
         "/Cargos/1/Ingredients/0/Cargo: entry 1 names the headquarters"},
        {R"({"Cargos": [)" + hq +
             R"(, {"Index": 1, "Icon": "b", "Ingredients": [{"Cargo": 1, "Amount": 1}, {"Cargo": 1, "Amount": 1}, {"Cargo": 1, "Amount": 1}]}]})",
         "/Cargos/1/Ingredients: entry 1 has 3 ingredients"},
        {R"({"Cargos": [)" + hq +
             R"(, {"Index": 1, "Icon": "b", "Ingredients": [{"Cargo": 1, "Amount": 0}]}]})",
         "/Cargos/1/Ingredients/0/Amount: entry 1: \"Amount\" 0 is out of range"},
        {R"({"Cargos": [)" + hq +
             R"(, {"Index": 1, "Icon": "b", "Ingredients": [{"Cargo": 1, "Amount": 1.5}]}]})",
         "/Cargos/1/Ingredients/0/Amount: entry 1: \"Amount\" is not a whole number"},
        {R"({"Cargos": [)" + hq +
             R"(, {"Index": 1, "Icon": "b", "Ingredients": [{"Cargo": 1, "Amount": 3000000000}]}]})",
         "\"Amount\" 3000000000 is out of range"},
        {R"({"Cargos": [)" + hq + R"(, {"Index": 1}]})",
         "/Cargos/1/Icon: entry 1 needs an \"Icon\""},
        {R"({"Cargos": [)" + hq + R"(, {"Index": 1, "Icon": "b", "Colour": 3}]})",
         "/Cargos/1/Colour: entry 1: unknown field"},
        {R"({"Cargos": [{"Index": 0, "Icon": "hq"}, {"Index": 1, "Icon": "b"}]})",
         "/Cargos/0/Ingredients: entry 0 (headquarters) has 0 tasks"},
        {R"({"Cargos": [)" + hq + R"(]})", "needs at least one producer"},
        {"[1, 2", "x.json: : not a JSON object"},
    };
    for (const Case& c : cases) {
        try {
            // Parse has to throw; reaching the next line records a failure but lets the remaining
            // cases run.
            CargoDatabaseReader::Parse(c.json, "x.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const CargoDatabaseError& error) {
            // The expected text is looked for anywhere in the message, so a case may leave out the
            // file name or the tail.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what() << "\nexpected: " << c.expected;
        }
    }
}

TEST(CargoDatabaseTest, IconsAreCheckedAgainstTheSprites) {
    try {
        // The third argument decides whether an icon exists. It refuses a single name, so the
        // error has to point at the entry that uses it, number 3.
        CargoDatabaseReader::Parse(ShippedText(), "cargo.json", [](const std::string& icon) {
            return icon != "sprites/cargo/icon_stone";
        });
        ADD_FAILURE() << "accepted a missing icon";
    } catch (const CargoDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("/Cargos/3/Icon: entry 3: no sprite"),
                  std::string::npos)
            << error.what();
    }
}

TEST(EconomicLevelTest, EachPassAssignsWhatWasReadyBeforeIt) {
    // Entry 1 needs 2, which needs 3; listed before their ingredients, they still wait a
    // pass each.
    CargoDatabase database = Database({{{1, 1}}, {{2, 1}}, {{3, 1}}, {}});
    EconomicManager manager;
    manager.Databases = database;
    Platform::LogCapture log;
    // Pass 1 finds entry 3 ready, pass 2 entry 2, and so on up to the headquarters in pass 4. The
    // log follows this order and not the index.
    manager.SetLevel();
    EXPECT_EQ(Levels(database), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(log.Texts(Platform::LogLevel::Info),
              (std::vector<std::string>{
                  "[CargoDatabase] Cargo: 3 level: 1", "[CargoDatabase] Cargo: 2 level: 2",
                  "[CargoDatabase] Cargo: 1 level: 3", "[CargoDatabase] Cargo: 0 level: 4"}));
}

TEST(EconomicLevelTest, AuthoredLevelsStandAndCyclesStayAtZeroWithAnError) {
    // 1 and 2 need each other, 3 needs 1; 4 has an authored level of 5; 5 needs 4.
    CargoDatabase database = Database({{{5, 1}}, {{2, 1}}, {{1, 1}}, {{1, 2}}, {}, {{4, 1}}});
    database[4]->Level = 5;
    EconomicManager manager;
    manager.Databases = database;
    Platform::LogCapture log;
    // A level is the number of the pass that assigned it, not one more than the ingredient's
    // level: entry 5 needs an entry of level 5 yet gets 1, because 4 had its level before the
    // first pass. The headquarters follows in pass 2. Entries 1 and 2 block each other, and 3 with
    // them.
    manager.SetLevel();
    EXPECT_EQ(Levels(database), (std::vector<int>{2, 0, 0, 0, 5, 1}));
    const auto errors = log.Texts(Platform::LogLevel::Error);
    // One error for each entry left at 0, the first naming the lowest index.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Cargo: 1 has no level"), std::string::npos);
}

// Steps a manager by hand, without a world, on a headquarters and three producers.
class EconomicTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1: nothing; 2: two of 1; 3: one of 1 and three of 2.
        manager.Databases = Database({{{1, 5}}, {}, {{1, 2}}, {{1, 1}, {2, 3}}});
        manager.SetLevel();
    }
    // Declared before the manager, so it is built first and destroyed last.
    Testing::FreshGameState state;
    EconomicManager manager;
};

TEST_F(EconomicTickTest, ProductionStopsAboveNineteenAndNeedsTheWholeAmount) {
    struct Case {
        int product, slot0, slot1;
        bool made;
    };
    const std::vector<Case> cases = {
        {19, 1, 3, true},   // reaches 20
        {20, 1, 3, false},  // at 20 nothing, ingredients untouched
        {0, 1, 2, false},   // one below the amount blocks
        {0, 0, 3, false},   // an empty slot blocks
        {5, 4, 9, true},    // more than enough leaves the rest
        {-3, 1, 3, true},   // a negative stock (edited save) is below the stop
    };
    for (const Case& c : cases) {
        // SetExportCount and SetImportCount add to the stored stock, so without clearing, a row
        // would start from what the last one left.
        GameData::DataList.Clear();
        GameData::SetExportCount(3, c.product);
        GameData::SetImportCount(3, 0, c.slot0);
        GameData::SetImportCount(3, 1, c.slot1);
        // IsCraft answers without taking anything; SlowTick then does the work. In the first row
        // 19, 1 and 3 become 20, 0 and 0.
        EXPECT_EQ(manager.IsCraft(3), c.made) << c.product << " " << c.slot0 << " " << c.slot1;
        manager.EconomicIndex = 3;
        manager.SlowTick();
        const int made = c.made ? 1 : 0;
        EXPECT_EQ(GameData::GetExportCount(3), c.product + made);
        EXPECT_EQ(GameData::GetImportCount(3, 0), c.slot0 - made * 1);
        EXPECT_EQ(GameData::GetImportCount(3, 1), c.slot1 - made * 3);
    }
}

TEST_F(EconomicTickTest, VisitsTheHeadquartersOnceThenCyclesThroughTheProducers) {
    // Producer 1 needs nothing; the headquarters' task stock is never written, so it makes
    // nothing.
    std::vector<int> raised;
    manager.EconomicEvent.Add([&](int index) { raised.push_back(index); });
    std::vector<int> visited;
    for (int step = 0; step < 7; ++step) {
        visited.push_back(manager.EconomicIndex);
        manager.SlowTick();
    }
    // After the last producer the index wraps from 3 to 1 and not to 0.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 1, 2, 3}));
    // Producer 1 works on both of its visits. Its products stay in its own export stock and do not
    // fill the import slots of 2 and 3, which therefore make nothing.
    EXPECT_EQ(raised, (std::vector<int>{1, 1}));
    EXPECT_EQ(GameData::GetExportCount(0), 0);
    EXPECT_EQ(GameData::GetExportCount(1), 2);
}

TEST_F(EconomicTickTest, SubscribersSeeTheNewStocks) {
    GameData::SetImportCount(3, 0, 1);
    GameData::SetImportCount(3, 1, 3);
    std::vector<int> seen;
    // The handler reads the stocks during the event: the 1 and 3 are already used up and the
    // product is counted, so the event has to come after the writes.
    manager.EconomicEvent.Add([&](int index) {
        seen = {index, GameData::GetImportCount(3, 0), GameData::GetImportCount(3, 1),
                GameData::GetExportCount(3)};
    });
    manager.EconomicIndex = 3;
    manager.SlowTick();
    EXPECT_EQ(seen, (std::vector<int>{3, 0, 0, 1}));
}

TEST_F(EconomicTickTest, AStockAtTheTopOfTheIntRangeStopsProductionWithoutWrapping) {
    // The value is written under the stock's own key, which GetExportCount reads back.
    GameData::SetValue("1et", std::numeric_limits<int>::max());
    manager.EconomicIndex = 1;
    manager.SlowTick();
    EXPECT_EQ(GameData::GetExportCount(1), std::numeric_limits<int>::max());
    GameData::SetExportCount(1, 1);  // a returned piece saturates
    EXPECT_EQ(GameData::GetExportCount(1), std::numeric_limits<int>::max());
}

// The manager as the game runs it: started by its scene, ticking on game time.
class EconomicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both scenes build a manager, which sets up the duplicate for the second test. Neither
        // producer needs ingredients, so a visit to one makes a piece as long as its stock is
        // below 20.
        auto build = [](Engine::World& w) {
            auto& manager = w.CreateObject("Economy").AddComponent<EconomicManager>();
            manager.Databases = Database({{{1, 5}}, {}, {}});
        };
        world.AddScene("First", build);
        world.AddScene("Second", build);
        world.World.Scenes().LoadScene(0);
        world.Frame();
    }
    Testing::TestWorld world;
};

TEST_F(EconomicManagerTest, TicksOnceAtStartThenEverySecondOfGameTime) {
    EconomicManager* manager = EconomicManager::Instance;
    ASSERT_NE(manager, nullptr);
    world.Frame();
    EXPECT_EQ(manager->Databases[1]->Level, 1);  // levels before the first step
    EXPECT_EQ(manager->EconomicIndex, 1);        // the headquarters' visit came first
    world.Run(1.0);
    EXPECT_EQ(GameData::GetExportCount(1), 1);
    world.Run(1.0);
    EXPECT_EQ(GameData::GetExportCount(2), 1);
    // Ten more steps alternate between the two producers, five pieces each, which brings both to 6
    // and keeps them under the stop at 20.
    world.Run(10.0);
    EXPECT_EQ(GameData::GetExportCount(1) + GameData::GetExportCount(2), 12);

    world.World.Time().SetTimeScale(0.0f);
    world.Run(5.0);
    EXPECT_EQ(GameData::GetExportCount(1) + GameData::GetExportCount(2), 12);
}

TEST_F(EconomicManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    EconomicManager* first = EconomicManager::Instance;
    world.Load(1, 1);
    world.Frame();
    EXPECT_EQ(EconomicManager::Instance, first);
    // The active and the persistent scene are both searched, so a leftover manager is counted in
    // whichever of the two it sits.
    int managers = 0;
    for (Engine::Scene* scene :
         {&world.World.Scenes().ActiveScene(), &world.World.Scenes().PersistentScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            managers += scene->Root(i).GetComponent<EconomicManager>() ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
}

}  // namespace
}  // namespace Gravlen
