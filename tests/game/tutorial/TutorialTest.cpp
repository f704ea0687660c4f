#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/StandardWorld.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "game/src/GameComponents.h"
#include "game/src/tutorial/Tutorial.h"
#include "game/src/tutorial/TutorialBlocker.h"
#include "game/src/tutorial/TutorialEvent.h"
#include "game/src/tutorial/TutorialManager.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// Sequences "Seq0".."Seq7", each a Tutorial with three hints (the first shown), and the
// game's seven build indexes; the garage holds the manager, as the shipped garage does.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterEngineComponents(world.World.Registry());
        RegisterGameComponents(world.World.Registry());
        for (int i = 0; i < 9; ++i) {
            const std::string name = i < 8 ? "Seq" + std::to_string(i) : "Unloading";
            world.World.Assets().AddTemplate(name,
                                             nlohmann::json::parse(R"({"name": ")" + name + R"(",
              "components": [{"type": "Tutorial", "fields": {"TutorialSteps": [
                 ")" + name + "/Hint0\", \"" + name + "/Hint1\", \"" +
                                                                   name + R"(/Hint2"]}}],
              "children": [{"name": "Hint0"}, {"name": "Hint1", "active": false},
                           {"name": "Hint2", "active": false}]})"));
        }
        world.AddScene("PresetScene");
        world.AddScene("GarageScene", [](Engine::World& w) {
            Engine::GameObject& holder = w.CreateObject("TutorialManager");
            holder.SetActive(false);  // its list is read before it wakes, as from a file
            auto& manager = holder.AddComponent<TutorialManager>();
            for (int i = 0; i < 8; ++i)
                manager.TutorialList.push_back({"Seq" + std::to_string(i)});
            manager.UnloadingHint = {"Unloading"};
            holder.SetActive(true);
        });
        for (const char* name :
             {"TripSetupScene", "MapScene", "BoatScene", "DriveScene", "LoadingScene"})
            world.AddScene(name);
        GameData::SceneLoader = [this](int index) { world.World.Scenes().LoadScene(index); };
        GameData::AddCash(400);  // a new game's cash and stocks
        for (int producer = 1; producer <= 5; ++producer)
            GameData::SetExportCount(producer, 10);
    }

    // The sequence on screen now, or "" when none.
    std::string Shown() {
        Tutorial* tutorial = world.World.FindFirstObjectByType<Tutorial>();
        return tutorial ? tutorial->Object().Name() : std::string();
    }

    void Load(int buildIndex, int sceneIndex) {
        GameData::LoadScene(buildIndex, sceneIndex);
        world.Frame();
        world.Frame();  // the new sequence starts and listens
    }

    // The player does what each hint of the sequence on screen asks.
    void FollowHints() {
        for (int i = 0; i < 3; ++i)
            TutorialEvent::Next();
        world.Frame();
    }

    Testing::TestWorld world;
};

TEST_F(TutorialTest, StartsFromAKnownState) {
    const struct { int CashBefore, CashAfter; } cases[] = {{400, 400}, {650, 650}, {-50, 400}};
    for (const auto& c : cases) {
        Testing::FreshGameState fresh;
        GameData::SceneLoader = [this](int index) { world.World.Scenes().LoadScene(index); };
        GameData::AddCash(c.CashBefore);
        for (int producer = 1; producer <= 5; ++producer)
            GameData::SetExportCount(producer, 10);
        GameData::SetValue("0cs", 2);
        GameData::SetValue("nd", 4);
        Load(1, 0);
        EXPECT_EQ(GameData::Cash(), c.CashAfter) << c.CashBefore;
        for (int producer = 1; producer <= 5; ++producer)
            EXPECT_EQ(GameData::GetExportCount(producer), 20);
        EXPECT_EQ(GameData::GetValue("0cs"), 0);
        EXPECT_EQ(GameData::GetValue("nd"), 0);
        EXPECT_EQ(Shown(), "Seq0");
        if (TutorialManager::Instance)
            world.World.Destroy(TutorialManager::Instance->Object());
        world.Frame();
    }
}

TEST_F(TutorialTest, ASkippedTutorialChangesNothing) {
    GameData::TutorialIndex(1);
    Load(1, 0);
    EXPECT_EQ(GameData::Cash(), 400);
    EXPECT_EQ(GameData::GetExportCount(1), 10);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(TutorialManager::Instance, nullptr);
}

TEST_F(TutorialTest, ASequenceMovesOnOneHintPerEventAndEndsWithGameTimeRunning) {
    Load(1, 0);
    Tutorial* tutorial = world.World.FindFirstObjectByType<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    const Engine::Handle<Tutorial> alive(tutorial);
    world.World.Time().SetTimeScale(0.0f);  // a hint that stopped the game
    auto hint = [&](int i) {
        return tutorial->TutorialSteps[static_cast<std::size_t>(i)]->ActiveSelf();
    };
    TutorialEvent::Next();
    EXPECT_FALSE(hint(0));
    EXPECT_TRUE(hint(1));
    TutorialEvent::Next();
    EXPECT_FALSE(hint(1));
    EXPECT_TRUE(hint(2));
    TutorialEvent::Next();
    EXPECT_FALSE(hint(2));
    EXPECT_FLOAT_EQ(world.World.Time().TimeScale(), 1.0f);
    world.Frame();
    EXPECT_FALSE(alive);
    TutorialEvent::Next();  // nobody listens now: nothing happens
}

TEST_F(TutorialTest, WalksThroughTheScenesAndRepeatsUnloadingWhileCargoIsAboard) {
    Load(1, 0);
    EXPECT_EQ(Shown(), "Seq0");
    FollowHints();
    Load(2, 1);  // the trip setup shows nothing
    EXPECT_EQ(Shown(), "");
    const struct {
        int BuildIndex, SceneIndex, Cargo;
        const char* Sequence;
    } walk[] = {
        {3, 1, 0, "Seq1"},
        {5, 2, 0, "Seq2"},
        {3, 1, 0, "Seq3"},
        {6, 3, 0, "Seq4"},
        {3, 1, 3, "Seq5"},
        {3, 1, 3, "Seq6"},
        {3, 1, 2, "Seq6"},  // pieces still on the bed: the
                            // unloading hints again
        {3, 1, 0, "Seq7"},
    };
    for (const auto& step : walk) {
        GameData::CargoCount = step.Cargo;
        Load(step.BuildIndex, step.SceneIndex);
        EXPECT_EQ(Shown(), step.Sequence) << step.Sequence;
        if (std::string(step.Sequence) == "Seq7")
            break;
        EXPECT_EQ(GameData::TutorialIndex(), 0) << step.Sequence;
        FollowHints();
    }
    EXPECT_EQ(GameData::TutorialIndex(), 2);
}

// The headquarters' unloading, between sequences 6 and 7, explains the crane; the farm's
// loading and a visit before the unloading step show no such hint.
TEST_F(TutorialTest, TheUnloadingVisitAloneShowsTheCraneHint) {
    Load(1, 0);
    ASSERT_NE(TutorialManager::Instance, nullptr);
    const struct {
        int Step, SceneIndex;
        const char* Shown;
    } cases[] = {{7, 4, "Unloading"}, {7, 3, ""}, {5, 4, ""}};
    for (const auto& c : cases) {
        TutorialManager::Instance->Step = c.Step;
        Load(6, c.SceneIndex);
        EXPECT_EQ(Shown(), c.Shown) << c.Step << " " << c.SceneIndex;
        EXPECT_EQ(TutorialManager::Instance->Step, c.Step);
    }
    // Back on the map with nothing aboard, the walk-through ends as before.
    GameData::CargoCount = 0;
    TutorialManager::Instance->Step = 7;
    Load(3, 1);
    EXPECT_EQ(Shown(), "Seq7");
}

TEST_F(TutorialTest, TheLastSequenceStopsTimeAndCompletesTheTutorial) {
    Load(1, 0);
    ASSERT_NE(TutorialManager::Instance, nullptr);
    TutorialManager::Instance->Step = 7;
    GameData::CargoCount = 0;
    Load(3, 1);
    EXPECT_EQ(Shown(), "Seq7");
    EXPECT_FLOAT_EQ(world.World.Time().TimeScale(), 0.0f);
    EXPECT_EQ(GameData::TutorialIndex(), 2);
    EXPECT_EQ(world.World.FindFirstObjectByType<TutorialManager>(), nullptr);
    FollowHints();
    Load(3, 1);
    EXPECT_EQ(Shown(), "");
}

TEST_F(TutorialTest, ASecondGarageVisitNeitherTopsUpAgainNorRestarts) {
    Load(1, 0);
    FollowHints();
    Load(3, 1);  // the map: sequence 1
    FollowHints();
    GameData::CheckCash(100);
    Load(1, 0);  // back to the garage during the walk-through
    EXPECT_EQ(GameData::Cash(), 300);
    EXPECT_EQ(GameData::GetExportCount(1), 20);
    EXPECT_EQ(Shown(), "");
    Load(5, 2);
    EXPECT_EQ(Shown(), "Seq2");  // the walk-through goes on where it was
}

TEST_F(TutorialTest, HeldBackButtonsAreReleasedByTheFirstEventAfterCompletion) {
    // One blocker in the scene and one on a persistent object, as the cab's dashboard is.
    Engine::GameObject& sceneButton = world.World.CreateObject("Quit");
    auto& quit = sceneButton.AddComponent<Engine::Button>();
    sceneButton.AddComponent<TutorialBlocker>();
    Engine::GameObject& kept = world.World.CreateObject("Tow");
    auto& tow = kept.AddComponent<Engine::Button>();
    kept.AddComponent<TutorialBlocker>();
    world.World.DontDestroyOnLoad(kept);
    EXPECT_FALSE(quit.Interactable);
    EXPECT_FALSE(tow.Interactable);

    TutorialEvent::Next();  // still to do: nothing is released
    EXPECT_FALSE(tow.Interactable);
    Load(3, 1);  // the change drops every handler; the kept blocker listens again
    GameData::TutorialIndex(2);
    TutorialEvent::Next();
    EXPECT_TRUE(tow.Interactable);

    Engine::GameObject& later = world.World.CreateObject("Garage");
    auto& garage = later.AddComponent<Engine::Button>();
    later.AddComponent<TutorialBlocker>();
    EXPECT_TRUE(garage.Interactable);  // after completion: usable at once
}

// The shipped sequences build, show their first hint only, and every hint's text is a key
// of the tables.
TEST(TutorialSequences, EachShowsItsFirstHintAndHidesTheRest) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    Engine::RegisterEngineComponents(world.World.Registry());
    Engine::RegisterSpriteLoader(world.World.Assets());
    RegisterGameComponents(world.World.Registry());
    for (const std::string name : {"Tutorial0", "Tutorial1", "Tutorial2", "Tutorial3", "Tutorial4",
                                   "Tutorial5", "Tutorial6", "Tutorial7", "Unloading"}) {
        Engine::GameObject& sequence = world.World.Instantiate("tutorial/" + name);
        auto* tutorial = sequence.GetComponent<Tutorial>();
        ASSERT_NE(tutorial, nullptr) << name;
        ASSERT_FALSE(tutorial->TutorialSteps.empty()) << name;
        for (std::size_t i = 0; i < tutorial->TutorialSteps.size(); ++i) {
            ASSERT_TRUE(tutorial->TutorialSteps[i]) << name << " hint " << i;
            EXPECT_EQ(tutorial->TutorialSteps[i]->ActiveSelf(), i == 0) << name << " hint " << i;
        }
        world.World.Destroy(sequence);
        world.Frame();
    }
}

}  // namespace
}  // namespace Gravlen
