/*
 * Checks the order in which a world drives component callbacks through creation, showing and
 * hiding, frames, destruction, pausing and quitting. Recorder components append a line to the
 * test's log per callback, the test steps a manual clock through Frames, and comparing the whole
 * log catches an extra callback as well as a missing one. Many tests clear the log after their
 * setup, so that just the step under study is compared. Destruction is a request that is carried
 * out at the end of the frame, so handles and teardown callbacks change after that point and not
 * at the Destroy call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Log.h"

#include "tests/engine/core/CoreTestSupport.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// GoogleTest builds a new fixture object for every test, so worlds, clocks and objects never carry
// over from one test to the next.
class Lifecycle : public ::testing::Test, public WorldFixture {};

// Destroys its own object in Awake.
class SelfDestroyer : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Awake() override {
        // Overriding Awake hides the recording version, so it is called by hand; without it the
        // log would lack the A.Awake line the test expects.
        Recorder::Awake();
        Destroy(Object());
    }
};

TEST_F(Lifecycle, ActiveCreationAwakesAtOnceAndStartsAfterTheCreatorReturns) {
    Log log;
    GameObject& object = W().CreateObject("A");
    object.AddComponent<Recorder>(&log, "A");
    // Awake and OnEnable run inside AddComponent, while Start is left for the next frame, so the
    // creator can still set the component up first.
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable"));
    log.clear();
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(Lifecycle, InactiveAtCreationAwakesWhenFirstShown) {
    Log log;
    GameObject& pack = W().CreateObject("Pack");
    pack.SetActive(false);
    GameObject& child = W().CreateObject("Child", &pack);
    child.AddComponent<Recorder>(&log, "C");
    Frames(2);
    // The component was added under a hidden parent, so even two full frames give it no callback
    // at all, Awake included.
    EXPECT_TRUE(log.empty());
    pack.SetActive(true);
    EXPECT_THAT(log, ElementsAre("C.Awake", "C.OnEnable"));
    pack.SetActive(false);
    pack.SetActive(true);
    // Hiding and showing again repeats the OnDisable and OnEnable pair but not Awake, which a
    // component gets once.
    EXPECT_THAT(log, ElementsAre("C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"));
    log.clear();
    Frames(1);
    // Start was still owed after the hide and show, and it must come before the first Update,
    // hence the look at the front of the log.
    EXPECT_EQ(log.front(), "C.Start");
}

TEST_F(Lifecycle, SelfDestroyInAwakeGetsNoStartAndNoFrames) {
    Log log;
    GameObject& object = W().CreateObject("A");
    Handle<GameObject> handle(object);
    object.AddComponent<SelfDestroyer>(&log, "A");
    EXPECT_TRUE(handle);  // deferred to the end of the frame
    Frames(3);
    EXPECT_FALSE(handle);
    // OnEnable still follows Awake because the destroy request waits for the end of the frame.
    // Start is missing although three frames ran, and the teardown pair comes once.
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(Lifecycle, EnableAndDisableFollowTheAncestorsAndTheComponentFlag) {
    Log log;
    GameObject& root = W().CreateObject("Root");
    GameObject& middle = W().CreateObject("Middle", &root);
    GameObject& leaf = W().CreateObject("Leaf", &middle);
    auto& recorder = leaf.AddComponent<Recorder>(&log, "L");
    // Drops the Awake and OnEnable lines from creation, so the final comparison covers just the
    // flag changes.
    log.clear();

    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    leaf.SetActive(false);
    root.SetActive(true);  // leaf stays hidden by its own flag
    leaf.SetActive(true);
    recorder.SetEnabled(false);
    middle.SetActive(false);
    recorder.SetEnabled(true);  // its object is hidden: nothing yet
    middle.SetActive(true);
    // The trace: hiding Root gives OnDisable; showing Root gives nothing, as Leaf's own flag is
    // off; showing Leaf gives OnEnable; disabling the component gives OnDisable; hiding Middle and
    // enabling the component give nothing; showing Middle gives OnEnable. A callback comes when
    // the combined state flips, not when a flag is written.
    EXPECT_THAT(log, ElementsAre("L.OnDisable", "L.OnEnable", "L.OnDisable", "L.OnEnable"));
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsEnabled) {
    Log log;
    GameObject& object = W().CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(&log, "A");
    recorder.SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(Only(log, "Start").empty());
    // Without a leading dot the fragment also matches FixedUpdate and LateUpdate, so an empty
    // result rules out all three.
    EXPECT_TRUE(Only(log, "Update").empty());
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Only(log, "Start").size(), 1u);
    // The dot matters here: "A.LateUpdate" does not contain ".Update", so this counts plain Update
    // lines alone.
    EXPECT_EQ(Only(log, ".Update").size(), 1u);
}

TEST_F(Lifecycle, DestroyIsDeferredIdempotentAndTakesChildren) {
    Log log;
    GameObject& parent = W().CreateObject("P");
    GameObject& child = W().CreateObject("C", &parent);
    parent.AddComponent<Recorder>(&log, "P");
    child.AddComponent<Recorder>(&log, "C");
    Frames(1);
    log.clear();
    Handle<GameObject> parentHandle(parent);
    Handle<Recorder> childRecorder(child.GetComponent<Recorder>());

    // The parent is asked for twice, and the child is asked for again although it goes with its
    // parent. The log below must still hold each teardown callback once.
    W().Destroy(parent);
    W().Destroy(parent);
    W().Destroy(child);
    EXPECT_TRUE(parentHandle);
    EXPECT_TRUE(childRecorder);
    EXPECT_TRUE(log.empty());
    // Called directly instead of through a frame, so that no Update lines mix with the teardown.
    W().EndOfFrame();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childRecorder);
    // Children are torn down completely before their parent, so a parent's callbacks never run
    // ahead of those of its children.
    EXPECT_THAT(log, ElementsAre("C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"));
    EXPECT_EQ(W().Scenes().ActiveScene().RootCount(), 0u);
}

TEST_F(Lifecycle, ObjectsDestroyedThisFrameGetNoMoreFrameCallbacks) {
    Log log;
    GameObject& object = W().CreateObject("A");
    object.AddComponent<Recorder>(&log, "A");
    Frames(1);
    log.clear();
    W().Destroy(object);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A.OnDisable", "A.OnDestroy"));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    Log log;
    GameObject& object = W().CreateObject("A");
    auto& first = object.AddComponent<Recorder>(&log, "1");
    object.AddComponent<Recorder>(&log, "2");
    Frames(1);
    log.clear();
    W().Destroy(first);
    Frames(1);
    EXPECT_EQ(object.ComponentCount(), 1u);
    // Two lines in total also prove that the destroyed component got neither Update nor LateUpdate
    // in its last frame.
    EXPECT_EQ(Only(log, "1.").size(), 2u);  // OnDisable, OnDestroy
    EXPECT_EQ(Only(log, "2.Update").size(), 1u);
}

TEST_F(Lifecycle, FrameCallbacksRunAtTimeScaleZeroButFixedStepsDoNot) {
    Log log;
    W().CreateObject("A").AddComponent<Recorder>(&log, "A");
    W().Time().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_TRUE(Only(log, "FixedUpdate").empty());
    EXPECT_EQ(Only(log, ".Update").size(), 30u);
    // An exact comparison is right here: at scale 0 nothing is added to game time, so no rounding
    // can creep in.
    EXPECT_EQ(W().Time().Time(), 0.0);
    W().Time().SetTimeScale(1.0f);
    log.clear();
    Frames(12);  // 0.2 s of game time: ten steps of 0.02 s
    EXPECT_EQ(Only(log, "FixedUpdate").size(), 10u);
}

TEST_F(Lifecycle, ApplicationNotificationsReachActiveComponentsAndQuitTearsDown) {
    Log log;
    GameObject& persistent = W().CreateObject("Keep");
    persistent.AddComponent<Recorder>(&log, "K");
    W().DontDestroyOnLoad(persistent);
    GameObject& hidden = W().CreateObject("Hidden");
    hidden.AddComponent<Recorder>(&log, "H");
    hidden.SetActive(false);
    W().CreateObject("A").AddComponent<Recorder>(&log, "A");
    Frames(1);
    log.clear();

    W().ApplicationPause(true);
    W().ApplicationPause(false);
    // The hidden object's H lines are absent, and the persistent object is told before the one in
    // the scene.
    EXPECT_THAT(log,
                ElementsAre("K.Pause(true)", "A.Pause(true)", "K.Pause(false)", "A.Pause(false)"));
    log.clear();
    W().ApplicationQuit();
    // Creating an object and delivering a contact after quitting must be tolerated. Other carries
    // no recorder, so these two calls cannot add to the log.
    GameObject& other = W().CreateObject("Other");
    W().DeliverContact(other, ContactPhase::Enter, false, {});
    // Both Quit lines precede any teardown. H gets OnDestroy without OnDisable, since hiding it
    // had already disabled it, and the persistent K goes after the scene's objects.
    EXPECT_THAT(log, ElementsAre("K.Quit", "A.Quit", "H.OnDestroy", "A.OnDisable", "A.OnDestroy",
                                 "K.OnDisable", "K.OnDestroy"));
}

TEST_F(Lifecycle, ContactsGoToActiveEnabledComponents) {
    Log log;
    GameObject& object = W().CreateObject("A");
    object.AddComponent<Recorder>(&log, "on");
    object.AddComponent<Recorder>(&log, "off").SetEnabled(false);
    Frames(1);
    log.clear();
    W().DeliverContact(object, ContactPhase::Enter, false, {});
    // The third argument picks the callback: false gives OnCollisionEnter, true gives
    // OnTriggerEnter.
    W().DeliverContact(object, ContactPhase::Enter, true, {});
    W().Destroy(object);
    // The object still exists until the frame ends, yet once its destruction is requested it gets
    // no more contacts.
    W().DeliverContact(object, ContactPhase::Enter, true, {});
    EXPECT_THAT(log, ElementsAre("on.CollisionEnter", "on.TriggerEnter"));
}

// Throws from Update; the next component still runs.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, ACallbackThatThrowsIsLoggedAndTheLoopGoesOn) {
    Platform::LogCapture capture;
    Log log;
    GameObject& object = W().CreateObject("A");
    object.AddComponent<Thrower>();
    object.AddComponent<Recorder>(&log, "B");
    Frames(1);
    EXPECT_EQ(Only(log, ".Update").size(), 1u);
    // The logged text joins the component's type name and the exception's message, which leads a
    // reader to the failing component.
    EXPECT_TRUE(capture.Contains("Thrower: boom"));
}

// Unsubscribes in its destructor, as RAII holders of handlers do.
class DestructorUnsubscriber : public Component {
public:
    explicit DestructorUnsubscriber(int& destroyed) : _destroyed(destroyed) {}
    ~DestructorUnsubscriber() override {
        // Runs while the world is being taken apart, so the world must keep its scene manager and
        // this event alive until the components are gone. The key is the same pointer that Awake
        // passed to Add.
        GetWorld().Scenes().SceneLoaded.Remove(this);
        ++_destroyed;
    }

protected:
    void Awake() override {
        GetWorld().Scenes().SceneLoaded.Add(this, [](Scene&) {});
    }

private:
    int& _destroyed;
};

TEST_F(Lifecycle, ComponentsMayReachTheWorldFromTheirDestructorsAtTeardown) {
    int destroyed = 0;
    GameObject& kept = W().CreateObject("Kept");
    kept.AddComponent<DestructorUnsubscriber>(destroyed);
    W().DontDestroyOnLoad(kept);
    W().CreateObject("Local").AddComponent<DestructorUnsubscriber>(destroyed);
    // Ends the world inside the test body, because the destructors write to the local counter,
    // which would be gone by the time the fixture itself is destroyed.
    TheWorld.reset();
    EXPECT_EQ(destroyed, 2);  // both ran, each reaching the world as it went
}

}  // namespace
}  // namespace Engine::Testing
