#pragma once

#include <string>
#include <string_view>

namespace KelvaneSdk {

class MetricsContainer;

// What the client keeps between runs: the user id, the raw configuration, the metrics not
// yet sent and those of the uploads still waiting for the service's answer.
class IKelvaneStorage {
public:
    virtual ~IKelvaneStorage() = default;
    virtual std::string GetUid() = 0;
    virtual void SetUid(std::string_view uid) = 0;
    virtual std::string GetJsonConfig() = 0;
    virtual void SetJsonConfig(std::string_view jsonConfig) = 0;
    virtual void LoadMetricsReplacingInto(MetricsContainer& buffer) = 0;
    virtual void SaveMetrics(const MetricsContainer& buffer) = 0;
    // Adds the stored in-flight metrics to buffer.
    virtual void LoadInFlightMetricsInto(MetricsContainer& buffer) = 0;
    // Replaces the stored in-flight metrics; an empty container removes them.
    virtual void SaveInFlightMetrics(const MetricsContainer& inFlight) = 0;
    virtual void Clear() = 0;
};

}  // namespace KelvaneSdk
