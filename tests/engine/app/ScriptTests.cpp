/*
 * Checks the script language from text to effect. The parsing tests hand ParseScript literal text
 * and compare the commands, or the ScriptError, that come back. The running tests put a
 * ScriptRunner into a World on a manual clock: Start installs hooks that log pointer and key
 * activity with the frame number, and RunToEnd moves the clock and the world on together. The
 * expected logs therefore hold exact frame numbers and do not depend on the speed of the machine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/core/World.h"
#include "platform/Clock.h"

namespace Engine {
namespace {

TEST(ScriptParsing, ReadsEveryCommand) {
    auto commands = ParseScript(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "tap 640 360\n"
        "tap \"Canvas/Start Button\"\n"
        "hold 10 20 0.5\n"
        "hold Canvas/Gas 2\n"
        "drag 0 0 100 50 0.25\n"
        "drag Canvas/Stick 0 -40 0.5\n"
        "key Keyboard/Escape\n"
        "pause\n"
        "resume\n"
        "dump tree.json\n"
        "screenshot shots/a.png\n"
        "quit\n",
        "run.txt");
    ASSERT_EQ(commands.size(), 13u);
    EXPECT_EQ(commands[0].Line, 3);
    EXPECT_EQ(commands[0].Seconds, 1.5);
    // ByPath tells which field of the target holds: At for a pair of numbers, Path for an object.
    // Quotes let a path contain a space and are not kept in it.
    EXPECT_FALSE(commands[1].From.ByPath);
    EXPECT_EQ(commands[1].From.At, Vector2(640, 360));
    EXPECT_TRUE(commands[2].From.ByPath);
    EXPECT_EQ(commands[2].From.Path, "Canvas/Start Button");
    EXPECT_EQ(commands[3].Seconds, 0.5);
    EXPECT_EQ(commands[4].From.Path, "Canvas/Gas");
    EXPECT_EQ(commands[5].To.At, Vector2(100, 50));
    // The two numbers after a path are stored as written; the parser has no world in which to look
    // up where the object is.
    EXPECT_EQ(commands[6].To.At, Vector2(0, -40));
    EXPECT_EQ(commands[7].Text, "Keyboard/Escape");
    EXPECT_EQ(commands[8].Op, ScriptOp::Pause);
    EXPECT_EQ(commands[9].Op, ScriptOp::Resume);
    EXPECT_EQ(commands[10].Text, "tree.json");
    EXPECT_EQ(commands[11].Op, ScriptOp::Screenshot);
    EXPECT_EQ(commands[12].Op, ScriptOp::Quit);
    EXPECT_EQ(
        ParseScript("key Gamepad/a\nkey Keyboard/Return 0.5\nkey Keyboard/D\n", "run.txt").size(),
        3u)
        << "controls as the input system names them";
}

TEST(ScriptParsing, BadLinesStopWithTheirLineNumber) {
    struct Case {
        const char* Text;
        // Counted from 1 with blank lines included, so "\n\nhold 1 2\n" expects 3.
        int Line;
        // A fragment looked for anywhere in the error text, so the wording around it may change.
        const char* Message;
    };
    // The big numbers fail at different checks: 1e999 overflows a double and is no number, 1e30 is
    // a number but too long a time, and 1e40 is out of range as a coordinate. So is -1e12, which a
    // float could hold, so the limit is tighter than the type.
    const Case cases[] = {
        {"wait 1\njump 3\n", 2, "unknown command \"jump\""},
        {"wait\n", 1, "malformed"},
        {"wait soon\n", 1, "is not a number"},
        {"wait -1\n", 1, "negative"},
        {"tap 1 2 3 4\n", 1, "malformed"},
        {"tap 10 x\n", 1, "is not a number"},
        {"tap 10\n", 1, "malformed"},
        {"\n\nhold 1 2\n", 3, "malformed"},
        {"drag 0 0 1 1\n", 1, "malformed"},
        {"key Escape\n", 1, "Keyboard/Escape"},
        {"key Keyboard/Escape\nkey Keyboard/Bogus\n", 2, "unknown control \"Keyboard/Bogus\""},
        {"key Keyboard/escape 1\n", 1, "unknown control"},  // SDL spells it "Escape"
        {"key Gamepad/z\n", 1, "unknown control"},
        {"key Mouse/Left\n", 1, "unknown control"},
        // Control bytes of the line come back escaped, never raw to the terminal.
        {"jump\x1b[2J\n", 1, "unknown command \"jump\\x1b[2J\""},
        {"quit now\n", 1, "malformed"},
        {"dump\n", 1, "malformed"},
        {"tap \"Canvas/Open\n", 1, "unclosed quote"},
        {"wait 1e999\n", 1, "is not a number"},
        {"wait 1e30\n", 1, "too long"},
        {"hold 1 2 1e30\n", 1, "too long"},
        {"tap 1e40 0\n", 1, "out of range"},
        {"drag Canvas/Map 0 -1e12 1\n", 1, "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ParseScript(c.Text, "run.txt");
            // Reached when nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "parsed";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.Line(), c.Line);
            std::string what = error.what();
            // Searching backwards from position 0 can match at the very start and nowhere else,
            // which makes this a prefix test, for example for "run.txt:2: ".
            EXPECT_EQ(what.rfind("run.txt:" + std::to_string(c.Line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.Message), std::string::npos) << what;
        }
    }
}

class Marker : public Component {
protected:
    void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }

public:
    std::vector<bool> Pauses;
};

// Runs a script on a bare world and records what reaches the hooks, by frame.
class ScriptRun : public ::testing::Test {
protected:
    ScriptRun() {
        WorldOptions options;
        // Replaces real time with a clock that stands still until RunToEnd advances it.
        options.Clock = &clock;
        world = std::make_unique<World>(options);
    }
    ScriptRunner& Start(const std::string& text) {
        ScriptHooks hooks;
        // An entry reads frame, phase and position, such as "31 down 10,20". The names are indexed
        // by the enum's value, so their order must match that of the phases; coordinates lose
        // their fraction.
        hooks.Pointer = [this](ScriptPointerPhase phase, Vector2 at) {
            const char* names[] = {"down", "move", "up"};
            events.push_back(std::to_string(world->Time().FrameCount()) + " " +
                             names[static_cast<int>(phase)] + " " + std::to_string(int(at.x)) +
                             "," + std::to_string(int(at.y)));
        };
        // Gives an object's own position as its canvas point, so a Button at 300,200 is pressed
        // there. The name Offscreen stands for an object that has no point.
        hooks.CanvasPointOf = [](GameObject& object) -> std::optional<Vector2> {
            if (object.Name() == "Offscreen")
                return std::nullopt;
            return object.Position().XY();
        };
        hooks.Key = [this](const std::string& control) {
            events.push_back(std::to_string(world->Time().FrameCount()) + " key " + control);
        };
        hooks.KeyRelease = [this](const std::string& control) {
            events.push_back(std::to_string(world->Time().FrameCount()) + " release " + control);
        };
        // The world takes ownership of the runner, so the returned reference must not be used
        // after the world is gone. The script name goes to the parser and to the runner because
        // both put it in their errors.
        return world->AddSystem(
            std::make_unique<ScriptRunner>(ParseScript(text, "run.txt"), "run.txt", "out", hooks));
    }
    void RunToEnd(ScriptRunner& runner) {
        // The cap of 600 frames, ten seconds of script time, ends the loop for a script that does
        // not finish. The clock moves before Frame so that the frame sees 1/60 s gone by.
        for (int i = 0; i < 600 && !runner.Finished(); ++i) {
            clock.AdvanceSeconds(1.0 / 60.0);
            world->Frame();
        }
    }

    // Declared before world, so it is destroyed after the world that holds its address.
    Platform::ManualClock clock;
    std::unique_ptr<World> world;
    std::vector<std::string> events;
};

TEST_F(ScriptRun, GesturesAndWaitsLandOnTheirFrames) {
    GameObject& button = world->CreateObject("Button");
    button.SetPosition({300, 200, 0});
    // At 60 frames a second 0.05 s is 3 frames, so the drag covers its 30 units in moves of 10. A
    // step begins on the frame on which the one before it ended.
    ScriptRunner& runner = Start(
        "wait 0.5\n"                 // frames 1..30
        "tap 10 20\n"                // down 31, up 32
        "hold Button 0.05\n"         // down 32, up 35
        "drag 0 0 30 0 0.05\n"       // down 35, moves 36..38, up 38
        "key Keyboard/Space\n"       // 38, let go at once
        "key Keyboard/Right 0.05\n"  // 38, let go on 41
        "tap 5 5\n"                  // 41, 42
        "quit\n");
    RunToEnd(runner);
    // The order within a frame counts too: on frame 32 the tap must let go before the hold
    // presses.
    EXPECT_THAT(events, ::testing::ElementsAre("31 down 10,20", "32 up 10,20", "32 down 300,200",
                                               "35 up 300,200", "35 down 0,0", "36 move 10,0",
                                               "37 move 20,0", "38 move 30,0", "38 up 30,0",
                                               "38 key Keyboard/Space", "38 release Keyboard/Space",
                                               "38 key Keyboard/Right", "41 release Keyboard/Right",
                                               "41 down 5,5", "42 up 5,5"));
    EXPECT_TRUE(world->QuitRequested());
    // A failed step requests a quit as well, so the empty error is what shows that the script
    // ended by its own command.
    EXPECT_FALSE(runner.Error());
}

TEST_F(ScriptRun, PauseAndResumeReachTheComponents) {
    auto& marker = world->CreateObject("M").AddComponent<Marker>();
    ScriptRunner& runner = Start("pause\nwait 0.1\nresume\n");
    RunToEnd(runner);
    EXPECT_THAT(marker.Pauses, ::testing::ElementsAre(true, false));
}

TEST_F(ScriptRun, AStepThatFailsStopsTheRunNamingItsLine) {
    world->CreateObject("Offscreen");
    struct Case {
        const char* Text;
        const char* Error;
    };
    // The first case puts a good wait before the failing tap to show that the line number moves
    // on, and a good tap after it that must not run. The screenshot fails because Start sets hooks
    // for pointer and keys but none for pictures.
    const Case cases[] = {
        {"wait 0.1\ntap Missing/Thing\ntap 1 1\n", "run.txt:2: no object \"Missing/Thing\""},
        {"hold Offscreen 1\n", "run.txt:1: object \"Offscreen\" is not on screen"},
        {"screenshot a.png\n", "run.txt:1: no renderer can take a screenshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The cases share one world and one log, so entries are dropped before the next script
        // starts.
        events.clear();
        ScriptRunner& runner = Start(c.Text);
        RunToEnd(runner);
        ASSERT_TRUE(runner.Error());
        EXPECT_EQ(*runner.Error(), c.Error);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(world->QuitRequested());
    }
}

}  // namespace
}  // namespace Engine
