#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Handle.h"
#include "metrics_client/ConfigCallback.h"
#include "metrics_client/KelvaneClient.h"
#include "platform/DeviceInfo.h"
#include "platform/MainThreadDispatcher.h"

namespace KelvaneSdk {

class KelvaneClientComponent;

// Settings of the facade, given by the game before the first call.
struct KelvaneSettings {
    // The service's base address, without a trailing slash; HTTPS (loopback may use HTTP).
    std::string BaseAddress;
    // The device described to the service; read from the system when none.
    std::optional<Platform::DeviceFacts> Device;
    // Shared HTTP client; the client makes its own when none.
    Platform::HttpClient* Http = nullptr;
    std::int64_t RequestTimeoutMs = 30000;
};

// The game's only entry to the metrics client. Every call may come from any thread: off
// the main thread it is posted to the main thread and repeated there, in posting order.
class Kelvane {
public:
    Kelvane() = delete;

    static void Configure(KelvaneSettings settings);
    static const KelvaneSettings& Settings();

    // Captures the calling thread as the main thread, with its dispatch queue.
    static void InitializeMainThread();
    static bool IsMainThread();
    // Queues action on the main thread, or logs an error and drops it.
    static void PostToMainThread(std::function<void()> action);

    static void Initialize(std::string appId, std::string appSecret,
                           KelvaneClient::LogLevel logLevel);
    static void WatchConfig(ConfigCallback configChanged);
    static void UnwatchConfig(ConfigCallback configChanged);
    static void LogAdImpression(std::string adPlatform, std::string adNetwork, std::string adFormat,
                                double revenueUsd);

    // The live client, or null; never creates one.
    static KelvaneClient* GetInstance();
    // The live client, created on a new persistent object when there is none. Needs a
    // running world on this thread.
    static KelvaneClient& GetOrCreateInstance();

private:
    static KelvaneClientComponent* FindComponent();

    static inline Platform::MainThreadDispatcher* _mainThreadContext = nullptr;
    static inline std::optional<std::thread::id> _mainThreadId;
    static inline Engine::Handle<KelvaneClientComponent> Instance;
    static inline KelvaneSettings _settings;
};

}  // namespace KelvaneSdk
