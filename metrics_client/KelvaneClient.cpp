/*
 * Counts named, labelled metrics, keeps them in a store and uploads them in batches, while
 * fetching a configuration and user id from the service and passing the configuration to
 * listeners. Initialize loads the stored state, requests the configuration and opens a session.
 * Update drives the rest: it collects finished requests and compares the clock with two due times,
 * one for sending and one for engagement. A batch moves from the buffer into an upload's copy, and
 * back if the upload fails. No locks are taken, so calls belong on one thread, and uploads wait
 * until a user id is known.
 */
#include "metrics_client/KelvaneClient.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "metrics_client/DeviceDescription.h"
#include "metrics_client/InvariantNumber.h"
#include "metrics_client/PreferencesKelvaneStorage.h"
#include "metrics_client/ServiceAddress.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace KelvaneSdk {

namespace {

constexpr float LongPauseSeconds = 30.0f;
constexpr float MinimumSendWait = 0.5f;
constexpr float SendSpacing = 20.0f;
// A quarter of a minute is 15 seconds. Update credits this fixed amount per pulse, so it has to
// agree with _waitForSessionTrackingInterval, which is in seconds.
constexpr float EngagementMinutesPerInterval = 0.25f;
// Far above any real configuration or upload answer; a larger reply is refused unread.
constexpr std::size_t MaxReplyBytes = 1024 * 1024;

// Accepts 1 to 100 ASCII letters, digits, hyphens and underscores. A leading underscore passes
// here; IncrementCustomMetric rejects it separately.
bool IsValidMetricName(std::string_view name) {
    if (name.empty() || name.size() > 100)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// A user id ends up in a request header; control characters there would forge headers.
bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Without the cast, bytes of UTF-8 text could be negative where char is signed and would
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// Only 2xx: redirects are not followed, so a 3xx reply never reached the service.
bool Succeeded(const Platform::HttpResponse& response) {
    return response.Failure == Platform::HttpFailure::None && response.Status >= 200 &&
           response.Status < 300;
}

std::string ErrorText(const Platform::HttpResponse& response) {
    if (!response.Error.empty())
        return response.Error;
    return "HTTP " + std::to_string(response.Status);
}

std::string WholeSeconds(double seconds) {
    char buffer[32];
    // Fixed notation with precision 0 rounds to a whole number, so 42.6 becomes "43".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

}  // namespace

KelvaneClient::KelvaneClient(KelvaneServices services) : _services(std::move(services)) {
    // Checked once here because the other methods use these three pointers without testing them.
    if (_services.Clock == nullptr || _services.Settings == nullptr || _services.Http == nullptr)
        throw Platform::ArgumentNullError("KelvaneClient needs a clock, a settings store and HTTP");
}

float KelvaneClient::Now() const {
    return static_cast<float>(_services.Clock->RealtimeSinceStartup());
}

void KelvaneClient::Initialize(std::string appId, std::string appSecret, std::string apiUrl) {
    // Initialization happens once; a second call changes neither the credentials nor the address.
    if (_isInitialized) {
        LogWarning("Client is already initialized");
        return;
    }
    // The id is a credential: only whether one was given is logged.
    LogInfo(std::string("Initializing with App Id: ") + (appId.empty() ? "(none)" : "(set)"));
    _metricsCollectionBuffer.Clear();
    _apiUrl = std::move(apiUrl);
    _appId = std::move(appId);
    _appSecret = std::move(appSecret);

    // The store is built from _appId, so the id must be assigned first.
    _storage = std::make_unique<PreferencesKelvaneStorage>(*_services.Settings, _appId);
    _currentUid = _storage->GetUid();

    const std::string stored = _storage->GetJsonConfig();
    if (stored.empty()) {
        LogDebug("No existing config found, using empty config");
        // An empty configuration still counts as one: WatchConfig will call a new listener with it
        // at once. Listeners already registered are not told, unlike in the stored case below.
        _currentConfig = KelvaneConfig::FromJson("{}");
    } else {
        _currentConfig = KelvaneConfig::FromJson(stored);
        LogDebug("Loaded config from json: " + Platform::Log::Excerpt(stored));
        NotifyConfigListeners(*_currentConfig);
    }

    _storage->LoadMetricsReplacingInto(_metricsCollectionBuffer);
    // Batches whose upload never got its answer (the last run ended first) are sent again.
    MetricsContainer unanswered;
    _storage->LoadInFlightMetricsInto(unanswered);
    if (unanswered.Count() > 0) {
        _metricsCollectionBuffer.Add(unanswered);
        // The merged buffer is saved before the in-flight record is emptied, so at no step is a
        // batch missing from both.
        _storage->SaveMetrics(_metricsCollectionBuffer);
        _storage->SaveInFlightMetrics(MetricsContainer());
    }
    _isInitialized = true;
    LogDebug("Current UID: " + (_currentUid ? *_currentUid : std::string("null")) +
             ", Metrics in buffer: " + std::to_string(_metricsCollectionBuffer.Count()));
    StartConfigRequest();
    OnSessionStarted();
}

// ---- Sessions and engagement ----------------------------------------------------------

void KelvaneClient::OnSessionStarted() {
    LogDebug("OnSessionStarted");
    IncrementMetricValueInternal("_s", 1.0f);
    // Books the engagement time still open from the previous stretch before a new one begins.
    // After a long pause there is normally none, because pausing has already booked it.
    StopAndFlushSessionTracking();
    StartSessionTracking();
}

void KelvaneClient::StartSessionTracking() {
    _lastEngagementPulseTime = Now();
    // Despite its name this holds a due time, not a running task. A set value means tracking is
    // on, and Update compares it with the clock.
    _sessionTrackingRoutine = _lastEngagementPulseTime + _waitForSessionTrackingInterval;
}

void KelvaneClient::StopAndFlushSessionTracking() {
    if (!_sessionTrackingRoutine)
        return;
    // Books the part of an interval since the last pulse, in minutes: 12 seconds add 0.2. One
    // second or less is dropped.
    const float elapsed = Now() - _lastEngagementPulseTime;
    if (elapsed > 1.0f)
        IncrementMetricValueInternal("_etm", elapsed / 60.0f);
    _sessionTrackingRoutine.reset();
}

void KelvaneClient::OnApplicationPause(bool paused) {
    if (paused) {
        LogDebug("Application paused");
        _lastPauseTime = _services.Clock->UtcNow();
        StopAndFlushSessionTracking();
        return;
    }
    LogDebug("Application resumed");
    // A resume with no recorded pause has nothing to measure and changes nothing.
    if (!_lastPauseTime)
        return;
    const double elapsed =
        std::chrono::duration<double>(_services.Clock->UtcNow() - *_lastPauseTime).count();
    // Exactly 30 seconds already counts as long and starts a new session.
    if (elapsed >= LongPauseSeconds) {
        LogInfo("Long pause detected (" + WholeSeconds(elapsed) + "s), starting new session");
        OnSessionStarted();
    } else {
        StopAndFlushSessionTracking();
        // A short pause continues the same session. The pulse time restarts from now, so the
        // paused seconds are not counted as engagement.
        StartSessionTracking();
    }
}

void KelvaneClient::OnEnable() {
    if (!_isInitialized)
        return;
    LogDebug("Restoring client state...");
    if (!_storage && !_appId.empty()) {
        LogDebug("Restoring storage...");
        _storage = std::make_unique<PreferencesKelvaneStorage>(*_services.Settings, _appId);
    }
    // OnDisable clears the due time, so tracking starts again here; if it is already running, its
    // current interval is left alone.
    if (!_sessionTrackingRoutine) {
        LogDebug("Restarting session tracking routine...");
        StartSessionTracking();
    }
}

void KelvaneClient::OnDisable() {
    StopAndFlushSessionTracking();
}

void KelvaneClient::Update() {
    if (_configRequest && _configRequest->IsDone()) {
        // The local keeps the request alive while its reply is being read, and the member is
        // already empty when listeners run.
        const auto request = std::move(_configRequest);
        _configRequest.reset();
        FinishConfigRequest(request->Response());
    }
    for (std::size_t i = 0; i < _uploads.size();) {
        if (!_uploads[i].Request->IsDone()) {
            ++i;
            continue;
        }
        // Taken out of _uploads before it is finished, because SaveInFlightMetrics rebuilds the
        // stored record from that list and must no longer find this batch. The index stays put,
        // since erasing moves the next upload into this slot.
        Upload upload = std::move(_uploads[i]);
        _uploads.erase(_uploads.begin() + static_cast<std::ptrdiff_t>(i));
        FinishMetricsUpload(upload);
    }
    const float now = Now();
    if (_waitSendMetricsRoutine && now >= *_waitSendMetricsRoutine) {
        // Cleared before the upload starts so that the next metric can schedule another send. Left
        // set, it would make TrySendMetrics return early.
        _waitSendMetricsRoutine.reset();
        StartMetricsUpload();
    }
    if (_sessionTrackingRoutine && now >= *_sessionTrackingRoutine) {
        // Comes after the send check, so a pulse due in the same update goes into the next batch
        // rather than the one just sent.
        IncrementMetricValueInternal("_etm", EngagementMinutesPerInterval);
        if (_sessionTrackingRoutine)
            StartSessionTracking();
    }
}

// ---- Metrics --------------------------------------------------------------------------

void KelvaneClient::IncrementMetricValueInternal(std::string_view name, float value,
                                                 std::span<Label> labels) {
    // Custom, advertising and session metrics all pass through here: the value is added to the
    // buffer, the whole buffer is saved, and a send is scheduled. Saving on every change lets
    // unsent counts be loaded again by the next run's Initialize.
    if (labels.empty()) {
        LogDebug("Incrementing metric: " + std::string(name) + " by " +
                 InvariantNumber::FormatFloat(value));
        _metricsCollectionBuffer.Increment(name, value);
    } else {
        LogDebug("Incrementing metric: " + std::string(name) + " by " +
                 InvariantNumber::FormatFloat(value) + " with " + std::to_string(labels.size()) +
                 " labels");
        _metricsCollectionBuffer.Increment(name, value, labels);
    }
    if (_storage)
        _storage->SaveMetrics(_metricsCollectionBuffer);
    TrySendMetrics();
}

void KelvaneClient::LogAdImpression(std::string_view adPlatform, std::string_view adNetwork,
                                    std::string_view adFormat, double revenueUsd) {
    Label labels[] = {{"_adPlatform", std::string(adPlatform)},
                      {"_adNetwork", std::string(adNetwork)},
                      {"_adFormat", std::string(adFormat)}};
    // One impression gives two metrics with the same labels, a count of one and the revenue, which
    // is narrowed to float.
    IncrementMetricValueInternal("_adi", 1.0f, labels);
    IncrementMetricValueInternal("_adr", static_cast<float>(revenueUsd), labels);
}

void KelvaneClient::LogAdRequest(std::string_view adPlatform, std::string_view adFormat) {
    Label labels[] = {{"_adPlatform", std::string(adPlatform)},
                      {"_adFormat", std::string(adFormat)}};
    IncrementMetricValueInternal("_adreq", 1.0f, labels);
}

void KelvaneClient::LogAdError(std::string_view adPlatform, std::string_view adNetwork,
                               std::string_view adFormat, std::string_view failReason) {
    Label labels[] = {{"_adPlatform", std::string(adPlatform)},
                      {"_adNetwork", std::string(adNetwork)},
                      {"_adFormat", std::string(adFormat)},
                      {"_reason", std::string(failReason)}};
    IncrementMetricValueInternal("_ade", 1.0f, labels);
}

void KelvaneClient::IncrementCustomMetric(std::string_view name, float value,
                                          std::span<Label> labels) {
    if (!_isInitialized) {
        LogWarning("Cannot record metric, Kelvane client is not initialized yet");
        return;
    }
    // Must come before the underscore test: it rejects an empty name, for which front() would be
    // undefined.
    if (!IsValidMetricName(name)) {
        LogError("Invalid metric name: " + Platform::Log::Excerpt(name));
        return;
    }
    if (name.front() == '_') {
        LogError("Custom metrics could not start with _, it is reserved for internal use");
        return;
    }
    IncrementMetricValueInternal(name, value, labels);
}

void KelvaneClient::LogCustomEvent(std::string_view name, std::span<Label> labels) {
    IncrementCustomMetric(name, 1.0f, labels);
}

void KelvaneClient::TrySendMetrics() {
    // A send already waiting will take whatever is in the buffer by then, so a burst of metrics
    // shares one upload.
    if (_waitSendMetricsRoutine)
        return;
    const float now = Now();
    // Keeps planned sends at least 20 seconds apart and delays each by at least half a second to
    // gather a batch. With now at 100 and no limit pending, the send is due at 100.5 and the next
    // is allowed from 120.5; a metric at 101 then waits 19.5 seconds.
    float wait = _nextAllowedSendTime - now;
    if (wait < MinimumSendWait)
        wait = MinimumSendWait;
    LogDebug("Scheduling metric send after " + InvariantNumber::FormatFloat(wait) + "s");
    _waitSendMetricsRoutine = now + wait;
    _nextAllowedSendTime = now + wait + SendSpacing;
}

// ---- Configuration listeners ----------------------------------------------------------

void KelvaneClient::WatchConfig(const ConfigCallback& configChanged) {
    if (!configChanged)
        throw Platform::ArgumentNullError("configChanged");
    // Registering an equal callback twice keeps one entry, but the call below still happens each
    // time.
    if (std::find(_listeners.begin(), _listeners.end(), configChanged) == _listeners.end())
        _listeners.push_back(configChanged);
    if (_currentConfig) {
        // Unlike in NotifyConfigListeners, an exception from the callback reaches the caller here,
        // and the configuration is then not marked as consumed.
        configChanged(*_currentConfig);
        _configIsConsumed = true;
    }
}

void KelvaneClient::UnwatchConfig(const ConfigCallback& configChanged) {
    const auto it = std::find(_listeners.begin(), _listeners.end(), configChanged);
    if (it != _listeners.end())
        _listeners.erase(it);
}

void KelvaneClient::NotifyConfigListeners(const KelvaneConfig& config) {
    // A listener may watch or unwatch while being told; walk the list as it was.
    const std::vector<ConfigCallback> listeners = _listeners;
    // A listener removed during the walk is still told this time. One that throws is logged and
    // does not stop the others, and one normal return is enough to mark the configuration as
    // consumed.
    for (const auto& listener : listeners) {
        if (!listener)
            continue;
        try {
            listener(config);
            _configIsConsumed = true;
        } catch (const std::exception& error) {
            Platform::Log::Error(Platform::ShortTypeName(error) + ": " + error.what());
            LogError("Error while notifying config changes");
        } catch (...) {
            Platform::Log::Error("Exception");
            LogError("Error while notifying config changes");
        }
    }
}

void KelvaneClient::ClearData() {
    // Without a user id, StartMetricsUpload holds back new uploads until a configuration reply
    // brings one. The credentials, the listeners and uploads already under way are left as they
    // are.
    _currentUid.reset();
    _currentConfig.reset();
    _configIsConsumed = false;
    if (_storage)
        _storage->Clear();
    _metricsCollectionBuffer.Clear();
    LogInfo("All stored data is cleared");
}

void KelvaneClient::Log(LogLevel level, std::string_view message) {
    if (level < CurrentLogLevel)
        return;
    // The buffer is a reused member, so the message passed in must not be a view into it.
    _logSb.assign("[Kelvane] ");
    _logSb.append(message);
    switch (level) {
        case LogLevel::Debug:
        case LogLevel::Info:
            Platform::Log::Info(_logSb);
            break;
        case LogLevel::Warning:
            Platform::Log::Warning(_logSb);
            break;
        case LogLevel::Error:
            Platform::Log::Error(_logSb);
            break;
    }
}

// ---- Exchanges with the service -------------------------------------------------------

Platform::HttpRequest KelvaneClient::NewRequest(std::string path, std::string body,
                                                std::string contentType) const {
    Platform::HttpRequest request;
    request.Method = "POST";
    // The paths begin with a slash, so the base address must not end in one.
    request.Url = _apiUrl + path;
    request.Body = std::move(body);
    request.ContentType = std::move(contentType);
    request.TimeoutMs = _services.RequestTimeoutMs;
    request.FollowRedirects = false;  // the secret must not follow a redirect elsewhere
    request.MaxReplyBytes = MaxReplyBytes;
    request.Headers["xp-app-id"] = _appId;
    request.Headers["xp-app-secret"] = _appSecret;
    return request;
}

bool KelvaneClient::CheckServiceAddress() {
    // Both kinds of request check this before NewRequest puts the app secret into the headers.
    if (IsAllowedServiceAddress(_apiUrl))
        return true;
    LogError("The service address must use HTTPS: " + LoggedAddress(_apiUrl));
    return false;
}

void KelvaneClient::StartConfigRequest() {
    if (_appId.empty() || _appSecret.empty()) {
        LogWarning("Trying to request config while not initialized");
        return;
    }
    if (!CheckServiceAddress())
        return;
    LogDebug("Requesting config...");
    Platform::HttpRequest request =
        NewRequest("/v1/c", DeviceDescription::Build(_services.Device), "application/json");
    // Before the service has assigned a user id, the header is left out rather than sent empty.
    if (_currentUid && !_currentUid->empty())
        request.Headers["xp-uid"] = *_currentUid;
    _configRequest = _services.Http->Send(std::move(request));
}

void KelvaneClient::FinishConfigRequest(const Platform::HttpResponse& response) {
    if (!Succeeded(response)) {
        LogWarning("Failed to obtain config: " + ErrorText(response));
        return;
    }
    const std::string& text = response.Body;
    const std::optional<std::string> uid = response.Header("xp-uid");
    // A reply that cannot be used keeps the configuration and user id we have.
    if (uid && HasControlCharacter(*uid)) {
        LogWarning("Failed to obtain config: the reply's xp-uid holds control characters");
        return;
    }
    std::optional<KelvaneConfig> config = KelvaneConfig::TryParse(text);
    if (!config) {
        // An empty body skips the parse message and gets just the general warning below.
        if (!text.empty())
            Platform::Log::Warning("[Kelvane] Failed to parse json config");
        LogWarning("Failed to obtain config: the reply is not a JSON object");
        return;
    }
    // The new configuration has not reached a listener yet. This must be reset before
    // NotifyConfigListeners, which sets it again once one accepts.
    _configIsConsumed = false;
    _currentConfig = std::move(*config);
    _currentUid = uid;
    LogInfo("Received config " + Platform::Log::Excerpt(text) +
            " for UID: " + Platform::Log::Excerpt(_currentUid.value_or("")));
    if (_storage) {
        _storage->SetUid(_currentUid.value_or(""));
        _storage->SetJsonConfig(text);
    }
    NotifyConfigListeners(*_currentConfig);
    // Metrics held back for want of a user id are still in the buffer with no send pending, so one
    // is scheduled now.
    TrySendMetrics();
}

void KelvaneClient::StartMetricsUpload() {
    // This and the following checks return before the buffer is touched, so the metrics stay there
    // for a later send.
    if (_appId.empty() || _appSecret.empty()) {
        LogWarning("Trying to send metrics while not initialized");
        return;
    }
    if (!_currentUid || _currentUid->empty()) {
        LogWarning("Should retrieve config before sending metrics");
        return;
    }
    if (_metricsCollectionBuffer.Count() == 0) {
        LogDebug("No metrics to send");
        return;
    }
    if (!CheckServiceAddress())
        return;
    Upload upload;
    // The upload keeps its own copy and the buffer starts again from empty. Metrics counted while
    // the request runs therefore stay apart from the batch and are not lost or sent twice,
    // whatever the reply.
    upload.SendCopy.Add(_metricsCollectionBuffer);
    _metricsCollectionBuffer.Clear();
    const std::string body = upload.SendCopy.ToString();
    LogDebug("Sending " + std::to_string(upload.SendCopy.Count()) +
             " metrics: " + Platform::Log::Excerpt(body, true));
    Platform::HttpRequest request = NewRequest("/v1/i", body, "text/plain");
    request.Headers["xp-uid"] = *_currentUid;
    if (_configIsConsumed)
        request.Headers["xp-config-consumed"] = "1";
    upload.Request = _services.Http->Send(std::move(request));
    // Must precede SaveInFlightMetrics, which collects the batches to store from this list.
    _uploads.push_back(std::move(upload));
    // The batch moves from the buffer's key to the in-flight key in one store update.
    SaveInFlightMetrics();
    if (_storage)
        _storage->SaveMetrics(_metricsCollectionBuffer);
}

void KelvaneClient::SaveInFlightMetrics() {
    if (!_storage)
        return;
    MetricsContainer inFlight;
    // Several uploads can be open at once when a reply takes longer than the send spacing, so the
    // record is rebuilt from all of them. With none open, an empty container is written, which
    // clears it.
    for (const Upload& upload : _uploads)
        inFlight.Add(upload.SendCopy);
    _storage->SaveInFlightMetrics(inFlight);
}

void KelvaneClient::FinishMetricsUpload(Upload& upload) {
    const Platform::HttpResponse& response = upload.Request->Response();
    if (Succeeded(response)) {
        LogDebug("Metrics sent successfully");
    } else {
        LogWarning("Failed to send metrics: " + ErrorText(response) + ", restoring");
        // Any failure, including a 4xx reply, puts the batch back. Nothing is scheduled here; the
        // batch leaves with the next send, which a later metric or engagement pulse will schedule
        // if none is waiting.
        _metricsCollectionBuffer.Add(upload.SendCopy);
    }
    SaveInFlightMetrics();
    if (_storage)
        _storage->SaveMetrics(_metricsCollectionBuffer);
}

}  // namespace KelvaneSdk
