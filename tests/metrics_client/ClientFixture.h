/*
 * Lets a test drive a KelvaneClient frame by frame against a local server. Initialize points the
 * client at the server, FinishExchanges waits in real time for replies, and Run moves the manual
 * clock, so waiting for the network does not advance the client's clock. The client is built on
 * first use, which leaves a test free to change replies or stored settings beforehand.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "metrics_client/KelvaneClient.h"
#include "platform/Log.h"
#include "tests/metrics_client/TestServer.h"

namespace KelvaneSdk::Testing {

// A client on a manual clock, an in-memory settings store and a local service.
class ClientFixture : public ::testing::Test {
protected:
    ClientFixture() {
        server.SetDefault("/v1/c", Reply(200, "{}", {{"xp-uid", "user-1"}}));
        server.SetDefault("/v1/i", Reply(200, "ok"));
    }

    // The services point at the fixture's own members, which therefore have to outlive the client.
    KelvaneServices Services() {
        KelvaneServices services;
        services.Clock = &clock;
        services.Settings = &settings;
        services.Http = &http;
        services.Device.Kind = Platform::DeviceKind::Handheld;
        services.Device.ScreenDpi = 400;
        services.Device.ScreenWidth = 1080;
        services.Device.ScreenHeight = 2400;
        services.RequestTimeoutMs = 2000;
        return services;
    }

    KelvaneClient& Client() {
        if (!_client) {
            _client = std::make_unique<KelvaneClient>(Services());
            _client->CurrentLogLevel = KelvaneClient::LogLevel::Debug;
        }
        return *_client;
    }

    void Initialize() { Client().Initialize("app", "secret", server.BaseUrl()); }

    // Steps frames until every exchange has its reply (the clock stands still).
    void FinishExchanges() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // One update before the check lets pending work start its exchange; otherwise the loop
        // might find none in flight and end at once.
        Client().Update();
        while (Client().HasExchangeInFlight() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Client().Update();
        }
        ASSERT_FALSE(Client().HasExchangeInFlight());
    }

    // Moves the clock on in frames of step seconds.
    void Run(double seconds, double step = 0.25) {
        // The last frame is shortened to fit: Run(0.6) steps 0.25, 0.25 and 0.1. The 1e-9 keeps
        // rounding in the sum from adding a tiny extra frame.
        for (double done = 0; done + 1e-9 < seconds; done += step) {
            clock.AdvanceSeconds(std::min(step, seconds - done));
            Client().Update();
        }
    }

    std::string Stored(const std::string& what) const { return settings.GetString(what + "-app"); }
    // A key not in the buffer reads as 0, the same as a stored zero.
    float BufferValue(const std::string& key) {
        return Client().MetricsBuffer().Value(key).value_or(0.0f);
    }

    Platform::LogCapture log;
    TestServer server;
    Platform::ManualClock clock;
    Platform::SettingsStore settings;
    Platform::HttpClient http;

private:
    // Declared last, so it is destroyed before the clock, settings and HTTP client it points at.
    std::unique_ptr<KelvaneClient> _client;
};

}  // namespace KelvaneSdk::Testing
