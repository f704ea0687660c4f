#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "platform/Log.h"

namespace Engine {

// A script line that cannot be read, or one that failed while running.
class ScriptError : public std::runtime_error {
public:
    // what(): "<file>:<line>: <message>", control bytes of the quoted script escaped.
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(Platform::Log::Excerpt(file) + ":" + std::to_string(line) + ": " +
                             Platform::Log::Excerpt(message)),
          _line(line) {}
    int Line() const { return _line; }

private:
    int _line;
};

enum class ScriptOp { Wait, Tap, Hold, Drag, Key, Pause, Resume, Quit, Dump, Screenshot };

// Where a pointer gesture lands: a reference-canvas point (1280 x 720, from the bottom
// left, y up) or the object at a path.
struct ScriptPoint {
    bool ByPath = false;
    Vector2 At;
    std::string Path;
};

struct ScriptCommand {
    int Line = 0;
    ScriptOp Op = ScriptOp::Wait;
    ScriptPoint From;
    ScriptPoint To;        // drag only
    double Seconds = 0.0;  // wait, hold, drag
    std::string Text;      // key control, dump or screenshot file
    bool IsHeld = false;   // key: held for Seconds, else pressed and let go at once
};

// Reads a whole script; throws ScriptError at the first bad line (see HeadlessRunner.h for
// the language).
std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& file);

}  // namespace Engine
