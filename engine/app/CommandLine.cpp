/*
 * Turns the argument list into AppOptions in one pass, then checks the options against each other.
 * Options that take a value pull the next argument through a shared lambda, and numbers and sizes
 * go through strict parsers. Any problem is thrown as CommandLineError, so a caller gets either a
 * complete set of options or none.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace Engine {

namespace {

// from_chars takes no sign and no leading space for an unsigned value and reports overflow.
// Comparing the end pointer refuses trailing text, so "12abc" fails instead of giving 12.
std::uint64_t WholeNumber(const std::string& option, const std::string& text) {
    std::uint64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw CommandLineError(option + " needs a whole number, not \"" + text + "\"");
    return value;
}

// "WxH" with both sides from 1 to 8192.
void ScreenSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, and each side must be used up in full: "2520x1080x2" fails because
    // "1080x2" leaves text over, and "x720" because its first side is empty.
    const auto x = text.find('x');
    auto side = [&text](std::string_view part, int& out) {
        auto result = std::from_chars(part.data(), part.data() + part.size(), out);
        return result.ec == std::errc() && result.ptr == part.data() + part.size() && out >= 1 &&
               out <= 8192;
    };
    const std::string_view all(text);
    if (x == std::string::npos || !side(all.substr(0, x), width) ||
        !side(all.substr(x + 1), height))
        throw CommandLineError("--screen needs a size such as 2520x1080, not \"" + text + "\"");
}

}  // namespace

AppOptions ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Moves i past the value so the loop doesn't read it as an option. The reference named
        // option still refers to the earlier argument, which keeps the error messages right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw CommandLineError(option + " needs a value");
            return args[++i];
        };
        if (option == "--headless")
            options.Headless = true;
        else if (option == "--seed")
            options.Seed = WholeNumber(option, value());
        else if (option == "--script")
            options.ScriptFile = value();
        else if (option == "--frames")
            options.FrameLimit = WholeNumber(option, value());
        else if (option == "--out")
            options.OutputFolder = value();
        else if (option == "--scene")
            options.SceneFile = value();
        else if (option == "--dump")
            options.DumpFile = value();
        else if (option == "--screenshot")
            options.ScreenshotFile = value();
        else if (option == "--assets")
            options.AssetsFolder = value();
        else if (option == "--data")
            options.DataFolder = value();
        else if (option == "--debug-physics")
            options.DebugPhysics = true;
        else if (option == "--screen")
            ScreenSize(value(), options.ScreenWidth, options.ScreenHeight);
        else
            throw CommandLineError("unknown option \"" + option + "\"");
    }
    // Checked after the loop, so the order of the arguments doesn't matter.
    if (!options.ScriptFile.empty() && !options.Headless)
        throw CommandLineError("--script needs --headless");
    // Such a run might otherwise never end. "--frames 0" equals no limit and is refused here as
    // well.
    if (options.Headless && options.ScriptFile.empty() && options.FrameLimit == 0)
        throw CommandLineError("a headless run needs --script or --frames");
    return options;
}

AppOptions ParseCommandLine(int argc, const char* const* argv) {
    // Starts at 1 because argv[0] is the program's name.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

}  // namespace Engine
