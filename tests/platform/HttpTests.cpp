#include "platform/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"

using namespace Platform;
using Gravlen::Testing::TempFolder;

namespace {

template <class Condition>
void WaitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(condition());
}

// A local server on 127.0.0.1 with a port of the system's choosing.
struct HttpFixture : ::testing::Test {
    httplib::Server server;
    int port = 0;
    std::thread serving;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;

    void SetUp() override {
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("body of " + std::string(req.matches[1]), "text/plain");
            res.set_header("X-Mixed-Case", "Value");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, req.get_header_value("Content-Type").c_str());
            for (const auto& [name, value] : req.headers) {
                if (name.rfind("xp-", 0) == 0)
                    res.set_header("Seen-" + name, value);
            }
            res.set_header("Seen-Method", req.method);
        });
        server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // No length announced: the limit must hold while the body streams in.
            const std::size_t size = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= size) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(std::min<std::size_t>(size - offset, 1000), 'x');
                    sink.write(piece.data(), piece.size());
                    return true;
                });
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/status/200");
        });
        server.Get("/twice", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Twice", "a");
            res.set_header("X-Twice", "b");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
            // Promises 1000 bytes, sends 7, then the connection is closed.
            res.set_content_provider(1000, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("partial", 7);
                                         return false;
                                     });
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        serving.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Sends and waits for the reply (destroying the client would cancel the request).
    static HttpResponse Fetch(HttpRequest request) {
        std::shared_ptr<HttpOperation> operation;
        {
            HttpClient client;
            operation = client.Send(std::move(request));
            WaitUntil([&] { return operation->IsDone(); });
        }
        EXPECT_TRUE(operation->IsDone());
        return operation->Response();
    }
};

TEST_F(HttpFixture, RedirectsAreFollowedOnlyWhenAllowed) {
    HttpRequest request;
    request.Url = Url("/moved");
    EXPECT_EQ(Fetch(request).Status, 200);
    request.FollowRedirects = false;
    HttpResponse response = Fetch(request);
    EXPECT_EQ(response.Status, 302);
    EXPECT_EQ(response.Header("Location"), "/status/200");
}

TEST_F(HttpFixture, StatusCodesKeepTheBodyAndMarkErrors) {
    struct Case {
        int Status;
        HttpFailure Failure;
    };
    for (const auto& c : std::vector<Case>{{200, HttpFailure::None},
                                           {202, HttpFailure::None},
                                           {399, HttpFailure::None},
                                           {400, HttpFailure::HttpError},
                                           {404, HttpFailure::HttpError},
                                           {500, HttpFailure::HttpError},
                                           {503, HttpFailure::HttpError}}) {
        HttpRequest request;
        request.Url = Url("/status/" + std::to_string(c.Status));
        HttpResponse response = Fetch(request);
        EXPECT_EQ(response.Status, c.Status);
        EXPECT_EQ(response.Failure, c.Failure) << c.Status;
        EXPECT_EQ(response.Body, "body of " + std::to_string(c.Status));
        EXPECT_EQ(response.Succeeded(), c.Failure == HttpFailure::None);
        if (c.Failure == HttpFailure::HttpError)
            EXPECT_NE(response.Error.find(std::to_string(c.Status)), std::string::npos);
        else
            EXPECT_EQ(response.Error, "");
    }
}

TEST_F(HttpFixture, HeadersGoBothWaysAndLookUpIgnoresCase) {
    HttpRequest request;
    request.Method = "POST";
    request.Url = Url("/echo");
    request.Body = std::string("0 1 2\n") + std::string(100000, 'z');
    request.ContentType = "text/plain";
    request.Headers = {{"xp-app-id", "APP12345"}, {"xp-uid", "u-1"}};
    HttpResponse response = Fetch(request);
    ASSERT_EQ(response.Failure, HttpFailure::None) << response.Error;
    EXPECT_EQ(response.Body, request.Body);
    EXPECT_EQ(response.Header("seen-xp-app-id"), "APP12345");
    EXPECT_EQ(response.Header("SEEN-XP-UID"), "u-1");
    EXPECT_EQ(response.Header("Seen-Method"), "POST");
    EXPECT_EQ(response.Header("content-type"), "text/plain");
    EXPECT_EQ(response.Header("Seen-xp-config-consumed"), std::nullopt);

    HttpRequest get;
    get.Url = Url("/status/200");
    EXPECT_EQ(Fetch(get).Header("x-mixed-case"), "Value");
    get.Url = Url("/twice");
    EXPECT_EQ(Fetch(get).Header("X-Twice"), "a, b");
}

TEST_F(HttpFixture, WholeRequestTimeout) {
    HttpRequest request;
    request.Url = Url("/slow");
    request.TimeoutMs = 200;
    HttpResponse response = Fetch(request);
    EXPECT_EQ(response.Failure, HttpFailure::Timeout);
    EXPECT_EQ(response.Status, 0);
    EXPECT_FALSE(response.Error.empty());
}

TEST_F(HttpFixture, RepliesAboveTheLimitFailUnread) {
    struct Case {
        const char* Path;
        std::size_t Limit;
        HttpFailure Failure;
    };
    const Case cases[] = {
        {"/bytes/5000", 5000, HttpFailure::None},
        {"/bytes/5001", 5000, HttpFailure::ReplyTooLarge},
        {"/bytes/0", 0, HttpFailure::None},
        {"/chunked/5000", 5000, HttpFailure::None},
        {"/chunked/5001", 5000, HttpFailure::ReplyTooLarge},
        {"/chunked/3000000", 5000, HttpFailure::ReplyTooLarge},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.Url = Url(c.Path);
        request.MaxReplyBytes = c.Limit;
        const HttpResponse response = Fetch(request);
        EXPECT_EQ(response.Failure, c.Failure) << c.Path << ": " << response.Error;
        if (c.Failure == HttpFailure::None) {
            EXPECT_EQ(response.Body.size(), c.Limit) << c.Path;
        } else {
            EXPECT_EQ(response.Body, "") << c.Path;
            EXPECT_FALSE(response.Succeeded());
            EXPECT_NE(response.Error.find("5000 bytes"), std::string::npos) << response.Error;
        }
    }
    HttpRequest byDefault;
    byDefault.Url = Url("/chunked/3000000");
    EXPECT_EQ(Fetch(byDefault).Body.size(), 3000000u);
}

// A port that takes connections and never answers them.
struct SilentServer {
    SilentServer() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(fd, 16), 0);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }
    ~SilentServer() { close(fd); }
    int fd = -1;
    std::string url;
};

TEST(HttpCancelTest, DestroyingTheClientCancelsHangingRequestsAtOnce) {
    SilentServer silent;
    std::vector<std::shared_ptr<HttpOperation>> operations;
    std::atomic<int> callbacks{0};
    const auto started = std::chrono::steady_clock::now();
    {
        HttpClient client;
        for (int i = 0; i < 3; ++i) {
            HttpRequest request;
            request.Url = silent.url;
            request.TimeoutMs = 30000;
            operations.push_back(client.Send(request, [&](const HttpResponse& response) {
                if (response.Failure == HttpFailure::Cancelled)
                    ++callbacks;
            }));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // all waiting
        EXPECT_FALSE(operations.front()->IsDone());
    }
    // Far below the 30 s the requests would otherwise wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    for (const auto& operation : operations) {
        ASSERT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->Response().Failure, HttpFailure::Cancelled);
        EXPECT_FALSE(operation->Response().Error.empty());
    }
    EXPECT_EQ(callbacks.load(), 3);
}

TEST(HttpCancelTest, CancelAllEndsRequestsInFlightAndLeavesTheClientUsable) {
    SilentServer silent;
    ManualClock clock;
    MainThreadDispatcher dispatcher(clock);
    HttpClient client(&dispatcher);
    HttpRequest request;
    request.Url = silent.url;
    HttpFailure seen = HttpFailure::None;
    auto operation = client.Send(request, [&](const HttpResponse& r) { seen = r.Failure; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    client.CancelAll();
    WaitUntil([&] { return operation->IsDone(); });
    EXPECT_EQ(operation->Response().Failure, HttpFailure::Cancelled);
    WaitUntil([&] { return dispatcher.PendingCount() > 0; });
    dispatcher.Drain();
    EXPECT_EQ(seen, HttpFailure::Cancelled);

    // A later request is not cancelled by the earlier call.
    HttpRequest refused;
    refused.Url = "http://127.0.0.1:1/";
    auto next = client.Send(refused);
    WaitUntil([&] { return next->IsDone(); });
    EXPECT_EQ(next->Response().Failure, HttpFailure::NetworkError);
}

TEST_F(HttpFixture, DroppedConnectionIsANetworkError) {
    HttpRequest request;
    request.Url = Url("/drop");
    HttpResponse response = Fetch(request);
    EXPECT_EQ(response.Failure, HttpFailure::NetworkError);
    EXPECT_FALSE(response.Succeeded());
    EXPECT_FALSE(response.Error.empty());
}

TEST(HttpRefusedTest, RefusedConnectionIsANetworkError) {
    // A bound port that does not listen refuses connections.
    int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);

    HttpRequest request;
    request.Url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    HttpResponse response = HttpFixture::Fetch(request);
    close(socketFd);
    EXPECT_EQ(response.Failure, HttpFailure::NetworkError);
    EXPECT_EQ(response.Status, 0);
    EXPECT_FALSE(response.Error.empty());
}

TEST(HttpSchemeTest, OnlyHttpAndHttpsAreFetched) {
    HttpRequest request;
    request.Url = "file:///etc/hostname";
    HttpResponse response = HttpFixture::Fetch(request);
    EXPECT_EQ(response.Failure, HttpFailure::NetworkError);
    EXPECT_EQ(response.Body, "");
}

// A self-signed certificate for 127.0.0.1 and its throwaway key, trusted by nobody.
constexpr const char* SelfSignedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUaQcr2GLxFcbBWKgB6tDkUewCYrYwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI3MDEwMTAzMjQ0MFoYDzIxMjYxMjA4
MDMyNDQwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATV8jd3Z1IzNZOMFiX4A2UCO7JFA9EZG6sc7b4IWgU/HqduD0pv6Bho
PYh3FNltCIkDeX33mqJyOD2fQfpDDgXPo2QwYjAdBgNVHQ4EFgQUue8FwyC7Crki
dvvlmpgKtCNc/IgwHwYDVR0jBBgwFoAUue8FwyC7CrkidvvlmpgKtCNc/IgwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQD5bBPDfrWUNPPSc+hTZtPWLl8Ylm7ez04LwSglwPI/TAIhANMucv2e0kHLaUe+
uQRnRqFj5bw0M+yVJ1/PYc7dmrUX
-----END CERTIFICATE-----
)";
constexpr const char* SelfSignedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgNcIOYjFxJ6gGLEKi
jsepvU7cXUlffEZUjhiedA5RX9uhRANCAATV8jd3Z1IzNZOMFiX4A2UCO7JFA9EZ
G6sc7b4IWgU/HqduD0pv6BhoPYh3FNltCIkDeX33mqJyOD2fQfpDDgXP
-----END PRIVATE KEY-----
)";

TEST(HttpTlsTest, UntrustedCertificateIsRefused) {
    TempFolder folder;
    std::ofstream(folder / "cert.pem") << SelfSignedCertificate;
    std::ofstream(folder / "key.pem") << SelfSignedKey;
    httplib::SSLServer server((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    HttpRequest request;
    request.Url = "https://127.0.0.1:" + std::to_string(port) + "/";
    HttpResponse response = HttpFixture::Fetch(request);
    server.stop();
    serving.join();
    EXPECT_EQ(response.Failure, HttpFailure::NetworkError);
    EXPECT_EQ(response.Body, "");
    EXPECT_NE(response.Error.find("certificate"), std::string::npos) << response.Error;
}

TEST_F(HttpFixture, CallbackRunsOnTheMainThreadThroughTheQueue) {
    ManualClock clock;
    MainThreadDispatcher dispatcher(clock);
    long seenStatus = 0;
    std::thread::id seenOn;
    std::shared_ptr<HttpOperation> operation;
    {
        HttpClient client(&dispatcher);
        HttpRequest request;
        request.Url = Url("/status/201");
        operation = client.Send(request, [&](const HttpResponse& response) {
            seenStatus = response.Status;
            seenOn = std::this_thread::get_id();
        });
        WaitUntil([&] { return dispatcher.PendingCount() > 0; });
    }
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(seenStatus, 0);
    dispatcher.Drain();
    EXPECT_EQ(seenStatus, 201);
    EXPECT_EQ(seenOn, std::this_thread::get_id());
}

TEST_F(HttpFixture, AwaitedRequestResumesOnTheMainThread) {
    ManualClock clock;
    MainThreadDispatcher dispatcher(clock);
    MainThreadDispatcher::Scope scope(dispatcher);
    long seenStatus = 0;
    auto body = [&](HttpClient& client, HttpRequest request) -> Task<void> {
        HttpResponse response = co_await client.SendAsync(std::move(request));
        seenStatus = response.Status;
    };
    Task<void> task;
    {
        HttpClient client(&dispatcher);
        HttpRequest request;
        request.Url = Url("/status/404");
        task = body(client, request);
        WaitUntil([&] { return dispatcher.PendingCount() > 0; });
    }
    EXPECT_FALSE(task.IsCompleted());
    dispatcher.Drain();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(seenStatus, 404);
}

TEST_F(HttpFixture, WithoutDispatcherTheCallbackRunsOnTheWorker) {
    std::thread::id seenOn;
    {
        HttpClient client;
        HttpRequest request;
        request.Url = Url("/status/200");
        std::atomic<bool> called{false};
        client.Send(request, [&](const HttpResponse&) {
            seenOn = std::this_thread::get_id();
            called = true;
        });
        WaitUntil([&] { return called.load(); });
    }
    EXPECT_NE(seenOn, std::thread::id());
    EXPECT_NE(seenOn, std::this_thread::get_id());
}

}  // namespace
