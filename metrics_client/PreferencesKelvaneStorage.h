/*
 * Keeps the client's uid, JSON config and two separate sets of metrics, the current buffer and the
 * in-flight one, behind the IKelvaneStorage interface. The in-flight set has its own load and
 * save, so the two can be written independently.
 */
#pragma once

#include <string>

#include "metrics_client/IKelvaneStorage.h"
#include "platform/Settings.h"

namespace KelvaneSdk {

// The storage in the settings store, under keys that end in the application id.
class PreferencesKelvaneStorage final : public IKelvaneStorage {
public:
    PreferencesKelvaneStorage(Platform::SettingsStore& settings, const std::string& appId);

    std::string GetUid() override;
    void SetUid(std::string_view uid) override;
    std::string GetJsonConfig() override;
    void SetJsonConfig(std::string_view jsonConfig) override;
    void LoadMetricsReplacingInto(MetricsContainer& buffer) override;
    void SaveMetrics(const MetricsContainer& buffer) override;
    void LoadInFlightMetricsInto(MetricsContainer& buffer) override;
    void SaveInFlightMetrics(const MetricsContainer& inFlight) override;
    void Clear() override;

private:
    // A plain pointer that the class does not own: the settings store must outlive this object.
    Platform::SettingsStore* _settings;
    std::string _uid;
    std::string _config;
    std::string _metrics;
    std::string _inFlight;
};

}  // namespace KelvaneSdk
