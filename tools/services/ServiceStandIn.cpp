/*
 * Answers the game's country lookup and metrics calls from one HTTP server and keeps a tally of
 * what arrived. The constructor registers the handlers; Start or Run then opens the port, and Stop
 * ends either. Handlers run on the server's worker threads, so the counters, known ids, uploads
 * and totals they share with the query methods are touched under one mutex. A client has to post
 * to /v1/c first, since /v1/i takes metric lines only under an id handed out there. The printer is
 * called from those worker threads too, possibly from several at once.
 */
#include "tools/services/ServiceStandIn.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Tools {

namespace {

// Request text printed on one line: control characters shown as '?'.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return text;
}

// Takes LF and CRLF endings and drops blank lines: "a 1\r\n\r\nb 2" gives "a 1" and "b 2". A last
// line without a line end still counts.
std::vector<std::string> SplitLines(const std::string& body) {
    std::vector<std::string> lines;
    std::istringstream in(body);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

}  // namespace

ServiceStandIn::ServiceStandIn(Options options, Printer printer)
    : _options(std::move(options)),
      _printer(std::move(printer)),
      _server(std::make_unique<httplib::Server>()) {
    _server->set_payload_max_length(MaxBodyBytes);
    Route();
}

// Stop has to come before the members go: the handlers use them through this, and destroying a
// thread that is still joinable terminates the program.
ServiceStandIn::~ServiceStandIn() {
    Stop();
}

void ServiceStandIn::Route() {
    _server->Get("/json", [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(_mutex);
            ++_lookups;
        }
        const nlohmann::json reply{{"ip", request.remote_addr}, {"country", _options.Country}};
        response.set_content(reply.dump(), "application/json");
        Print("lookup: GET /json from " + request.remote_addr + " -> country " +
              OneLine(_options.Country));
    });

    _server->Post("/v1/c", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request.get_header_value("xp-app-id"),
                        request.get_header_value("xp-app-secret"))) {
            response.status = 401;
            Print("metrics: POST /v1/c refused: wrong app id or secret");
            return;
        }
        const std::string sent = request.get_header_value("xp-uid");
        std::string uid;
        {
            std::lock_guard lock(_mutex);
            ++_configs;
            // Only an id handed out earlier is kept. A missing or unknown one is replaced by a
            // fresh id, the first being standin-user-1.
            if (!sent.empty() && std::find(_uids.begin(), _uids.end(), sent) != _uids.end()) {
                uid = sent;
            } else {
                uid = "standin-user-" + std::to_string(_nextUid++);
                _uids.push_back(uid);
            }
        }
        response.set_header("xp-uid", uid);
        response.set_content(_options.Config, "application/json");
        Print("metrics: POST /v1/c app " + OneLine(request.get_header_value("xp-app-id")) +
              " uid " + (sent.empty() ? std::string("(none)") : OneLine(sent)) + " -> " + uid +
              "; device " + OneLine(request.body));
    });

    _server->Post("/v1/i", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request.get_header_value("xp-app-id"),
                        request.get_header_value("xp-app-secret"))) {
            response.status = 401;
            Print("metrics: POST /v1/i refused: wrong app id or secret");
            return;
        }
        Upload upload;
        upload.Uid = request.get_header_value("xp-uid");
        upload.ConfigConsumed = request.get_header_value("xp-config-consumed") == "1";
        upload.Lines = SplitLines(request.body);
        {
            std::lock_guard lock(_mutex);
            // An absent header reads as an empty id, which is never in the list, so it is refused
            // here too. The printer runs with the mutex held in this branch and must not call the
            // query methods.
            if (std::find(_uids.begin(), _uids.end(), upload.Uid) == _uids.end()) {
                response.status = 400;
                Print("metrics: POST /v1/i refused: unknown uid " + OneLine(upload.Uid));
                return;
            }
            for (const auto& line : upload.Lines) {
                // "<key> <value>": the key may hold spaces, the value never does.
                const auto space = line.rfind(' ');
                double value = 0.0;
                const char* begin = line.data() + space + 1;
                // A line without a space, or whose value does not parse, adds to no total but
                // stays in the upload. "_adr{a b} 2.5" adds 2.5 under "_adr{a b}".
                if (space != std::string::npos &&
                    std::from_chars(begin, line.data() + line.size(), value).ec == std::errc())
                    _totals[line.substr(0, space)] += value;
            }
            // Copied, not moved: the report below still reads the upload after the lock is
            // released.
            _uploads.push_back(upload);
            if (_uploads.size() > KeptUploads)
                _uploads.pop_front();
        }
        Print("metrics: POST /v1/i uid " + upload.Uid +
              " (config consumed: " + (upload.ConfigConsumed ? "yes" : "no") + "), " +
              std::to_string(upload.Lines.size()) + " metrics:");
        for (const auto& line : upload.Lines)
            Print("  " + OneLine(line));
        response.status = 200;
    });
}

bool ServiceStandIn::Authorised(const std::string& appId, const std::string& appSecret) const {
    // Any pair passes only when both credentials are unset. With just one set, both are compared,
    // so the other header must be empty or absent.
    if (_options.AppId.empty() && _options.AppSecret.empty())
        return !appId.empty() && !appSecret.empty();
    return appId == _options.AppId && appSecret == _options.AppSecret;
}

void ServiceStandIn::Print(const std::string& line) const {
    if (_printer)
        _printer(line);
}

int ServiceStandIn::Start(const std::string& host, int port) {
    // Binding is split from listening so that the real port, or the failure, is known before the
    // thread starts.
    _port = port == 0 ? _server->bind_to_any_port(host)
                      : (_server->bind_to_port(host, port) ? port : -1);
    if (_port < 0)
        return -1;
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // httplib's stop acts only on a running server; without this wait an early Stop could join a
    // thread that never ends.
    while (!_server->is_running())
        std::this_thread::yield();
    return _port;
}

bool ServiceStandIn::Run(const std::string& host, int port) {
    _port = port;
    return _server->listen(host, port);
}

// May be called again, as a joined thread is no longer joinable. A handler must not call it after
// Start: join would wait for the listener, which waits for its handlers.
void ServiceStandIn::Stop() {
    _server->stop();
    if (_thread.joinable())
        _thread.join();
}

// Names the loopback address whatever host was given; the port reads -1 until Start or Run sets
// it.
std::string ServiceStandIn::Address() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

int ServiceStandIn::LookupCount() const {
    std::lock_guard lock(_mutex);
    return _lookups;
}

int ServiceStandIn::ConfigCount() const {
    std::lock_guard lock(_mutex);
    return _configs;
}

std::vector<ServiceStandIn::Upload> ServiceStandIn::Uploads() const {
    std::lock_guard lock(_mutex);
    return {_uploads.begin(), _uploads.end()};
}

double ServiceStandIn::Total(const std::string& key) const {
    std::lock_guard lock(_mutex);
    // find leaves the map as it is, where operator[] would add an entry for each unknown key.
    const auto it = _totals.find(key);
    return it == _totals.end() ? 0.0 : it->second;
}

}  // namespace Tools
