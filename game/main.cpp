/*
 * Parses the command line into options, then moves them into the host, whose Run receives the
 * component registration as a callback and supplies the exit code.
 */
#include <iostream>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "game/src/GameComponents.h"

int main(int argc, char** argv) {
    Engine::AppOptions options;
    try {
        options = Engine::ParseCommandLine(argc, argv);
    } catch (const Engine::CommandLineError& error) {
        std::cerr << "gravlen: " << error.what() << "\n"
                  << "usage: gravlen [--headless] [--seed N] [--script FILE] [--frames N]\n"
                  << "               [--out DIR] [--scene FILE] [--dump FILE]\n"
                  << "               [--screenshot FILE] [--assets DIR] [--data DIR]\n"
                  << "               [--debug-physics] [--screen WxH]\n";
        // A command line that fails to parse ends here with 2, before any host exists.
        return 2;
    }
    Engine::AppHost host(std::move(options), GRAVLEN_ASSETS_DIR);
    return host.Run(Gravlen::RegisterGameComponents);
}
