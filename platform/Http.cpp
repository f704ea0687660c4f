/*
 * Runs each HTTP request on a worker thread of its own, through libcurl calls looked up at run
 * time. Send creates a shared operation and hands it to Impl::Start, whose thread calls Perform to
 * set up and run the transfer, then Finish to complete the operation and deliver the callback. The
 * curl callbacks gather the reply in a Transfer, which Perform turns into an HttpResponse with a
 * failure kind. Each worker shares an HttpAbort with the client, so CancelAll and the destructor
 * can break a wait from another thread. The worker list is guarded by a mutex, and finished
 * threads are joined at the next Start or at destruction.
 */
#include "Http.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <limits>
#include <list>
#include <mutex>
#include <string_view>
#include <thread>

#include "CurlLibrary.h"
#include "Log.h"

namespace Platform {

// Names differing only in case are equal keys: neither "Content-Type" nor "content-type" sorts
// before the other. The casts matter because tolower is undefined for negative char values.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::string> HttpResponse::Header(const std::string& name) const {
    auto it = Headers.find(name);
    if (it == Headers.end())
        return std::nullopt;
    return it->second;
}

bool HttpOperation::IsDone() const {
    std::lock_guard lock(_mutex);
    return _response.has_value();
}

// The reference outlives the lock. That holds because a worker completes its operation once and
// the stored response is not changed afterwards; the caller must keep the operation alive while
// using it.
const HttpResponse& HttpOperation::Response() const {
    std::lock_guard lock(_mutex);
    if (!_response)
        throw InvalidOperationError("the HTTP request is still in flight");
    return *_response;
}

void HttpOperation::Complete(HttpResponse response) {
    {
        // The response is stored before the task completes, so code woken by the task finds IsDone
        // true. The lock is released first because that code may call back into this object, and
        // the mutex is not recursive.
        std::lock_guard lock(_mutex);
        _response = response;
    }
    _source.TrySetResult(std::move(response));
}

namespace {

// Returns a view into the caller's text, so it is valid only as long as that text. The line break
// curl leaves on a header line is trimmed too.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A reason phrase is the server's own text; longer ones are cut.
constexpr std::size_t MaxReasonLength = 200;

// What the curl callbacks fill in during one transfer.
struct Transfer {
    std::size_t MaxBody = 0;
    bool TooLarge = false;
    std::string Body;
    HttpHeaders Headers;
    std::string Reason;  // of the last status line
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Body never exceeds MaxBody, so the subtraction cannot wrap. With a limit of 10 and 8 bytes
    // held, a chunk of 3 is refused whole. This also covers replies that announce no length.
    if (bytes > transfer.MaxBody - transfer.Body.size()) {
        // curl reports the short count only as a write error; the flag lets Perform tell an
        // oversized reply from a network failure.
        transfer.TooLarge = true;
        return 0;  // fails the transfer
    }
    transfer.Body.append(data, bytes);
    return bytes;
}

// Called by curl once per header line, status lines included. The data is not null-terminated,
// hence the explicit length.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line = Trim(std::string_view(data, size * count));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or a 100 Continue): only the last one counts.
        transfer.Headers.clear();
        // The reason follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found", while
        // "HTTP/2 200" has no second space and gives an empty reason.
        std::size_t code = line.find(' ');
        std::size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        transfer.Reason =
            reason == std::string_view::npos
                ? ""
                : std::string(Trim(line.substr(reason + 1)).substr(0, MaxReasonLength));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string name(Trim(line.substr(0, colon)));
        std::string value(Trim(line.substr(colon + 1)));
        // emplace leaves an existing entry alone, so "Vary: a" followed by "vary: b" ends as "a,
        // b" under the first spelling.
        auto [it, added] = transfer.Headers.emplace(name, value);
        if (!added)
            it->second += ", " + value;  // repeated fields fold into one list
    }
    return size * count;
}

struct CurlDeleter {
    // The function table travels with each deleter, because the curl functions are reached through
    // pointers rather than linked directly.
    const CurlCalls* Curl;
    void operator()(CURL* handle) const { Curl->EasyCleanup(handle); }
    void operator()(curl_slist* list) const { Curl->SlistFreeAll(list); }
};

// CURLM and CURL are the same void type, so the multi handle has a deleter of its own.
struct CurlMultiDeleter {
    const CurlCalls* Curl;
    void operator()(CURLM* multi) const { Curl->MultiCleanup(multi); }
};

// The stop switch of one request: set from any thread, it wakes the transfer's wait.
class HttpAbort {
public:
    void Cancel() {
        // The flag is set before the lock is taken. A cancel that comes before Attach finds no
        // multi handle to wake, but Run sees the flag on its first check; one that comes later
        // wakes the poll.
        _cancelled.store(true);
        std::lock_guard lock(_mutex);
        if (_multi)
            _curl->MultiWakeup(_multi);
    }
    bool Cancelled() const { return _cancelled.load(); }
    // Shares the mutex with Cancel, so once Attach(nullptr, nullptr) returns, no Cancel can still
    // be using the old multi handle.
    void Attach(const CurlCalls* curl, CURLM* multi) {
        std::lock_guard lock(_mutex);
        _curl = curl;
        _multi = multi;
    }

private:
    std::atomic<bool> _cancelled{false};
    std::mutex _mutex;
    const CurlCalls* _curl = nullptr;
    CURLM* _multi = nullptr;
};

// Runs the transfer on a multi handle of its own so a cancel can break any wait at once.
CURLcode Run(const CurlCalls& curl, CURL* handle, HttpAbort& abort, bool& cancelled) {
    std::unique_ptr<CURLM, CurlMultiDeleter> multi(curl.MultiInit(), {&curl});
    if (!multi || curl.MultiAddHandle(multi.get(), handle) != CURLM_OK)
        return CURLE_FAILED_INIT;
    // Must come before the first Cancelled check, or a cancel falling between the two would set
    // the flag after it was read and wake nothing.
    abort.Attach(&curl, multi.get());
    CURLcode result = CURLE_OK;
    for (;;) {
        if (abort.Cancelled()) {
            cancelled = true;
            break;
        }
        int running = 0;
        if (curl.MultiPerform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // The transfer's own outcome arrives as a message; MultiPerform's return value reports
            // only trouble with the multi handle.
            while (CURLMsg* message = curl.MultiInfoRead(multi.get(), &left)) {
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            }
            break;
        }
        // Waits for socket activity, a curl timer or a wakeup, at most a second. A wakeup sent
        // just before the call still ends it at once, so a cancel is not lost between the check
        // and the wait.
        if (curl.MultiPoll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    // Detach before the multi handle is destroyed at return, otherwise a late Cancel would wake a
    // freed handle. The easy handle is then removed because Perform still owns it and reads from
    // it.
    abort.Attach(nullptr, nullptr);
    curl.MultiRemoveHandle(multi.get(), handle);
    return result;
}

// Blocks the calling worker until the transfer ends. Failures come back in the response's Failure
// and Error. The request, transfer, header list and error buffer must all outlive Run, since curl
// keeps pointers to them.
HttpResponse Perform(const HttpRequest& request, HttpAbort& abort) {
    HttpResponse response;
    const CurlCalls* calls = LoadCurl();
    if (!calls) {
        response.Failure = HttpFailure::NetworkError;
        response.Error = CurlLoadError();
        return response;
    }
    const CurlCalls& curl = *calls;
    std::unique_ptr<CURL, CurlDeleter> transferHandle(curl.EasyInit(), {&curl});
    if (!transferHandle) {
        response.Failure = HttpFailure::NetworkError;
        response.Error = "cannot start a transfer";
        return response;
    }
    CURL* handle = transferHandle.get();
    Transfer transfer;
    transfer.MaxBody = request.MaxReplyBytes;
    char errorText[CURL_ERROR_SIZE] = {};

    std::unique_ptr<curl_slist, CurlDeleter> headers(nullptr, {&curl});
    auto addHeader = [&headers, &curl](const std::string& line) {
        // SlistAppend returns the head of the grown list, or null with the old list intact.
        // Ownership is released before reset because next already contains the old nodes;
        // resetting directly would free them.
        curl_slist* next = curl.SlistAppend(headers.get(), line.c_str());
        if (next) {
            (void)headers.release();
            headers.reset(next);
        }
    };
    for (const auto& [name, value] : request.Headers)
        addHeader(value.empty() ? name + ";" : name + ": " + value);  // "name;" sends it empty
    // The header map ignores case, so a caller's own "content-type" also takes precedence over
    // ContentType.
    if (!request.ContentType.empty() && !request.Headers.count("Content-Type"))
        addHeader("Content-Type: " + request.ContentType);
    addHeader("Expect:");  // no 100-continue round trip before a body

    curl.EasySetopt(handle, CURLOPT_URL, request.Url.c_str());
    // Keeps curl from using signals for timeouts, which act on the whole process and do not suit
    // worker threads.
    curl.EasySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.EasySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Applies the same limit to redirects, so a reply cannot send the transfer on to another
    // scheme such as file.
    curl.EasySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.EasySetopt(handle, CURLOPT_FOLLOWLOCATION, request.FollowRedirects ? 1L : 0L);
    curl.EasySetopt(handle, CURLOPT_MAXREDIRS, 10L);
    curl.EasySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.EasySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // A negative timeout becomes 0, which curl takes as no limit.
    curl.EasySetopt(handle, CURLOPT_TIMEOUT_MS,
                    static_cast<long>(std::max<std::int64_t>(request.TimeoutMs, 0)));
    curl.EasySetopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Refused before the body when the reply announces its length.
    curl.EasySetopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                    static_cast<curl_off_t>(std::min<std::size_t>(
                        request.MaxReplyBytes, std::numeric_limits<curl_off_t>::max())));
    curl.EasySetopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl.EasySetopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl.EasySetopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.EasySetopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl.EasySetopt(handle, CURLOPT_HTTPHEADER, headers.get());

    if (request.Method == "GET") {
        curl.EasySetopt(handle, CURLOPT_HTTPGET, 1L);
    } else if (request.Method == "HEAD") {
        // Tells curl to expect no body; merely renaming the method to HEAD would leave it waiting
        // for one.
        curl.EasySetopt(handle, CURLOPT_NOBODY, 1L);
    } else {
        if (request.Method == "POST")
            curl.EasySetopt(handle, CURLOPT_POST, 1L);
        else
            curl.EasySetopt(handle, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
        // POST sets the size even for an empty body, so curl sends a length of 0 instead of asking
        // its read callback for data. Other methods attach a body only when there is one; a PUT
        // with data keeps its name because the custom method overrides the POST that the fields
        // imply.
        if (request.Method == "POST" || !request.Body.empty()) {
            curl.EasySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                            static_cast<curl_off_t>(request.Body.size()));
            // curl does not copy this data, and the size set above lets it contain null bytes.
            curl.EasySetopt(handle, CURLOPT_POSTFIELDS, request.Body.data());
        }
    }

    bool cancelled = false;
    CURLcode result = Run(curl, handle, abort, cancelled);
    curl.EasyGetinfo(handle, CURLINFO_RESPONSE_CODE, &response.Status);
    // Cancellation is judged first, then size. Both return without Body or Headers, though Status
    // may already hold the code of a reply that had begun.
    if (cancelled) {
        response.Failure = HttpFailure::Cancelled;
        response.Error = "the request was cancelled";
        return response;
    }
    if (transfer.TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.Failure = HttpFailure::ReplyTooLarge;
        response.Error =
            "the reply is larger than " + std::to_string(request.MaxReplyBytes) + " bytes";
        return response;
    }
    // Moved before the result is judged, so an error page, or the part received before a timeout,
    // reaches the caller along with the failure.
    response.Body = std::move(transfer.Body);
    response.Headers = std::move(transfer.Headers);
    if (result == CURLE_OK) {
        // A finished transfer with status 404 becomes HttpError with text such as "HTTP 404 Not
        // Found". Statuses below 400 succeed, including a 302 when redirects are not followed.
        if (response.Status >= 400) {
            response.Failure = HttpFailure::HttpError;
            response.Error = "HTTP " + std::to_string(response.Status) +
                             (transfer.Reason.empty() ? "" : " " + transfer.Reason);
        }
        return response;
    }
    response.Failure =
        result == CURLE_OPERATION_TIMEDOUT ? HttpFailure::Timeout : HttpFailure::NetworkError;
    // curl leaves the buffer empty when it has no details; the general text for the code is used
    // then.
    response.Error = errorText[0] ? std::string(errorText) : curl.EasyStrerror(result);
    return response;
}

}  // namespace

class HttpClient::Impl {
public:
    explicit Impl(MainThreadDispatcher* dispatcher)
        : _dispatcher(dispatcher),
          _dispatcherLifetime(dispatcher ? dispatcher->Lifetime() : std::weak_ptr<const void>()) {}

    ~Impl() {
        // The list is taken out under the lock but joined outside it, so a callback still running
        // on a worker can take the mutex. All workers are cancelled before any is joined, so they
        // stop side by side rather than one after another. The joins must finish here, because the
        // threads use this object.
        std::list<Worker> workers;
        {
            std::lock_guard lock(_mutex);
            workers.swap(_workers);
        }
        for (auto& worker : workers)
            worker.Abort->Cancel();
        for (auto& worker : workers)
            worker.Thread.join();
    }

    void Start(HttpRequest request, std::shared_ptr<HttpOperation> operation, Callback onDone) {
        std::lock_guard lock(_mutex);
        ReapFinished();
        // done and abort are shared between the list entry and the thread, as is the operation
        // with the caller, who may drop it early.
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto abort = std::make_shared<HttpAbort>();
        _workers.push_back({std::thread([this, request = std::move(request), operation,
                                         onDone = std::move(onDone), done, abort] {
                                HttpResponse response = Perform(request, *abort);
                                Finish(*operation, std::move(response), onDone);
                                // Set as the thread's last step, so ReapFinished, which holds the
                                // mutex while joining, waits only for the thread to exit.
                                done->store(true);
                            }),
                            done, abort});
    }

    void CancelAll() {
        // Entries stay in the list to be joined later. Cancelling a worker whose transfer is over
        // wakes nothing, as its handle is already detached.
        std::lock_guard lock(_mutex);
        for (auto& worker : _workers)
            worker.Abort->Cancel();
    }

private:
    struct Worker {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Done;
        std::shared_ptr<HttpAbort> Abort;
    };

    void Finish(HttpOperation& operation, HttpResponse response, const Callback& onDone) {
        // Completes the operation before the callback, so polling code may see the result first
        // and the callback can rely on IsDone.
        operation.Complete(response);
        if (!onDone)
            return;
        // A dispatcher already gone cannot take the callback; it is dropped.
        if (_dispatcher) {
            // The weak pointer is consulted before the raw one is used. The posted lambda owns
            // copies of callback and response, since this thread may be gone when it runs.
            if (!_dispatcherLifetime.expired())
                _dispatcher->Post([onDone, response = std::move(response)] { onDone(response); });
        } else {
            // An escaping error would end the process from this worker thread.
            try {
                onDone(response);
            } catch (const std::exception& error) {
                Log::Error("HTTP callback failed: " + ShortTypeName(error) + ": " + error.what());
            } catch (...) {
                Log::Error("HTTP callback failed: Exception");
            }
        }
    }

    // Joins the threads of finished requests, so they do not pile up.
    void ReapFinished() {
        for (auto it = _workers.begin(); it != _workers.end();) {
            if (it->Done->load()) {
                it->Thread.join();
                it = _workers.erase(it);
            } else {
                ++it;
            }
        }
    }

    MainThreadDispatcher* _dispatcher;
    std::weak_ptr<const void> _dispatcherLifetime;
    std::mutex _mutex;
    std::list<Worker> _workers;
};

HttpClient::HttpClient(MainThreadDispatcher* dispatcher)
    : _impl(std::make_unique<Impl>(dispatcher)) {}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, Callback onDone) {
    auto operation = std::make_shared<HttpOperation>();
    _impl->Start(std::move(request), operation, std::move(onDone));
    return operation;
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    // The worker holds its own reference to the operation, so it lives on after this temporary
    // pointer is dropped.
    return Send(std::move(request))->AsTask();
}

void HttpClient::CancelAll() {
    _impl->CancelAll();
}

}  // namespace Platform
