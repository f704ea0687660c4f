/*
 * Plays a parsed script into a running world through hooks, timed by the world's frame count. Each
 * PollInput first finishes what is under way, a held key, a gesture or a wait, and then executes
 * commands until one of them has to wait again. Execute doesn't block: it only records the steps
 * or the frame to wait for, and the loop in PollInput carries them out. A failure at any step goes
 * through Fail, which keeps the message, ends the script and asks the world to quit.
 */
#include "engine/app/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <utility>

#include "engine/app/TreeDump.h"
#include "engine/core/World.h"
#include "platform/Files.h"

namespace Engine {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string file,
                           std::filesystem::path outputFolder, ScriptHooks hooks,
                           double frameSeconds)
    : _commands(std::move(commands)),
      _file(std::move(file)),
      _output(std::move(outputFolder)),
      _hooks(std::move(hooks)),
      _frameSeconds(frameSeconds) {}

void ScriptRunner::Attach(World& world) {
    _world = &world;
}

std::filesystem::path ScriptRunner::OutputPath(const std::string& name) const {
    std::filesystem::path path(name);
    return path.is_absolute() ? path : _output / path;
}

// Part frames round up: 0.51 s is 30.6 frames and gives 31. Zero seconds give 0, so callers that
// need a later frame raise the result to 1.
int ScriptRunner::FramesFor(double seconds) const {
    // A tiny allowance so 0.5 s at 1/60 s is 30 frames, not 31.
    return static_cast<int>(std::ceil(seconds / _frameSeconds - 1e-6));
}

// Callers see the failure through _finished, so code that goes on after a call that may fail has
// to test it first.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    _error = _file + ":" + std::to_string(command.Line) + ": " + message;
    _finished = true;
    _gesture.clear();
    if (_world)
        _world->RequestQuit();
}

// Returns a zero point after a failure, which looks like a valid position; Execute therefore
// checks _finished before using it.
Vector2 ScriptRunner::Resolve(const ScriptCommand& command, const ScriptPoint& point) {
    if (!point.ByPath)
        return point.At;
    GameObject* object = _world->FindObject(point.Path);
    if (!object) {
        Fail(command, "no object \"" + point.Path + "\"");
        return {};
    }
    std::optional<Vector2> at;
    if (_hooks.CanvasPointOf && object->ActiveInHierarchy())
        at = _hooks.CanvasPointOf(*object);
    if (!at) {
        Fail(command, "object \"" + point.Path + "\" is not on screen");
        return {};
    }
    return *at;
}

void ScriptRunner::PollInput() {
    if (!_world || _finished)
        return;
    std::uint64_t frame = _world->Time().FrameCount();
    // Several commands can run in one frame, as long as none of them has to wait: a dump followed
    // by a key press needs no extra frame.
    while (!_finished) {
        if (!_heldKey.empty()) {
            if (frame < _keyReleaseFrame)
                return;
            // The exchange empties _heldKey as it passes the name on, so the key is released once.
            ReleaseKey(std::exchange(_heldKey, {}));
        }
        if (_gestureNext < _gesture.size()) {
            // Sends each step that is due, including several in one frame. A tap begun on frame
            // 100 sends its press at once, as the loop comes round after Execute, and its release
            // on frame 101.
            while (_gestureNext < _gesture.size() &&
                   _gestureStart + static_cast<std::uint64_t>(_gesture[_gestureNext].Frame) <=
                       frame) {
                const GestureStep& step = _gesture[_gestureNext++];
                if (_hooks.Pointer)
                    _hooks.Pointer(step.Phase, step.At);
            }
            if (_gestureNext < _gesture.size())
                return;
            _gesture.clear();
            _gestureNext = 0;
        }
        if (frame < _resumeFrame)
            return;
        if (_next >= _commands.size()) {
            _finished = true;
            return;
        }
        Execute(_commands[_next++]);
        // A quit, from the script or from the game, drops the commands that are left.
        if (_world->QuitRequested())
            _finished = true;
    }
}

void ScriptRunner::Execute(const ScriptCommand& command) {
    std::uint64_t frame = _world->Time().FrameCount();
    switch (command.Op) {
        case ScriptOp::Wait:
            _resumeFrame = frame + static_cast<std::uint64_t>(FramesFor(command.Seconds));
            break;
        case ScriptOp::Tap:
        case ScriptOp::Hold: {
            Vector2 at = Resolve(command, command.From);
            if (_finished)
                return;
            // The release comes at least one frame after the press, even for a hold of 0 seconds,
            // so the game gets a frame with the pointer down.
            int up = command.Op == ScriptOp::Tap ? 1 : std::max(1, FramesFor(command.Seconds));
            _gesture = {{0, ScriptPointerPhase::Down, at}, {up, ScriptPointerPhase::Up, at}};
            _gestureStart = frame;
            _gestureNext = 0;
            break;
        }
        case ScriptOp::Drag: {
            Vector2 from = Resolve(command, command.From);
            if (_finished)
                return;
            // From an object, the second point is an offset; from coordinates, it is a position of
            // its own.
            Vector2 to = command.From.ByPath ? from + command.To.At : command.To.At;
            int steps = std::max(1, FramesFor(command.Seconds));
            _gesture.clear();
            _gesture.push_back({0, ScriptPointerPhase::Down, from});
            // A drag of 3 frames moves to 1/3, 2/3 and the whole way on frames 1, 2 and 3. The
            // release shares the last frame, after the move that reached the end point.
            for (int k = 1; k <= steps; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(steps);
                _gesture.push_back({k, ScriptPointerPhase::Move, from + (to - from) * t});
            }
            _gesture.push_back({steps, ScriptPointerPhase::Up, to});
            _gestureStart = frame;
            _gestureNext = 0;
            break;
        }
        case ScriptOp::Key:
            if (!_hooks.Key)
                return Fail(command, "no input system for keys");
            _hooks.Key(command.Text);
            // A plain key is pressed and released within the same poll. A held one is left to
            // PollInput, which keeps later commands back until its release frame.
            if (!command.IsHeld) {
                ReleaseKey(command.Text);
            } else {
                _heldKey = command.Text;
                _keyReleaseFrame =
                    frame + static_cast<std::uint64_t>(std::max(1, FramesFor(command.Seconds)));
            }
            break;
        case ScriptOp::Pause:
            _world->ApplicationPause(true);
            break;
        case ScriptOp::Resume:
            _world->ApplicationPause(false);
            break;
        case ScriptOp::Quit:
            _world->RequestQuit();
            break;
        case ScriptOp::Dump:
            WriteDump(command);
            break;
        case ScriptOp::Screenshot:
            if (!_hooks.Screenshot || !_hooks.Screenshot(OutputPath(command.Text).string()))
                return Fail(command, "no renderer can take a screenshot");
            break;
    }
}

void ScriptRunner::ReleaseKey(const std::string& control) {
    if (_hooks.KeyRelease)
        _hooks.KeyRelease(control);
}

void ScriptRunner::WriteDump(const ScriptCommand& command) {
    try {
        auto path = OutputPath(command.Text);
        if (path.has_parent_path())
            Platform::Files::CreateDirectories(path.parent_path());
        Platform::Files::WriteAllTextAtomic(path, DumpWorld(*_world).dump(2) + "\n");
    } catch (const std::exception& error) {
        // A dump that can't be written becomes a failed step with its script line, instead of an
        // exception thrown through the world's frame.
        Fail(command, std::string("cannot write the dump: ") + error.what());
    }
}

}  // namespace Engine
