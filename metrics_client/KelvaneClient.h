#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metrics_client/ConfigCallback.h"
#include "metrics_client/IKelvaneStorage.h"
#include "metrics_client/KelvaneConfig.h"
#include "metrics_client/Label.h"
#include "metrics_client/MetricsContainer.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace KelvaneSdk {

// What the client runs on; the game (or a test) supplies each piece.
struct KelvaneServices {
    const Platform::IClock* Clock = nullptr;  // its real-time seconds are the unscaled clock
    Platform::SettingsStore* Settings = nullptr;
    Platform::HttpClient* Http = nullptr;
    Platform::DeviceFacts Device;
    // A request that takes longer fails, so a stuck upload gives its batch back.
    std::int64_t RequestTimeoutMs = 30000;
};

// The metrics and remote-configuration client: configuration and its listeners, the user
// id, sessions and engagement time, the metric buffer with its stored copy, and the two
// exchanges with the service. Main thread only. Its waits are stepped by Update, once per
// frame, on the services' clock.
class KelvaneClient {
public:
    enum class LogLevel : std::int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

    explicit KelvaneClient(KelvaneServices services);
    KelvaneClient(const KelvaneClient&) = delete;
    KelvaneClient& operator=(const KelvaneClient&) = delete;

    // Lowest level that is logged.
    LogLevel CurrentLogLevel = LogLevel::Info;

    void Initialize(std::string appId, std::string appSecret, std::string apiUrl);
    // Registers listener (once) and hands it the current configuration at once.
    void WatchConfig(const ConfigCallback& configChanged);
    void UnwatchConfig(const ConfigCallback& configChanged);

    void LogAdImpression(std::string_view adPlatform, std::string_view adNetwork,
                         std::string_view adFormat, double revenueUsd);
    void LogAdRequest(std::string_view adPlatform, std::string_view adFormat);
    void LogAdError(std::string_view adPlatform, std::string_view adNetwork,
                    std::string_view adFormat, std::string_view failReason);
    void IncrementCustomMetric(std::string_view name, float value, std::span<Label> labels = {});
    void LogCustomEvent(std::string_view name, std::span<Label> labels);
    void ClearData();

    void Log(LogLevel level, std::string_view message);
    void LogDebug(std::string_view message) { Log(LogLevel::Debug, message); }
    void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
    void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
    void LogError(std::string_view message) { Log(LogLevel::Error, message); }

    // Runtime notifications.
    void OnEnable();
    void OnDisable();
    void OnApplicationPause(bool paused);
    // One frame: finished exchanges, then ended waits.
    void Update();

    bool IsInitialized() const { return _isInitialized; }
    const std::optional<KelvaneConfig>& CurrentConfig() const { return _currentConfig; }
    const std::optional<std::string>& CurrentUid() const { return _currentUid; }
    const MetricsContainer& MetricsBuffer() const { return _metricsCollectionBuffer; }
    bool ConfigIsConsumed() const { return _configIsConsumed; }
    bool IsTrackingSession() const { return _sessionTrackingRoutine.has_value(); }
    bool IsSendScheduled() const { return _waitSendMetricsRoutine.has_value(); }
    // A configuration fetch or an upload is waiting for its reply.
    bool HasExchangeInFlight() const { return _configRequest || !_uploads.empty(); }

private:
    struct Upload {
        std::shared_ptr<Platform::HttpOperation> Request;
        MetricsContainer SendCopy;
    };

    float Now() const;
    void OnSessionStarted();
    void StartSessionTracking();
    void StopAndFlushSessionTracking();
    void IncrementMetricValueInternal(std::string_view name, float value,
                                      std::span<Label> labels = {});
    void NotifyConfigListeners(const KelvaneConfig& config);
    void TrySendMetrics();

    Platform::HttpRequest NewRequest(std::string path, std::string body,
                                     std::string contentType) const;
    bool CheckServiceAddress();
    void StartConfigRequest();
    void FinishConfigRequest(const Platform::HttpResponse& response);
    void StartMetricsUpload();
    void FinishMetricsUpload(Upload& upload);
    // Stores the batches of the uploads still waiting, so none is lost if the run ends.
    void SaveInFlightMetrics();

    KelvaneServices _services;
    const float _waitForSessionTrackingInterval = 15.0f;
    bool _isInitialized = false;
    std::string _apiUrl;
    std::string _appId;
    std::string _appSecret;
    std::optional<std::string> _currentUid;
    std::optional<KelvaneConfig> _currentConfig;
    MetricsContainer _metricsCollectionBuffer;
    std::vector<ConfigCallback> _listeners;
    std::optional<float> _waitSendMetricsRoutine;  // when the pending upload begins
    std::optional<float> _sessionTrackingRoutine;  // when the running interval ends
    float _nextAllowedSendTime = 0.0f;
    std::optional<std::chrono::system_clock::time_point> _lastPauseTime;
    float _lastEngagementPulseTime = 0.0f;
    std::string _logSb;
    bool _configIsConsumed = false;
    std::unique_ptr<IKelvaneStorage> _storage;
    std::shared_ptr<Platform::HttpOperation> _configRequest;
    std::vector<Upload> _uploads;
};

}  // namespace KelvaneSdk
