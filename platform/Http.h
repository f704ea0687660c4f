#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Task.h"

namespace Platform {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using HttpHeaders = std::map<std::string, std::string, CaseInsensitiveLess>;

// ReplyTooLarge: the reply passed the request's MaxReplyBytes and was dropped unread.
// Cancelled: the client was cancelled or destroyed while the request was in flight.
enum class HttpFailure { None, NetworkError, Timeout, HttpError, ReplyTooLarge, Cancelled };

struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    HttpHeaders Headers;
    std::string Body;
    std::string ContentType;
    std::int64_t TimeoutMs = 30000;  // the whole request; 0 means none
    // Off for requests carrying credentials: a redirect would hand the headers to
    // whatever host it names.
    bool FollowRedirects = true;
    // The most body bytes read; a longer reply fails with ReplyTooLarge and an empty body.
    std::size_t MaxReplyBytes = 8 * 1024 * 1024;
};

struct HttpResponse {
    long Status = 0;  // 0 when no reply arrived
    std::string Body;
    HttpHeaders Headers;
    HttpFailure Failure = HttpFailure::None;
    std::string Error;  // text of the failure

    bool Succeeded() const { return Failure == HttpFailure::None; }
    // A header value (names compare case-insensitively).
    std::optional<std::string> Header(const std::string& name) const;
};

// One request in flight. Poll it, or be told on the main thread. It is done (and its task
// complete) as soon as the worker has the result; the callback is what goes through the
// dispatcher.
class HttpOperation {
public:
    bool IsDone() const;
    // Requires IsDone.
    const HttpResponse& Response() const;
    // The same result as a task.
    Task<HttpResponse> AsTask() const { return _source.GetTask(); }

private:
    friend class HttpClient;
    void Complete(HttpResponse response);
    mutable std::mutex _mutex;
    std::optional<HttpResponse> _response;
    TaskCompletionSource<HttpResponse> _source;
};

// An asynchronous HTTP client over libcurl. Requests run on worker threads; completion is
// posted to the dispatcher's main thread (when one is given) and can be polled. TLS
// certificates are verified. Destruction cancels the requests in flight (they complete as
// Cancelled) and returns once their threads have stopped, at once rather than at a timeout.
class HttpClient {
public:
    explicit HttpClient(MainThreadDispatcher* dispatcher = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    using Callback = std::function<void(const HttpResponse&)>;
    // onDone (optional) runs on the main thread through the dispatcher, or on the worker
    // thread when there is no dispatcher.
    std::shared_ptr<HttpOperation> Send(HttpRequest request, Callback onDone = {});
    // Resolves on the main thread when awaited there.
    Task<HttpResponse> SendAsync(HttpRequest request);
    // Aborts every request in flight (at quit); each completes as Cancelled soon after.
    void CancelAll();

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
