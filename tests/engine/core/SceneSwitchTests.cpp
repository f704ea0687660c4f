/*
 * Runs scene switches and checks the order of what happens in them through one shared log.
 * Recorder components, a fixed-step probe and the scene handlers all append to that log, so their
 * lines form a single sequence. LoadScene only leaves a request and the switch happens at the end
 * of a frame, so the tests call EndOfFrame or Frames before they look at the outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Keeper's line also goes through Note and comes out as "K..loaded(1)"; the second dot is the one
// added here.
std::string Loaded(const std::string& who, const Scene& scene) {
    return who + ".loaded(" + std::to_string(scene.BuildIndex()) + ")";
}

// Persistent; listens for scene loads from its Start on.
class Keeper : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Awake() override {
        Recorder::Awake();
        DontDestroyOnLoad(Object());
    }
    // Start of scene 0 comes after that scene's loaded call, so the first load this handler hears
    // is the next one.
    void Start() override {
        Recorder::Start();
        GetWorld().Scenes().SceneLoaded.Add(this, [this](Scene& s) { Note(Loaded("", s)); });
    }
};

// Adds a scene-loaded handler in its Awake (step 3 of a switch).
class AwakeListener : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // The handler holds its own copy of the log pointer and does not use the component when it is
    // called.
    void Awake() override {
        Recorder::Awake();
        GetWorld().Scenes().SceneLoaded.Add(
            this, [log = _log](Scene& s) { log->push_back(Loaded("awakeHandler", s)); });
    }
};

// Asks for another scene from Start, which runs inside the switch.
class Reloader : public Recorder {
public:
    Reloader(Log* log, std::string name, int next) : Recorder(log, std::move(name)), _next(next) {}

protected:
    void Start() override {
        Recorder::Start();
        GetWorld().Scenes().LoadScene(_next);
    }

private:
    int _next;
};

class FixedStepProbe : public IEngineSystem {
public:
    explicit FixedStepProbe(Log* log) : _log(log) {}
    void FixedStep(float) override { _log->push_back("physics.step"); }

private:
    Log* _log;
};

class SceneSwitch : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override {
        W().AddSystem(std::make_unique<FixedStepProbe>(&log));
        W().Scenes().AddScene({"First", {}, [this](World& w) {
                                   w.CreateObject("Keeper").AddComponent<Keeper>(&log, "K");
                                   w.CreateObject("Old").AddComponent<Recorder>(&log, "old");
                               }});
        W().Scenes().AddScene({"Second", {}, [this](World& w) {
                                   w.CreateObject("New").AddComponent<AwakeListener>(&log, "new");
                               }});
        // Runs after the old scene is gone and before the new one is built, so the handler it adds
        // still hears the load of the same switch.
        W().Scenes().SceneUnloaded.Add(this, [this](Scene& s) {
            log.push_back("unloaded(" + std::to_string(s.BuildIndex()) + ")");
            W().Scenes().SceneLoaded.Add(
                this, [this](Scene& s2) { log.push_back(Loaded("unloadHandler", s2)); });
        });
    }

    Log log;
};

TEST_F(SceneSwitch, RunsTheSixStepsInOrderWithHandlersAddedMidSwitch) {
    W().Scenes().LoadScene(0);
    W().EndOfFrame();
    // The keeper started in scene 0, so scene 0 gives it no loaded call.
    EXPECT_THAT(log, ElementsAre("K.Awake", "K.OnEnable", "old.Awake", "old.OnEnable", "K.Start",
                                 "old.Start"));
    Frames(1);
    log.clear();

    W().Scenes().LoadScene(1);
    EXPECT_EQ(W().Scenes().ActiveScene().BuildIndex(), 0);  // carried out at the end of frame
    W().EndOfFrame();
    // The loaded handlers run in the order they were added: Keeper's in scene 0, the next during
    // the unload, the last in the new object's Awake. Start waits until all three have run.
    EXPECT_THAT(log, ElementsAre("old.OnDisable", "old.OnDestroy", "unloaded(0)", "new.Awake",
                                 "new.OnEnable", "K..loaded(1)", "unloadHandler.loaded(1)",
                                 "awakeHandler.loaded(1)", "new.Start"));
    EXPECT_EQ(W().Scenes().ActiveScene().BuildIndex(), 1);
}

TEST_F(SceneSwitch, NoPhysicsStepRunsBetweenUnloadAndLoad) {
    W().Scenes().LoadScene(0);
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        W().Scenes().LoadScene(i % 2);
        Frames(2, 0.05);  // two or three steps per frame
    }
    bool between = false;
    for (const auto& line : log) {
        if (line.rfind("unloaded", 0) == 0)
            between = true;
        // "unloaded(0)" also contains "loaded(", so the prefix has to be ruled out. Without that,
        // the line that sets the flag would clear it at once and the check could not fail.
        if (line.find("loaded(") != std::string::npos && line.rfind("unloaded", 0) != 0)
            between = false;
        EXPECT_FALSE(between && line == "physics.step");
    }
    // With no steps in the log, the loop above would pass without testing anything.
    EXPECT_FALSE(Only(log, "physics.step").empty());
}

TEST_F(SceneSwitch, PersistentObjectsSurviveAndMovedOnesDoNot) {
    W().Scenes().LoadScene(0);
    Frames(1);
    GameObject* keeper = W().FindObject("Keeper");
    ASSERT_NE(keeper, nullptr);
    // A handle turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    Handle<GameObject> kept(keeper);
    Handle<GameObject> old(W().FindObject("Old"));
    GameObject& carried = W().CreateObject("Carried");
    W().DontDestroyOnLoad(carried);
    Handle<GameObject> carriedHandle(carried);

    W().Scenes().LoadScene(1);
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(carriedHandle);
    EXPECT_FALSE(old);
    EXPECT_NE(W().FindObject("New"), nullptr);

    // From here on the object belongs to scene 1 again, so loading a scene destroys it, even when
    // it is the same one.
    W().MoveToActiveScene(carried);
    W().Scenes().LoadScene(1);
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(carriedHandle);
}

TEST_F(SceneSwitch, ALoadRequestedDuringASwitchWaitsForTheNextFrame) {
    W().Scenes().AddScene({"Bouncer", {}, [this](World& w) {
                               w.CreateObject("B").AddComponent<Reloader>(&log, "b", 1);
                           }});
    W().Scenes().LoadScene(2);
    Frames(1);
    EXPECT_EQ(W().Scenes().ActiveScene().BuildIndex(), 2);
    EXPECT_TRUE(W().Scenes().HasPendingLoad());
    Frames(1);
    EXPECT_EQ(W().Scenes().ActiveScene().BuildIndex(), 1);
    // One Update shows that scene 2 lived through a whole frame between the two switches; a nested
    // switch would leave none.
    EXPECT_EQ(Only(log, "b.Update").size(), 1u);
}

TEST_F(SceneSwitch, HandlersMayRemoveThemselvesWhileBeingCalled) {
    int calls = 0;
    const void* key = &calls;
    W().Scenes().SceneLoaded.Add(key, [&](Scene&) {
        ++calls;
        W().Scenes().SceneLoaded.Remove(key);
    });
    W().Scenes().LoadScene(1);
    Frames(1);
    W().Scenes().LoadScene(1);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine::Testing
