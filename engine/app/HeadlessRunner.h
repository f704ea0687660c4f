#pragma once

// The headless runner: the same game with no window and no sound device, a fixed 1/60 s
// clock and a seed for the random source, driven by a script of timed input.
//
//   gravlen [options]
//     --headless          no window, no sound device, fixed 1/60 s per frame
//     --seed N            seed of the world's random source (headless default 1)
//     --script FILE       run the script in FILE (headless)
//     --frames N          stop after N frames
//     --out DIR           folder for dump and screenshot files (default: current folder)
//     --scene FILE        run this scene file as build index 0 instead of the scene list
//     --dump FILE         write the object tree as JSON after the last frame
//     --screenshot FILE   save a picture of the last frame (PNG)
//     --assets DIR        the assets folder (default: the one built in)
//     --data DIR          keep the settings and saved game in DIR across headless runs
//                         (default: in memory only)
//     --debug-physics     draw the physics shapes (F3 switches them in the window build)
//     --screen WxH        headless screen size in pixels (default 1280x720)
//   A headless run ends at "quit", at the frame limit, or when its script ends; without a
//   script it needs --frames. Exit status: 0 done, 1 failed while running (a scene that
//   does not load, a script step that fails), 2 bad command line or script.
//
//   gravlen --headless --scene scenes/Sample.json --frames 120 --dump sample.json
//
// Script: one command per line; blank lines and lines starting with # are skipped; a token
// with spaces goes in double quotes. Points are reference-canvas coordinates (1280 x 720,
// from the bottom left, y up); <path> is an object path such as "Canvas/Panel/Button" (a UI
// object is hit at its rectangle's centre, a world object where the main camera shows it).
//   wait <seconds>                       let that much time pass (whole frames, rounded up)
//   tap <x> <y> | tap <path>             press, release on the next frame
//   hold <x> <y> <s> | hold <path> <s>   press, release after s seconds
//   drag <x1> <y1> <x2> <y2> <s>         press, move in a straight line over s seconds, release
//   drag <path> <dx> <dy> <s>            the same from an object, by an offset
//   key <control>                        press a key or button and let it go ("Keyboard/Escape")
//   key <control> <s>                    press it, let it go after s seconds
//   pause | resume                       the application is paused / resumed
//   dump <file>                          write the object tree as JSON (see TreeDump.h), as
//                                        the previous frame left it
//   screenshot <file>                    save the frame as PNG (needs a renderer)
//   quit                                 end the run
// A gesture finishes before the next line runs. An unknown or malformed line stops the run
// before it starts, naming the line: "run.txt:4: unknown command \"jump\"".

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Script.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace Engine {

class GameObject;
class World;

enum class ScriptPointerPhase { Down, Move, Up };

// How a script reaches the rest of the engine; any hook may be left empty.
struct ScriptHooks {
    // A pointer event at a reference-canvas point.
    std::function<void(ScriptPointerPhase phase, Vector2 canvasPoint)> Pointer;
    // Where an object is on the reference canvas; none when it is not on screen.
    std::function<std::optional<Vector2>(GameObject& object)> CanvasPointOf;
    std::function<void(const std::string& control)> Key;
    std::function<void(const std::string& control)> KeyRelease;
    // Returns false when no picture can be taken.
    std::function<bool(const std::string& path)> Screenshot;
};

// Runs a script, one step per frame, from the input phase.
class ScriptRunner final : public IEngineSystem {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, std::string file,
                 std::filesystem::path outputFolder, ScriptHooks hooks,
                 double frameSeconds = 1.0 / 60.0);

    void Attach(World& world) override;
    void PollInput() override;

    bool Finished() const { return _finished; }
    // The message of the step that failed, if one did ("<file>:<line>: ...").
    const std::optional<std::string>& Error() const { return _error; }
    std::filesystem::path OutputPath(const std::string& name) const;

private:
    struct GestureStep {
        int Frame;
        ScriptPointerPhase Phase;
        Vector2 At;
    };
    void Execute(const ScriptCommand& command);
    Vector2 Resolve(const ScriptCommand& command, const ScriptPoint& point);
    void Fail(const ScriptCommand& command, const std::string& message);
    int FramesFor(double seconds) const;
    void WriteDump(const ScriptCommand& command);
    void ReleaseKey(const std::string& control);

    std::vector<ScriptCommand> _commands;
    std::string _file;
    std::filesystem::path _output;
    ScriptHooks _hooks;
    double _frameSeconds;
    World* _world = nullptr;
    std::size_t _next = 0;
    std::uint64_t _resumeFrame = 0;
    std::vector<GestureStep> _gesture;
    std::size_t _gestureNext = 0;
    std::uint64_t _gestureStart = 0;
    std::string _heldKey;  // released on _keyReleaseFrame
    std::uint64_t _keyReleaseFrame = 0;
    bool _finished = false;
    std::optional<std::string> _error;
};

}  // namespace Engine
