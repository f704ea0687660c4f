#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace Tools {

// A local stand-in for the two outside services of the game, on one HTTP port:
// - the IP-to-country lookup: GET /json answers {"ip": ..., "country": Country};
// - the metrics service: POST /v1/c (device description; answers the configuration and an
//   "xp-uid" header, the caller's own id when it sent a known one) and POST /v1/i (a metric
//   list, one "name{labels} value" line each; needs a known "xp-uid").
// Both metrics calls need "xp-app-id" and "xp-app-secret" equal to the given credentials
// (any non-empty ones when none are given). Every request is reported to the printer as
// one line; the secret never is.
class ServiceStandIn {
public:
    struct Options {
        std::string Country = "DE";
        std::string Config = R"({"difficulty_level":2,"new_ui_enabled":false,"ui_theme":"dark"})";
        std::string AppId;      // empty: any
        std::string AppSecret;  // empty: any
    };
    struct Upload {
        std::string Uid;
        bool ConfigConsumed = false;
        std::vector<std::string> Lines;
    };

    using Printer = std::function<void(const std::string& line)>;

    explicit ServiceStandIn(Options options, Printer printer = {});
    ~ServiceStandIn();
    ServiceStandIn(const ServiceStandIn&) = delete;
    ServiceStandIn& operator=(const ServiceStandIn&) = delete;

    // Listens on host:port (0: any free port) on a thread of its own; returns the port, or
    // -1 when it cannot bind.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    // Serves on the calling thread until Stop; false when it cannot bind.
    bool Run(const std::string& host, int port);
    void Stop();
    std::string Address() const;

    int LookupCount() const;
    int ConfigCount() const;
    // A request body may hold at most this much; a larger one is refused (413).
    static constexpr std::size_t MaxBodyBytes = std::size_t{1} << 20;
    // The most recent uploads kept for Uploads; older ones count only in Total.
    static constexpr std::size_t KeptUploads = 1000;

    std::vector<Upload> Uploads() const;
    // The sum of every upload's value under one metric line key ("_s", "_adr{...}"), the
    // uploads no longer kept included.
    double Total(const std::string& key) const;

private:
    void Route();
    bool Authorised(const std::string& appId, const std::string& appSecret) const;
    void Print(const std::string& line) const;

    Options _options;
    Printer _printer;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = -1;
    mutable std::mutex _mutex;
    int _lookups = 0;
    int _configs = 0;
    int _nextUid = 1;
    std::vector<std::string> _uids;
    std::deque<Upload> _uploads;
    std::map<std::string, double> _totals;
};

}  // namespace Tools
