/*
 * Drives a KelvaneClient over real HTTP against a scripted loopback server and checks what it
 * sends, stores and logs. Config fetches go to /v1/c and bring back an id in the xp-uid header;
 * uploads go to /v1/i and carry the metrics in text form. Scheduling follows a clock that the
 * tests move by hand, but replies arrive in real time, so a test advances the clock to start an
 * upload and then calls Update until no exchange is in flight. The last two tests balance the
 * books across a process that ends mid-upload and across a run of failures: what was recorded must
 * equal what was accepted plus what is stored.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <map>
#include <nlohmann/json.hpp>

#include "metrics_client/DeviceDescription.h"
#include "metrics_client/ServiceAddress.h"
#include "tests/metrics_client/ClientFixture.h"
#include "tests/support/TempFolder.h"

namespace KelvaneSdk {
namespace {

using Testing::Delayed;
using Testing::Dropped;
using Testing::Reply;

class MetricsProtocolTest : public Testing::ClientFixture {};

TEST_F(MetricsProtocolTest, FirstFetchCarriesCredentialsAndDeviceButNoUid) {
    // The reply takes 300 real milliseconds, so the upload falls due while there is still no id to
    // send it with. It is refused before it reaches the network, which the empty /v1/i list at the
    // end confirms.
    server.Script("/v1/c", {Delayed(300, 200)});
    Initialize();
    Run(0.5);  // the upload scheduled by "_s" comes before the fetch reply
    EXPECT_TRUE(log.Contains("[Kelvane] Should retrieve config before sending metrics"));
    FinishExchanges();

    const auto fetches = server.Requests("/v1/c");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].Method, "POST");
    EXPECT_EQ(fetches[0].Header("xp-app-id"), "app");
    EXPECT_EQ(fetches[0].Header("xp-app-secret"), "secret");
    // Without a stored id the header is left out altogether, not sent empty.
    EXPECT_FALSE(fetches[0].HasHeader("xp-uid"));
    EXPECT_EQ(fetches[0].Header("Content-Type"), "application/json");
    // ordered_json keeps the keys in the order they were sent, so the comparison below covers
    // their order too; the plain json type would sort them.
    const auto body = nlohmann::ordered_json::parse(fetches[0].Body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"_sdk", "_unityPlatform", "_unityVersion", "_app",
                                              "_version", "_os", "_deviceModel", "_deviceType",
                                              "_lang", "_tz"}));
    EXPECT_EQ(body["_sdk"], 1);
    EXPECT_EQ(body["_deviceType"], "phone");
    EXPECT_TRUE(server.Requests("/v1/i").empty());
}

TEST_F(MetricsProtocolTest, ReplyIsStoredAndHandedToListeners) {
    server.SetDefault("/v1/c", Reply(200, R"({"a":1})", {{"xp-uid", "u-42"}}));
    Initialize();
    // The listener has been called twice by the time the exchange ends. It reads the flag from
    // inside the call, where it is still false; the flag reads true only after the listener has
    // returned.
    std::vector<bool> consumedWhenCalled;
    Client().WatchConfig(ConfigCallback(
        [&](const KelvaneConfig&) { consumedWhenCalled.push_back(Client().ConfigIsConsumed()); }));
    FinishExchanges();
    EXPECT_EQ(Stored("xp-uid"), "u-42");
    EXPECT_EQ(Stored("xp-config"), R"({"a":1})");
    EXPECT_EQ(Client().CurrentConfig()->GetIntOrDefault("a", 0), 1);
    EXPECT_EQ(consumedWhenCalled, (std::vector<bool>{false, false}));  // cleared before telling
    EXPECT_TRUE(Client().ConfigIsConsumed());
    EXPECT_TRUE(Client().IsSendScheduled());
    EXPECT_TRUE(log.Contains("[Kelvane] Received config {\"a\":1} for UID: u-42"));

    // The next run sends the stored id.
    Client().ClearData();
}

TEST_F(MetricsProtocolTest, NextRunSendsTheStoredUid) {
    // The id is in the settings before the client starts, so its very first fetch already carries
    // it.
    settings.SetString("xp-uid-app", "u-7");
    Initialize();
    FinishExchanges();
    EXPECT_EQ(server.Requests("/v1/c").at(0).Header("xp-uid"), "u-7");
}

struct BadReplyCase {
    const char* Name;
    Testing::ScriptedReply Reply;
    // Text the log must contain. The dropped case stops after the colon because the rest describes
    // a transport error whose wording is not fixed here.
    const char* Logged;
};

// A reply is taken whole or not at all. A status of 200 with an HTML body and the id "new" leaves
// both the old id and the old config in place, in the settings as well as in the running client.
TEST_F(MetricsProtocolTest, UnusableRepliesKeepWhatWeHave) {
    // The id with a control character is written as two literals because \x01b would be read as a
    // single hex escape. The oversized body has 1048576 letters plus 8 bytes of JSON around them,
    // so it passes the limit by just those 8 bytes.
    const BadReplyCase cases[] = {
        {"error status", Reply(500, "{}", {{"xp-uid", "new"}}),
         "[Kelvane] Failed to obtain config: HTTP 500"},
        {"dropped", Dropped(), "[Kelvane] Failed to obtain config: "},
        {"not json", Reply(200, "<html>oops</html>", {{"xp-uid", "new"}}),
         "[Kelvane] Failed to obtain config: the reply is not a JSON object"},
        {"empty body", Reply(200, "", {{"xp-uid", "new"}}),
         "[Kelvane] Failed to obtain config: the reply is not a JSON object"},
        {"control in uid",
         Reply(200, "{}",
               {{"xp-uid",
                 "a\x01"
                 "b"}}),
         "[Kelvane] Failed to obtain config: the reply's xp-uid holds control characters"},
        {"too large",
         Reply(200, "{\"a\":\"" + std::string(1024 * 1024, 'x') + "\"}", {{"xp-uid", "new"}}),
         "[Kelvane] Failed to obtain config: the reply is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        // Each case gets its own store and client, so nothing kept or replaced by one case can
        // hide the result of the next.
        Platform::SettingsStore store;
        store.SetString("xp-uid-app", "old");
        store.SetString("xp-config-app", R"({"k":5})");
        KelvaneServices services = Services();
        services.Settings = &store;
        server.Script("/v1/c", {c.Reply});
        log.Clear();
        KelvaneClient client(services);
        client.Initialize("app", "secret", server.BaseUrl());
        // Waits on the real network while the hand-moved clock stands still.
        while (client.HasExchangeInFlight())
            client.Update();
        EXPECT_TRUE(log.Contains(c.Logged)) << c.Name;
        EXPECT_EQ(store.GetString("xp-uid-app"), "old") << c.Name;
        EXPECT_EQ(store.GetString("xp-config-app"), R"({"k":5})") << c.Name;
        EXPECT_EQ(client.CurrentConfig()->GetIntOrDefault("k", 0), 5) << c.Name;
        EXPECT_EQ(client.CurrentUid(), "old") << c.Name;
        // Even a reply of a megabyte must not end up in the log at full length.
        for (const auto& line : log.Lines())
            EXPECT_LT(line.Text.size(), 2000u) << c.Name;
    }
}

TEST_F(MetricsProtocolTest, LongRepliesAreLoggedCutWithTheirLength) {
    // 200000 letters plus 8 bytes of JSON around them make the 200008 bytes that the log line has
    // to report. The stored config is not cut, only the logged one.
    const std::string config = "{\"a\":\"" + std::string(200000, 'y') + "\"}";
    server.SetDefault("/v1/c", Reply(200, config, {{"xp-uid", "u-1"}}));
    Initialize();
    FinishExchanges();
    EXPECT_EQ(Stored("xp-config"), config);
    // Stays empty if no line has the expected start, and the search below then fails.
    std::string received;
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.Text.size(), 2000u);
        if (line.Text.rfind("[Kelvane] Received config {\"a\":\"yyy", 0) == 0)
            received = line.Text;
    }
    EXPECT_NE(received.find("(200008 bytes in all) for UID: u-1"), std::string::npos) << received;
}

TEST_F(MetricsProtocolTest, ReplyWithoutUidStoresTheEmptyIdAndUploadsStayRefused) {
    // This reply is valid, so unlike the unusable ones it does replace the stored id, here with an
    // empty one. An empty id counts as no id, so the upload that falls due within the next second
    // is refused.
    server.SetDefault("/v1/c", Reply(200, "{}"));
    settings.SetString("xp-uid-app", "old");
    Initialize();
    FinishExchanges();
    EXPECT_EQ(Stored("xp-uid"), "");
    Run(1);
    EXPECT_TRUE(log.Contains("[Kelvane] Should retrieve config before sending metrics"));
}

TEST_F(MetricsProtocolTest, UploadSendsTheTextFormWithItsHeaders) {
    settings.SetString("xp-uid-app", "u-1");
    // The failed fetch leaves the stored "u-1" in place, which is all an upload needs.
    server.Script("/v1/c", {Reply(500)});
    Initialize();
    FinishExchanges();
    // Half a second on the clock is enough for the first upload to fall due; the next one needs
    // the longer run of 20 seconds further down.
    Run(0.5);
    FinishExchanges();
    Client().WatchConfig(ConfigCallback([](const KelvaneConfig&) {}));  // consumes
    Client().IncrementCustomMetric("x", 2);
    Run(20);
    FinishExchanges();

    const auto uploads = server.Requests("/v1/i");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].Body, "_s 1\n");
    EXPECT_EQ(uploads[0].Header("Content-Type"), "text/plain");
    EXPECT_EQ(uploads[0].Header("xp-uid"), "u-1");
    EXPECT_EQ(uploads[0].Header("xp-app-id"), "app");
    EXPECT_EQ(uploads[0].Header("xp-app-secret"), "secret");
    // Before any listener has consumed the config the header is absent, not "0".
    EXPECT_FALSE(uploads[0].HasHeader("xp-config-consumed"));
    EXPECT_EQ(uploads[1].Header("xp-config-consumed"), "1");
    EXPECT_TRUE(log.Contains("[Kelvane] Metrics sent successfully"));
    // Success clears both the buffer and its stored copy, so a later run does not send the same
    // batch again.
    EXPECT_EQ(Client().MetricsBuffer().Count(), 0u);
    EXPECT_EQ(Stored("xp-metrics"), "");
}

TEST_F(MetricsProtocolTest, FailedUploadIsRestoredAndMergedIntoTheNext) {
    settings.SetString("xp-uid-app", "u-1");
    server.SetDefault("/v1/c", Reply(500));
    // Only the first upload fails; the next one gets the path's default reply.
    server.Script("/v1/i", {Reply(503)});
    Initialize();
    FinishExchanges();
    Run(0.5);
    Client().IncrementCustomMetric("during", 1);  // recorded while the upload is in flight
    FinishExchanges();
    EXPECT_TRUE(log.Contains("[Kelvane] Failed to send metrics: HTTP 503"));
    // The failed batch goes back into the buffer beside what was recorded meanwhile. The stored
    // copy has to match at once, or a run that ended here would lose the batch.
    EXPECT_EQ(BufferValue("_s"), 1.0f);
    EXPECT_EQ(Stored("xp-metrics"), Client().MetricsBuffer().ToString());

    Client().IncrementCustomMetric("during", 1);
    Run(20);
    FinishExchanges();
    const auto uploads = server.Requests("/v1/i");
    ASSERT_EQ(uploads.size(), 2u);
    MetricsContainer second;
    second.AddFrom(uploads[1].Body);
    // One "during" from the time of the failed upload and one from after it make 2, while "_s" is
    // merged back once and stays 1.
    EXPECT_EQ(second.Value("during"), 2.0f);
    EXPECT_EQ(second.Value("_s"), 1.0f);
}

TEST_F(MetricsProtocolTest, StuckUploadTimesOutAndKeepsItsBatch) {
    settings.SetString("xp-uid-app", "u-1");
    server.SetDefault("/v1/c", Reply(500));
    // The answer would take 1500 ms, far beyond the 200 ms the client is given below, so the
    // client gives up first.
    server.Script("/v1/i", {Delayed(1500, 200)});
    KelvaneServices services = Services();
    services.RequestTimeoutMs = 200;
    KelvaneClient client(services);
    client.Initialize("app", "secret", server.BaseUrl());
    clock.AdvanceSeconds(0.5);
    client.Update();
    // The batch leaves the buffer as soon as the upload starts; the timeout then has to bring it
    // back.
    EXPECT_EQ(client.MetricsBuffer().Count(), 0u);
    while (client.HasExchangeInFlight())
        client.Update();
    EXPECT_TRUE(log.Contains("[Kelvane] Failed to send metrics: "));
    EXPECT_EQ(client.MetricsBuffer().Value("_s"), 1.0f);
}

TEST_F(MetricsProtocolTest, PlainHttpIsRefusedExceptOnLoopback) {
    settings.SetString("xp-uid-app", "u-1");
    // With a refused address neither the fetch nor the upload starts, and the metrics stay in the
    // buffer.
    Client().Initialize("app", "secret", "http://metrics.example.com");
    Run(1);
    EXPECT_FALSE(Client().HasExchangeInFlight());
    EXPECT_TRUE(
        log.Contains("[Kelvane] The service address must use HTTPS: http://metrics.example.com"));
    EXPECT_EQ(BufferValue("_s"), 1.0f);

    // The scheme is matched without regard to case, and the host must be a loopback host exactly.
    // A host that merely begins with the loopback address is refused, and so is one that follows
    // an @, since the text before the @ is user information and not the host. HTTPS with no host
    // is refused as well.
    const std::pair<const char*, bool> addresses[] = {
        {"https://metrics.example.com", true},
        {"HTTPS://x.example", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://[::1]:99/base", true},
        {"http://example.com", false},
        {"http://127.0.0.1.evil.com", false},
        {"http://127.0.0.1@evil.com", false},
        {"ftp://127.0.0.1", false},
        {"", false},
        {"https://", false},
    };
    for (const auto& [url, allowed] : addresses)
        EXPECT_EQ(IsAllowedServiceAddress(url), allowed) << url;
}

struct DeviceCase {
    Platform::DeviceKind Kind;
    float Dpi;
    int Width;
    int Height;
    const char* Type;
};

TEST(DeviceDescription, DeviceTypeFollowsKindAndDiagonal) {
    // The diagonal in inches is the root of width² + height², divided by the dpi. 1080 x 2400 at
    // 400 dpi gives about 6.6, a phone; 1536 x 2048 at 264 dpi gives 2560 / 264, about 9.7, a
    // tablet. The limit of 7 belongs to the tablets. A dpi of zero or less gives no size, so the
    // type stays "handheld", and the other kinds ignore the size.
    const DeviceCase cases[] = {
        {Platform::DeviceKind::Handheld, 0, 1080, 2400, "handheld"},
        {Platform::DeviceKind::Handheld, -1, 1080, 2400, "handheld"},
        {Platform::DeviceKind::Handheld, 400, 1080, 2400, "phone"},
        {Platform::DeviceKind::Handheld, 264, 1536, 2048, "tablet"},
        {Platform::DeviceKind::Handheld, 1, 7, 0, "tablet"},  // exactly 7 inches
        {Platform::DeviceKind::Desktop, 96, 1920, 1080, "desktop"},
        {Platform::DeviceKind::Console, 0, 0, 0, "console"},
        {Platform::DeviceKind::Unknown, 0, 0, 0, "unknown"},
    };
    for (const auto& c : cases) {
        Platform::DeviceFacts device;
        device.Kind = c.Kind;
        device.ScreenDpi = c.Dpi;
        device.ScreenWidth = c.Width;
        device.ScreenHeight = c.Height;
        EXPECT_EQ(DeviceDescription::DeviceType(device), c.Type);
    }
}

TEST(DeviceDescription, DevelopmentFlagOnlyInDevelopmentBuilds) {
    Platform::DeviceFacts device;
    device.PlatformName = "Android";
    device.CultureName = "";
    device.TimeZoneDisplay = "(UTC+01:00) Europe/Berlin";
    device.IsDevelopmentBuild = false;
    const std::string release = DeviceDescription::Build(device);
    // A release build leaves the field out instead of writing false.
    EXPECT_EQ(release.find("\"_dev\""), std::string::npos);
    EXPECT_NE(release.find(R"("_unityPlatform":"Android")"), std::string::npos);
    // An empty culture name is still sent, as an empty string.
    EXPECT_NE(release.find(R"("_lang":"")"), std::string::npos);
    device.IsDevelopmentBuild = true;
    const std::string dev = DeviceDescription::Build(device);
    // The flag comes last, after the fields that each build sends.
    EXPECT_TRUE(dev.ends_with(R"(,"_dev":true})"));
}

// Records a known set of metrics while the service misbehaves in every way, then recovers:
// what the service accepted plus what is stored equals what was recorded.
// The first run: its upload never gets an answer, more metrics come, the store reaches disk
// (as the game's save does) and the process ends with no shutdown step at all.
[[noreturn]] void RecordUntilTheRunEnds(const std::filesystem::path& file, const std::string& url) {
    Platform::LogCapture quiet;
    Platform::ManualClock clock;
    // Opens the file the parent has seeded with an id. The silent server never answers the config
    // fetch, so only that stored id lets the upload start.
    Platform::SettingsStore settings(file);
    Platform::HttpClient http;
    KelvaneServices services;
    services.Clock = &clock;
    services.Settings = &settings;
    services.Http = &http;
    KelvaneClient client(services);
    client.Initialize("app", "secret", url);
    for (int i = 0; i < 3; ++i)
        client.IncrementCustomMetric("m", 1);
    clock.AdvanceSeconds(1);
    client.Update();  // the upload starts and hangs
    // An exchange in flight could be just the hanging fetch; the empty buffer shows that the batch
    // of three has really left it.
    const bool uploading = client.HasExchangeInFlight() && client.MetricsBuffer().Count() == 0;
    for (int i = 0; i < 2; ++i)
        client.IncrementCustomMetric("m", 1);
    // The last write of this run: it puts the batch in flight and the two later metrics on disk.
    // _exit then skips destructors and exit handlers, and its code 3 tells the parent that the
    // upload had not started.
    settings.Flush();
    ::_exit(uploading ? 0 : 3);
}

// The first run is a child forked before this process starts a thread of its own: a thread
// still starting at the fork can leave the child its allocator's lock, taken for good.
TEST(MetricsRunsTest, BatchInFlightWhenTheRunEndsIsSentOnceNextRun) {
    Gravlen::Testing::TempFolder folder;
    const auto file = folder.Path() / "settings.json";
    {
        // The block ends this store's life before the child opens the same file.
        Platform::SettingsStore seed(file);
        seed.SetString("xp-uid-app", "u-1");
        seed.Flush();
    }
    // Takes connections and never answers.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one and getsockname reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections into this queue without any accept call, so the client
    // connects, sends and then waits for an answer.
    ASSERT_EQ(::listen(silent, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never returns from this call, so the rest of the test runs in the parent alone.
    if (child == 0)
        RecordUntilTheRunEnds(file, silentUrl);
    int status = 0;
    // The parent waits for the child to end before it opens the settings file itself.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(silent);
    // WIFEXITED also catches a child that was ended by a signal and so has no exit code.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run failed";

    // Borrows the fixture's server and clock without making this a fixture test. The using lines
    // open its members to this function, and TestBody is pure virtual in gtest, so it needs a body
    // before an object can be made. It is created after the fork because the server starts a
    // thread.
    struct SecondRun : Testing::ClientFixture {
        using ClientFixture::clock;
        using ClientFixture::server;
        using ClientFixture::Services;
        void TestBody() override {}
    } run;
    Platform::SettingsStore store(file);
    KelvaneServices services = run.Services();
    services.Settings = &store;
    KelvaneClient client(services);
    client.Initialize("app", "secret", run.server.BaseUrl());
    // Eight steps of 0.25 seconds give two seconds of client time, and each step finishes its
    // exchanges before the clock moves on.
    for (int frame = 0; frame < 8; ++frame) {
        run.clock.AdvanceSeconds(0.25);
        client.Update();
        while (client.HasExchangeInFlight())
            client.Update();
    }
    MetricsContainer accepted;
    for (const auto& upload : run.server.Requests("/v1/i")) {
        MetricsContainer batch;
        batch.AddFrom(upload.Body);
        accepted.Add(batch);
    }
    // Three from the batch in flight plus two from the buffer. A total of 2 would mean the batch
    // was lost, and 8 that it was sent twice.
    EXPECT_EQ(accepted.Value("m"), 5.0f);
    EXPECT_EQ(accepted.Value("_s"), 2.0f);  // one session each run
    EXPECT_EQ(client.MetricsBuffer().Count(), 0u);
    // The separate copy of the batch has to go once it is accounted for, or the following run
    // would send it again.
    EXPECT_FALSE(store.HasKey("xp-metrics-inflight-app"));
}

TEST_F(MetricsProtocolTest, NoMetricIsLostUnderFaults) {
    settings.SetString("xp-uid-app", "u-1");
    server.SetDefault("/v1/c", Reply(500));
    // The delayed replies carry 503 and 500 on purpose. The server records its status even when
    // the client has timed out, so a delayed 200 would count the batch as accepted while the
    // client also restores it. The garbage body comes with 200 and counts as accepted, since the
    // status alone decides.
    server.Script("/v1/i",
                  {Reply(500), Dropped(), Reply(302), Delayed(400, 503), Reply(404, "nope"),
                   Dropped(), Reply(200, "\x01garbage{{"), Reply(502), Delayed(400, 500)});
    KelvaneServices services = Services();
    // Shorter than the 400 ms of the delayed replies, so those end as timeouts.
    services.RequestTimeoutMs = 150;
    KelvaneClient client(services);
    client.Initialize("app", "secret", server.BaseUrl());

    std::map<std::string, float> recorded;
    auto pump = [&] {
        while (client.HasExchangeInFlight())
            client.Update();
    };
    for (int step = 0; step < 400; ++step) {
        clock.AdvanceSeconds(0.5);
        client.Update();
        // True for 134 of the 400 steps, so "kills" must add up to 134.
        if (step % 3 == 0) {
            client.IncrementCustomMetric("kills", 1);
            recorded["kills"] += 1;
        }
        if (step % 7 == 0) {
            client.LogAdImpression("MAX", "Net\r\nforged 1000", "Rewarded", 0.5);
            // One impression adds 1 to "_adi" and its revenue to "_adr" under the same labels. The
            // 58 impressions give 58 and 58 x 0.5 = 29, which floats hold exactly. The line break
            // in the network name is expected in escaped form.
            const std::string labels =
                "{_adFormat=\"Rewarded\",_adNetwork=\"Net\\r\\nforged 1000\",_adPlatform=\"MAX\"}";
            recorded["_adi" + labels] += 1;
            recorded["_adr" + labels] += 0.5f;
        }
        if (step % 11 == 0)
            pump();  // some replies arrive while later metrics are being recorded
    }
    pump();
    clock.AdvanceSeconds(30);
    client.Update();  // the last scheduled upload, answered normally
    pump();

    MetricsContainer accounted;
    for (const auto& upload : server.Requests("/v1/i")) {
        // Only batches answered with 200 count as accepted; a dropped connection is recorded with
        // status 0.
        if (upload.Status == 200) {
            MetricsContainer batch;
            batch.AddFrom(upload.Body);
            accounted.Add(batch);
        }
    }
    MetricsContainer stored;
    stored.AddFrom(settings.GetString("xp-metrics-app"));
    // The stored copy must match the buffer, so using it as the remainder also covers what the
    // client still holds.
    EXPECT_EQ(stored.ToString(), client.MetricsBuffer().ToString());
    accounted.Add(stored);
    for (const auto& [key, value] : recorded)
        EXPECT_FLOAT_EQ(accounted.Value(key).value_or(0), value) << key;
    EXPECT_FALSE(accounted.Value("forged"));
    // At least nine uploads, which means that all nine scripted replies were used.
    EXPECT_GT(server.Requests("/v1/i").size(), 8u);
}

}  // namespace
}  // namespace KelvaneSdk
