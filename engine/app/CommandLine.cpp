#include "engine/app/CommandLine.h"

#include <charconv>

namespace Engine {

namespace {

std::uint64_t WholeNumber(const std::string& option, const std::string& text) {
    std::uint64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw CommandLineError(option + " needs a whole number, not \"" + text + "\"");
    return value;
}

}  // namespace

AppOptions ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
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
        else if (option == "--size") {
            const std::string& size = value();
            const std::size_t x = size.find('x');
            if (x == std::string::npos)
                throw CommandLineError("--size needs WIDTHxHEIGHT, not \"" + size + "\"");
            const std::uint64_t width = WholeNumber(option, size.substr(0, x));
            const std::uint64_t height = WholeNumber(option, size.substr(x + 1));
            if (width < 16 || height < 16 || width > 8192 || height > 8192)
                throw CommandLineError("--size must be 16 to 8192 pixels each way");
            options.ScreenWidth = static_cast<int>(width);
            options.ScreenHeight = static_cast<int>(height);
        } else
            throw CommandLineError("unknown option \"" + option + "\"");
    }
    if (!options.ScriptFile.empty() && !options.Headless)
        throw CommandLineError("--script needs --headless");
    if (options.Headless && options.ScriptFile.empty() && options.FrameLimit == 0)
        throw CommandLineError("a headless run needs --script or --frames");
    return options;
}

AppOptions ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

}  // namespace Engine
