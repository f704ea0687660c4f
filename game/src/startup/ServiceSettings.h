#pragma once

#include <filesystem>
#include <string>

namespace Gravlen {

// Where the outside services live and the metrics credentials. Never shipped: each comes
// from its environment variable, else from "services.json" in the data folder, else stays
// empty (the country lookup then fails and the metrics client keeps its buffer).
struct ServiceSettings {
    static constexpr const char* FileName = "services.json";

    // Base address of the IP-to-country lookup; "/json" is appended.
    std::string CountryLookupAddress;  // $GRAVLEN_COUNTRY_LOOKUP_URL, "CountryLookupAddress"
    // Base address of the metrics service, without a trailing slash.
    std::string MetricsAddress;  // $GRAVLEN_METRICS_URL, "MetricsAddress"
    std::string MetricsAppId;    // $GRAVLEN_METRICS_APP_ID, "MetricsAppId"
    // A credential: never logged.
    std::string MetricsAppSecret;  // $GRAVLEN_METRICS_APP_SECRET, "MetricsAppSecret"

    // dataFolder empty: the environment only. A file that cannot be read or parsed is
    // skipped with a warning naming it.
    static ServiceSettings Load(const std::filesystem::path& InDataFolder);
};

}  // namespace Gravlen
