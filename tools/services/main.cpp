// gravlen-services: the local stand-in for the country lookup and the metrics service.
//
//   gravlen-services [--port N] [--country CC] [--config JSON]
//
// Credentials are read like the game reads them ($GRAVLEN_METRICS_APP_ID and
// $GRAVLEN_METRICS_APP_SECRET); without them any non-empty pair is accepted. Prints one
// line per request to stdout.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/services/ServiceStandIn.h"

namespace {

Tools::ServiceStandIn* running = nullptr;

void StopOnSignal(int) {
    if (running != nullptr)
        running->Stop();
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

int Usage(const std::string& problem) {
    std::cerr << "gravlen-services: " << problem << "\n"
              << "usage: gravlen-services [--port N] [--country CC] [--config JSON]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Tools::ServiceStandIn::Options options;
    options.AppId = Environment("GRAVLEN_METRICS_APP_ID");
    options.AppSecret = Environment("GRAVLEN_METRICS_APP_SECRET");
    int port = 8765;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage("missing value after " + option);
        const std::string value = argv[++i];
        if (option == "--port") {
            try {
                port = std::stoi(value);
            } catch (const std::exception&) {
                return Usage("not a port: " + value);
            }
            if (port <= 0 || port > 65535)
                return Usage("not a port: " + value);
        } else if (option == "--country") {
            options.Country = value;
        } else if (option == "--config") {
            options.Config = value;
        } else {
            return Usage("unknown option " + option);
        }
    }
    Tools::ServiceStandIn services(options,
                                   [](const std::string& line) { std::cout << line << std::endl; });
    running = &services;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::cout << "Country lookup and metrics stand-in on http://127.0.0.1:" << port << " (country "
              << options.Country << ")" << std::endl;
    if (!services.Run("127.0.0.1", port)) {
        std::cerr << "gravlen-services: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    return 0;
}
