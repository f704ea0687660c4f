/*
 * Turns the text of an input script into a list of commands, without running them. ParseScript
 * cuts the text into lines, Tokens splits a line into words, and ParseLine picks the command by
 * the first word and reads the others through a LineReader, which checks counts, numbers and
 * ranges. A bad line throws ScriptError with its file and line number, so a caller gets the
 * complete list or none of it.
 */
#include "engine/app/Script.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/input/InputSystem.h"

namespace Engine {

namespace {

// Splits on spaces; "double quotes" keep a token with spaces together.
std::vector<std::string> Tokens(std::string_view line, const std::string& file, int number) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        // A carriage return counts as a blank, so files with Windows line ends read the same.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A quote opens a quoted token only at the token's start; inside a word it is an ordinary
        // character, so a"b c" gives a"b and c". A pair of quotes with nothing between gives an
        // empty token, and there is no escape for a quote inside quotes.
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos)
                throw ScriptError(file, number, "unclosed quote");
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t end = line.find_first_of(" \t\r", i);
        if (end == std::string_view::npos)
            end = line.size();
        out.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// The whole token must be the number: "1.5" passes, while "1.5s" stops at the s and fails.
// from_chars also reads "inf" and "nan", which the last test turns away, and it takes no leading
// plus sign.
bool ToNumber(const std::string& token, double& value) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Bounds that keep frame counts and float coordinates well defined.
constexpr double MaxSeconds = 1e6;
constexpr double MaxCoordinate = 1e6;

// Checked access to one line's tokens. Token 0 is the command word, so arguments count from 1 and
// the token list must not be empty, or ArgCount would wrap round. The file name is held by
// reference and must outlive the reader.
class LineReader {
public:
    LineReader(std::vector<std::string> tokens, const std::string& file, int line)
        : _tokens(std::move(tokens)), _file(file), _line(line) {}

    std::size_t ArgCount() const { return _tokens.size() - 1; }
    [[noreturn]] void Fail(const std::string& message) const {
        throw ScriptError(_file, _line, message);
    }
    // Call this before reading arguments: the readers index with at(), which on a short line would
    // throw std::out_of_range instead of a ScriptError with the usage text.
    void Expect(std::size_t count, const char* usage) const {
        if (ArgCount() != count)
            Fail(std::string("malformed: expected \"") + usage + "\"");
    }
    bool IsNumber(std::size_t arg) const {
        double unused;
        return ToNumber(_tokens.at(arg), unused);
    }
    double Number(std::size_t arg, const char* usage) const {
        double value;
        if (!ToNumber(_tokens.at(arg), value))
            Fail(std::string("malformed: \"") + _tokens.at(arg) + "\" is not a number in \"" +
                 usage + "\"");
        return value;
    }
    double Seconds(std::size_t arg, const char* usage) const {
        double value = Number(arg, usage);
        if (value < 0.0)
            Fail("malformed: a time cannot be negative");
        if (value > MaxSeconds)
            Fail("malformed: a time is too long (at most a million seconds)");
        return value;
    }
    // Braces evaluate left to right, so when both coordinates are bad the error names x.
    Vector2 Point(std::size_t arg, const char* usage) const {
        return {Coordinate(arg, usage), Coordinate(arg + 1, usage)};
    }
    float Coordinate(std::size_t arg, const char* usage) const {
        const double value = Number(arg, usage);
        if (std::abs(value) > MaxCoordinate)
            Fail("malformed: a coordinate is out of range (at most a million)");
        return static_cast<float>(value);
    }
    const std::string& Text(std::size_t arg) const { return _tokens.at(arg); }

private:
    std::vector<std::string> _tokens;
    const std::string& _file;
    int _line;
};

ScriptPoint PathPoint(const std::string& path) {
    return {true, {}, path};
}
ScriptPoint CanvasPoint(Vector2 at) {
    return {false, at, {}};
}

ScriptCommand ParseLine(const LineReader& in, const std::string& verb, int number) {
    ScriptCommand c;
    c.Line = number;
    if (verb == "wait") {
        in.Expect(1, "wait <seconds>");
        c.Op = ScriptOp::Wait;
        c.Seconds = in.Seconds(1, "wait <seconds>");
    } else if (verb == "tap") {
        c.Op = ScriptOp::Tap;
        // A number first means a point; anything else names an object.
        if (in.ArgCount() >= 1 && in.IsNumber(1)) {
            // Quotes are already gone here, so a path that reads as a number is taken for an x
            // even if the script quoted it.
            in.Expect(2, "tap <x> <y>");
            c.From = CanvasPoint(in.Point(1, "tap <x> <y>"));
        } else {
            // A bare "tap" lands here too, since the count is tested before IsNumber, and the
            // message then shows both forms.
            in.Expect(1, "tap <x> <y> | tap <path>");
            c.From = PathPoint(in.Text(1));
        }
    } else if (verb == "hold") {
        c.Op = ScriptOp::Hold;
        if (in.ArgCount() >= 1 && in.IsNumber(1)) {
            in.Expect(3, "hold <x> <y> <seconds>");
            c.From = CanvasPoint(in.Point(1, "hold <x> <y> <seconds>"));
            c.Seconds = in.Seconds(3, "hold <x> <y> <seconds>");
        } else {
            in.Expect(2, "hold <x> <y> <seconds> | hold <path> <seconds>");
            c.From = PathPoint(in.Text(1));
            c.Seconds = in.Seconds(2, "hold <path> <seconds>");
        }
    } else if (verb == "drag") {
        c.Op = ScriptOp::Drag;
        const char* usage = "drag <x1> <y1> <x2> <y2> <seconds>";
        if (in.ArgCount() >= 1 && in.IsNumber(1)) {
            in.Expect(5, usage);
            c.From = CanvasPoint(in.Point(1, usage));
            c.To = CanvasPoint(in.Point(3, usage));
            c.Seconds = in.Seconds(5, usage);
        } else {
            in.Expect(4, "drag <x1> <y1> <x2> <y2> <seconds> | drag <path> <dx> <dy> <seconds>");
            c.From = PathPoint(in.Text(1));
            // After a path, To holds an offset and not a canvas point: "drag Knob 50 0 1" gives
            // From the path Knob, To (50, 0) and one second. Whoever runs the command must look at
            // From.ByPath to tell the two meanings apart.
            c.To = CanvasPoint(in.Point(2, "drag <path> <dx> <dy> <seconds>"));
            c.Seconds = in.Seconds(4, "drag <path> <dx> <dy> <seconds>");
        }
    } else if (verb == "key") {
        c.Op = ScriptOp::Key;
        if (in.ArgCount() == 2) {
            c.Text = in.Text(1);
            c.Seconds = in.Seconds(2, "key <control> <seconds>");
            // This flag, not Seconds, marks a hold: "key Keyboard/A 0" is still a held key with
            // zero seconds, while the form without a time leaves it false.
            c.IsHeld = true;
        } else {
            in.Expect(1, "key <control> | key <control> <seconds>");
            c.Text = in.Text(1);
        }
        // Tested before the lookup so that a name without a device part gets a hint about the
        // form, not just "unknown control".
        if (c.Text.find('/') == std::string::npos)
            in.Fail("malformed: a control looks like \"Keyboard/Escape\"");
        if (!InputSystem::IsKnownControl(c.Text))
            in.Fail("unknown control \"" + c.Text +
                    "\" (a key or button as SDL names it, \"Keyboard/Escape\", \"Gamepad/a\")");
    } else if (verb == "pause" || verb == "resume" || verb == "quit") {
        in.Expect(0, verb.c_str());
        c.Op = verb == "pause"    ? ScriptOp::Pause
               : verb == "resume" ? ScriptOp::Resume
                                  : ScriptOp::Quit;
    } else if (verb == "dump" || verb == "screenshot") {
        in.Expect(1, verb == "dump" ? "dump <file>" : "screenshot <file>");
        c.Op = verb == "dump" ? ScriptOp::Dump : ScriptOp::Screenshot;
        c.Text = in.Text(1);
    } else {
        in.Fail("unknown command \"" + verb + "\"");
    }
    return c;
}

}  // namespace

// Lines count from 1, blank and comment lines included, so errors match what an editor shows. The
// loop ends when start passes the size: "a\nb" has size 3, its lines start at 0 and 2, and the
// next start is 4. An empty text is one blank line and gives an empty list.
std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& file) {
    std::vector<ScriptCommand> commands;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        start = end + 1;
        // Comments are dropped before splitting, so a lone quote in one does no harm. A # further
        // along is an ordinary token: "wait 1 # rest" fails on its argument count.
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos && line[first] == '#')
            continue;  // a comment line
        auto tokens = Tokens(line, file, number);
        if (tokens.empty())
            continue;
        // Copied, because the reader takes over the tokens on the next line while ParseLine still
        // needs the word.
        std::string verb = tokens.front();
        LineReader reader(std::move(tokens), file, number);
        commands.push_back(ParseLine(reader, verb, number));
    }
    return commands;
}

}  // namespace Engine
