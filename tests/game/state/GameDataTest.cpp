/*
 * Pins down the rules of the static GameData: masked values, cash limits, rewards, progress and
 * stock keys, the object registry and scene changes. Most tests run a table of cases through one
 * method and compare the result and, for cash, the events raised. Because all state is static, the
 * fixture resets it before and after each test. LoadSceneTest builds on that fixture and logs
 * loader calls and events in one list, so their order can be checked as well.
 */
#include "game/src/state/GameData.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/src/GameComponents.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/map/NodeManager.h"
#include "game/src/story/StoryManager.h"
#include "tests/support/GameStateReset.h"

namespace Gravlen {
namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::ResetGameData();
        // This handler captures the fixture, so the reset in TearDown must drop it before the
        // fixture is destroyed.
        GameData::CashEvent.Add([this](int cash) { _cashEvents.push_back(cash); });
    }
    void TearDown() override { Testing::ResetGameData(); }

    // Writes the key directly, past the limits of AddCash, so a case can start in debt or at the
    // edge of the int range.
    static void SetCash(int cash) { GameData::SetValue(GameData::SecureKey, cash); }
    // Gives the value as held, still masked; INT_MIN stands for an absent key.
    static int Stored(const std::string& key) {
        const int* value = GameData::DataList.Find(key);
        return value ? *value : INT_MIN;
    }

    std::vector<int> _cashEvents;
};

// A zero key would mask nothing, and one wider than 16 bits would change the upper half of the
// values.
static_assert(GameData::EncryptKey > 0 && GameData::EncryptKey <= 0xFFFF);

TEST_F(GameDataTest, ValuesAreHeldMaskedAndAbsentKeysReadZero) {
    EXPECT_EQ(GameData::GetValue("nothing"), 0);
    EXPECT_FALSE(GameData::DataList.Contains("nothing"));

    // A stored zero and an absent key both read as 0; only the list tells them apart. Masked, the
    // zero is held as the key itself, since 0 ^ key = key.
    GameData::SetValue("zero", 0);
    EXPECT_EQ(GameData::GetValue("zero"), 0);
    EXPECT_EQ(Stored("zero"), GameData::EncryptKey);

    for (int value : {1, -1, 400, 0x12345678, INT_MIN, INT_MAX}) {
        GameData::SetValue("k", value);
        EXPECT_EQ(GameData::GetValue("k"), value);
        // The mask is an exclusive or, so (value ^ key) ^ value gives the key back, and no value
        // can overflow. For 0x12345678 the upper half stays 0x1234.
        EXPECT_EQ(Stored("k") ^ value, GameData::EncryptKey);
        EXPECT_EQ(Stored("k") & ~0xFFFF, value & ~0xFFFF) << "only the low 16 bits differ";
    }
}

// With an argument an accessor writes, without one it reads. These short keys end up in saved
// games, so renaming one would lose the value players already have.
TEST_F(GameDataTest, TypedAccessorsUseTheirKeys) {
    GameData::Level(3);
    GameData::Story(1);
    GameData::TutorialIndex(2);
    GameData::EventIndex(5);
    GameData::EventTime(77);
    SetCash(12);
    EXPECT_EQ(GameData::GetValue("lv"), 3);
    EXPECT_EQ(GameData::GetValue("sr"), 1);
    EXPECT_EQ(GameData::GetValue("tl"), 2);
    EXPECT_EQ(GameData::GetValue("ev"), 5);
    EXPECT_EQ(GameData::GetValue("em"), 77);
    EXPECT_EQ(GameData::Cash(), 12);
    EXPECT_EQ(GameData::Level(), 3);
    EXPECT_EQ(GameData::Story(), 1);
    EXPECT_EQ(GameData::TutorialIndex(), 2);
    EXPECT_EQ(GameData::EventIndex(), 5);
    EXPECT_EQ(GameData::EventTime(), 77);
}

TEST_F(GameDataTest, AddCash) {
    struct Case {
        int Cash;
        int Amount;
        int Expected;
        bool Raised;
    };
    // A gain of 100000 is accepted and 100001 is refused whole, not cut down. Spending may lead
    // into debt: 200 - 500 = -300.
    const Case cases[] = {
        {0, 100000, 100000, true},
        {0, 100001, 0, false},
        {200, -500, -300, true},
        {-300, 50, -250, true},
        {INT_MAX - 5, 100, INT_MAX, true},  // edited save: stops at the int range
        {INT_MIN + 5, -100, INT_MIN, true},
    };
    for (const Case& c : cases) {
        SetCash(c.Cash);
        _cashEvents.clear();
        GameData::AddCash(c.Amount);
        EXPECT_EQ(GameData::Cash(), c.Expected) << c.Cash << " + " << c.Amount;
        // Exactly one event carrying the new total, or none when the amount was refused.
        EXPECT_EQ(_cashEvents, c.Raised ? std::vector<int>{c.Expected} : std::vector<int>{})
            << c.Cash << " + " << c.Amount;
    }
}

TEST_F(GameDataTest, CheckCash) {
    struct Case {
        int Cash;
        int Price;
        bool Paid;
        int Expected;
    };
    // Payment needs cash of at least the price, so -10 cannot pay even 0. A negative price pays
    // out: 10 - (-5) = 15. The last two results would exceed the int range and stop at INT_MAX.
    const Case cases[] = {
        {50, 50, true, 0},
        {49, 50, false, 49},
        {100, 30, true, 70},
        {-10, 0, false, -10},
        {0, 0, true, 0},
        {10, -5, true, 15},
        {INT_MAX, -1, true, INT_MAX},
        {0, INT_MIN, true, INT_MAX},
    };
    for (const Case& c : cases) {
        SetCash(c.Cash);
        _cashEvents.clear();
        EXPECT_EQ(GameData::CheckCash(c.Price), c.Paid) << c.Cash << " pays " << c.Price;
        EXPECT_EQ(GameData::Cash(), c.Expected) << c.Cash << " pays " << c.Price;
        EXPECT_EQ(_cashEvents, c.Paid ? std::vector<int>{c.Expected} : std::vector<int>{})
            << c.Cash << " pays " << c.Price;
    }
}

TEST_F(GameDataTest, RewardsUseSinglePrecisionAndTruncateTowardZero) {
    struct Case {
        int Level;
        float Value;
        int Cargo;
        int Calculated;
    };
    // The rows fit (80 + 8 * value) * 1.4^level for cargo and value * 1.4^level for the other
    // reward. Level 3 with 2.0 gives 96 * 2.744 = 263.4, so 263, and 5.488, so 5. At level 1,
    // -10.5 gives -5.6, so -5, and -14.7, so -14.
    const Case cases[] = {
        {0, 0.0f, 80, 0},
        {0, 5.0f, 120, 5},
        {1, 0.0f, 112, 0},    // a double product would give 111
        {1, 45.0f, 616, 63},  // a double product would give 62
        {2, 0.0f, 156, 0},
        {3, 2.0f, 263, 5},
        {0, -10.5f, -4, -10},  // toward zero, not down
        {1, -10.5f, -5, -14},
        {200, 1.0f, INT_MAX, INT_MAX},  // edited level: no undefined conversion
    };
    for (const Case& c : cases) {
        GameData::CurrentLevel = c.Level;
        EXPECT_EQ(GameData::CargoReward(c.Value), c.Cargo) << c.Level << ", " << c.Value;
        EXPECT_EQ(GameData::CalculateReward(c.Value), c.Calculated) << c.Level << ", " << c.Value;
    }
}

TEST_F(GameDataTest, ProgressIndexDependsOnLevel) {
    struct Case {
        int Level;
        std::optional<int> Stored;
        int Expected;
    };
    // Below level 6 the level itself is the answer, whatever is stored. At level 6 a stored index
    // of 6 or more, or none, gives 0, and a smaller one is kept. Above 6 the stored index is
    // returned as it is.
    const Case cases[] = {
        {3, 5, 3}, {0, 9, 0}, {5, 1, 5}, {6, 7, 0}, {6, 6, 0}, {6, 2, 2}, {6, std::nullopt, 0},
        {8, 4, 4}, {7, 9, 9},
    };
    for (const Case& c : cases) {
        // Without this, the row with nothing stored would read the index left by the row before
        // it.
        GameData::DataList.Clear();
        if (c.Stored)
            GameData::SetProgressIndex(0, *c.Stored);
        GameData::CurrentLevel = c.Level;
        EXPECT_EQ(GameData::GetProgressIndex(0), c.Expected)
            << "level " << c.Level << ", stored " << c.Stored.value_or(-1);
    }
}

TEST_F(GameDataTest, StockSettersAddAndTaskSettersAssign) {
    // Stock setters take a change, not a total: 5 - 2 = 3, and below 4 + 3 = 7.
    GameData::SetValue("3et", 5);
    GameData::SetExportCount(3, -2);
    EXPECT_EQ(GameData::GetValue("3et"), 3);
    EXPECT_EQ(GameData::GetExportCount(3), 3);

    GameData::SetImportCount(2, 1, 4);
    GameData::SetImportCount(2, 1, 3);
    // The key is built from the first index, "it" and the slot, so (2, 1) becomes "2it1".
    EXPECT_EQ(GameData::GetValue("2it1"), 7);
    EXPECT_EQ(GameData::GetImportCount(2, 1), 7);
    EXPECT_EQ(GameData::GetImportCount(2, 0), 0);

    GameData::SetValue("0ps", 9);
    // Replaces the 9; adding would give 13.
    GameData::SetProgressIndex(0, 4);
    EXPECT_EQ(GameData::GetValue("0ps"), 4);

    GameData::SetTaskImportCount(0, 6);
    GameData::SetTaskImportCount(0, 2);
    EXPECT_EQ(GameData::GetValue("0it"), 2);
    EXPECT_EQ(GameData::GetTaskImportCount(0), 2);
    // The task count sits under "0it" and slot 0 under "0it0", so neither overwrites the other.
    EXPECT_EQ(GameData::GetImportCount(0, 0), 0) << "task count and slot keys stay apart";

    // Adding 10 would overflow, so the count stops at INT_MAX.
    GameData::SetValue("1et", INT_MAX - 1);
    GameData::SetExportCount(1, 10);
    EXPECT_EQ(GameData::GetExportCount(1), INT_MAX);
}

TEST_F(GameDataTest, ContentFallsBackToDots) {
    EXPECT_EQ(GameData::GetContent("start"), "...");
    GameData::ContentList = {{"start", "Старт"}};
    EXPECT_EQ(GameData::GetContent("start"), "Старт");
    // Keys are matched with their case.
    EXPECT_EQ(GameData::GetContent("Start"), "...");
}

// Two empty types, enough to show that the registry tells components apart by type.
struct Alpha : Engine::Component {};
struct Beta : Engine::Component {};

TEST_F(GameDataTest, RegistryKeepsOneObjectPerType) {
    Engine::World world;
    auto& object = world.CreateObject("Registered");
    Alpha& first = object.AddComponent<Alpha>();
    Alpha& second = object.AddComponent<Alpha>();
    Alpha& other = object.AddComponent<Alpha>();
    Beta& beta = object.AddComponent<Beta>();
    EXPECT_EQ(GameData::GetObject<Alpha>(), nullptr);

    GameData::SetObject(&first);
    GameData::SetObject(&beta);
    // Replaces first, as both are Alpha; the Beta entry is untouched.
    GameData::SetObject(&second);
    EXPECT_EQ(GameData::GetObject<Alpha>(), &second);
    EXPECT_EQ(GameData::GetObject<Beta>(), &beta);

    // Removal goes by type, not by object: other was never registered, yet the entry for second is
    // gone.
    GameData::RemoveObject(&other);
    EXPECT_EQ(GameData::GetObject<Alpha>(), nullptr);
    EXPECT_EQ(GameData::GetObject<Beta>(), &beta);

    // The entry is still registered here; it reads as null once the end of the frame has carried
    // out the destruction.
    world.Destroy(object);
    world.EndOfFrame();
    EXPECT_EQ(GameData::GetObject<Beta>(), nullptr) << "a destroyed object reads as none";
}

TEST_F(GameDataTest, LoadSceneSwitchesTheRunningWorldWithoutALoader) {
    Engine::World world;
    Engine::World::Scope running(world);
    world.Scenes().AddScene({"Preset", {}, nullptr});
    world.Scenes().AddScene({"Garage", {}, nullptr});
    world.Scenes().LoadScene(0);
    world.Frame();

    // The first argument is the build index that gets loaded, the second the game's own scene
    // index. With no SceneLoader set, the switch goes to the world made current by the scope
    // above.
    GameData::LoadScene(1, 0);
    world.Frame();
    EXPECT_EQ(world.Scenes().ActiveScene().BuildIndex(), 1);
}

class LoadSceneTest : public GameDataTest {
protected:
    void SetUp() override {
        // The base reset has to come first, or it would wipe the loader, handlers and values set
        // below.
        GameDataTest::SetUp();
        GameData::SceneLoader = [this](int buildIndex) {
            _calls.push_back("load " + std::to_string(buildIndex));
        };
        GameData::SceneEvent.Add([this] {
            // Reads the indices at the moment of the event, so the log also shows that they were
            // updated before it was raised.
            _calls.push_back("scene " + std::to_string(GameData::PresceneIndex) + "->" +
                             std::to_string(GameData::SceneIndex));
        });
        GameData::TutorialEvent.Add([this] { _calls.push_back("tutorial"); });
        GameData::SetObject(&_world.CreateObject("Alpha").AddComponent<Alpha>());
        GameData::CargoCount = 3;
        GameData::SceneIndex = 1;
    }

    std::vector<std::string> _calls;
    Engine::World _world;
};

TEST_F(LoadSceneTest, IntoTheGarageDropsHandlersAndClearsTheTrip) {
    GameData::LoadScene(1, 0);
    // Only the load is logged: the scene handler was dropped before it could hear of this change.
    EXPECT_EQ(_calls, std::vector<std::string>{"load 1"});
    EXPECT_EQ(GameData::PresceneIndex, 1);
    EXPECT_EQ(GameData::SceneIndex, 0);
    EXPECT_EQ(GameData::CargoCount, 0);
    EXPECT_EQ(GameData::GetObject<Alpha>(), nullptr);
    EXPECT_TRUE(GameData::SceneEvent.Empty());
    EXPECT_TRUE(GameData::CashEvent.Empty());
    EXPECT_TRUE(GameData::TutorialEvent.Empty());
}

TEST_F(LoadSceneTest, ElsewhereRaisesTheSceneEventOnceBeforeSwitching) {
    GameData::LoadScene(5, 2);
    // Here the event comes before the load, and cargo and registered objects are kept, while the
    // cash and tutorial handlers are still dropped.
    EXPECT_EQ(_calls, (std::vector<std::string>{"scene 1->2", "load 5"}));
    EXPECT_EQ(GameData::CargoCount, 3);
    EXPECT_NE(GameData::GetObject<Alpha>(), nullptr);
    EXPECT_TRUE(GameData::CashEvent.Empty());
    EXPECT_TRUE(GameData::TutorialEvent.Empty());

    // The scene event keeps its subscribers: it is theirs to leave.
    _calls.clear();
    GameData::LoadScene(6, 4);
    // The previous index is now 2, the scene index set by the call before.
    EXPECT_EQ(_calls, (std::vector<std::string>{"scene 2->4", "load 6"}));
}

}  // namespace
}  // namespace Gravlen
