/*
 * Runs a scripted HTTP service on the loopback interface that a client under test can talk to. A
 * test queues replies with Script and SetDefault; handlers on httplib's threads pick one per
 * request, record the request and then answer, and Requests hands the record back. Scripts,
 * defaults and records are shared between those threads and the test, so they are touched only
 * under _mutex. Replies should be set before the request comes, because a path with neither script
 * nor default answers 200 with an empty body.
 */
#pragma once

#include <httplib.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KelvaneSdk::Testing {

// How the server answers one request.
struct ScriptedReply {
    int Status = 200;
    std::string Body;
    std::map<std::string, std::string> Headers;
    // Real milliseconds, which a test's own clock does not shorten.
    int DelayMs = 0;
    bool DropConnection = false;  // headers go out, then the connection closes mid-body
};

inline ScriptedReply Reply(int status, std::string body = {},
                           std::map<std::string, std::string> headers = {}) {
    ScriptedReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    reply.Headers = std::move(headers);
    return reply;
}
inline ScriptedReply Delayed(int delayMs, int status) {
    ScriptedReply reply = Reply(status);
    reply.DelayMs = delayMs;
    return reply;
}
inline ScriptedReply Dropped() {
    ScriptedReply reply;
    reply.DropConnection = true;
    return reply;
}

struct RecordedRequest {
    std::string Method;
    std::string Path;
    httplib::Headers Headers;
    std::string Body;
    int Status = 0;  // what the server answered; 0 for a dropped connection

    // httplib compares header names without regard to case, so the spelling on the wire does not
    // matter. Header returns an empty string for a missing name, and only this method tells
    // missing from empty.
    bool HasHeader(const std::string& name) const { return Headers.count(name) > 0; }
    std::string Header(const std::string& name) const {
        auto it = Headers.find(name);
        return it == Headers.end() ? std::string() : it->second;
    }
};

// A metrics service on 127.0.0.1 with a port of its own, answering each path from a script
// (replies used in order, then the path's default) and recording every request.
class TestServer {
public:
    TestServer() {
        for (const char* path : {"/v1/c", "/v1/i"}) {
            _server.Post(path, [this](const httplib::Request& request,
                                      httplib::Response& response) { Handle(request, response); });
        }
        // Binding happens here, before the thread starts, so the port is known by the time the
        // constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits until the server runs, so that neither a first request nor an early stop in the
        // destructor comes too soon.
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // Stopping makes the listening call return; without it the join would wait forever.
        _server.stop();
        _thread.join();
    }
    // The handlers and the thread hold a pointer to this object, so it must stay where it is.
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void Script(const std::string& path, std::vector<ScriptedReply> replies) {
        std::lock_guard lock(_mutex);
        // Replaces whatever is left of an earlier script for the path.
        _scripts[path].assign(replies.begin(), replies.end());
    }
    void SetDefault(const std::string& path, ScriptedReply reply) {
        std::lock_guard lock(_mutex);
        _defaults[path] = std::move(reply);
    }
    std::vector<RecordedRequest> Requests(const std::string& path) const {
        std::lock_guard lock(_mutex);
        // Returns copies in order of arrival, so the caller can read them while the server goes on
        // recording.
        std::vector<RecordedRequest> out;
        for (const auto& r : _requests)
            if (r.Path == path)
                out.push_back(r);
        return out;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        ScriptedReply reply;
        {
            // The lock covers choosing and recording only. Held during the delay below, it would
            // block other requests and the test's own calls.
            std::lock_guard lock(_mutex);
            auto& script = _scripts[request.path];
            if (!script.empty()) {
                reply = script.front();
                script.pop_front();
            } else if (auto it = _defaults.find(request.path); it != _defaults.end()) {
                reply = it->second;
            }
            // Recorded before the delay, so a request the client gave up on is listed too, with
            // the status the server meant to send.
            _requests.push_back({request.method, request.path, request.headers, request.body,
                                 reply.DropConnection ? 0 : reply.Status});
        }
        if (reply.DelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.DelayMs));
        response.status = reply.Status;
        for (const auto& [name, value] : reply.Headers)
            response.set_header(name, value);
        if (reply.DropConnection) {
            // Announces 1000 bytes but fails on the first call for data, so the client sees the
            // connection end before the body is complete.
            response.set_content_provider(
                1000, "application/json",
                [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        } else {
            response.set_content(reply.Body, "application/json");
        }
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::map<std::string, std::deque<ScriptedReply>> _scripts;
    std::map<std::string, ScriptedReply> _defaults;
    std::vector<RecordedRequest> _requests;
};

}  // namespace KelvaneSdk::Testing
