/*
 * Stores the user id, the configuration text and two sets of metrics in a settings store, each
 * under its own key. Metrics travel as the container's text form, written by ToString and read
 * back by AddFrom. The waiting metrics and those being uploaded have separate keys, so saving one
 * set does not overwrite the other.
 */
#include "metrics_client/PreferencesKelvaneStorage.h"

#include "metrics_client/MetricsContainer.h"

namespace KelvaneSdk {

// The app id ends each key, so apps sharing a store stay apart: "demo" gives "xp-uid-demo". The
// store is not owned and must outlive this object.
PreferencesKelvaneStorage::PreferencesKelvaneStorage(Platform::SettingsStore& settings,
                                                     const std::string& appId)
    : _settings(&settings),
      _uid("xp-uid-" + appId),
      _config("xp-config-" + appId),
      _metrics("xp-metrics-" + appId),
      _inFlight("xp-metrics-inflight-" + appId) {}

std::string PreferencesKelvaneStorage::GetUid() {
    return _settings->GetString(_uid, "");
}

void PreferencesKelvaneStorage::SetUid(std::string_view uid) {
    _settings->SetString(_uid, std::string(uid));
}

std::string PreferencesKelvaneStorage::GetJsonConfig() {
    return _settings->GetString(_config, "");
}

void PreferencesKelvaneStorage::SetJsonConfig(std::string_view jsonConfig) {
    _settings->SetString(_config, std::string(jsonConfig));
}

void PreferencesKelvaneStorage::LoadMetricsReplacingInto(MetricsContainer& buffer) {
    buffer.Clear();
    const std::string text = _settings->GetString(_metrics, "");
    if (!text.empty())
        buffer.AddFrom(text);
}

void PreferencesKelvaneStorage::SaveMetrics(const MetricsContainer& buffer) {
    _settings->SetString(_metrics, buffer.ToString());
}

// Adds to the buffer without clearing it, so call it after LoadMetricsReplacingInto, which would
// wipe what this added.
void PreferencesKelvaneStorage::LoadInFlightMetricsInto(MetricsContainer& buffer) {
    const std::string text = _settings->GetString(_inFlight, "");
    if (!text.empty())
        buffer.AddFrom(text);
}

void PreferencesKelvaneStorage::SaveInFlightMetrics(const MetricsContainer& inFlight) {
    // With nothing in flight the key is removed, so an old batch is not loaded and counted again.
    if (inFlight.Count() == 0)
        _settings->DeleteKey(_inFlight);
    else
        _settings->SetString(_inFlight, inFlight.ToString());
}

void PreferencesKelvaneStorage::Clear() {
    _settings->DeleteKey(_uid);
    _settings->DeleteKey(_config);
    _settings->DeleteKey(_metrics);
    _settings->DeleteKey(_inFlight);
}

}  // namespace KelvaneSdk
