/*
 * Fills the settings in two passes over one table that ties each environment variable and JSON key
 * to the member they set. The file pass runs first and the environment pass second, so a variable
 * overwrites what the file gave. A bad file costs only its own values: the failure ends in a
 * warning and the environment pass still runs.
 */
#include "game/src/startup/ServiceSettings.h"

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace Gravlen {

namespace {

struct Entry {
    const char* Variable;
    const char* Key;
    std::string ServiceSettings::*Field;
};

// A new setting needs its member in the struct and one row here; both passes then pick it up.
constexpr Entry Entries[] = {
    {"GRAVLEN_COUNTRY_LOOKUP_URL", "CountryLookupAddress", &ServiceSettings::CountryLookupAddress},
    {"GRAVLEN_METRICS_URL", "MetricsAddress", &ServiceSettings::MetricsAddress},
    {"GRAVLEN_METRICS_APP_ID", "MetricsAppId", &ServiceSettings::MetricsAppId},
    {"GRAVLEN_METRICS_APP_SECRET", "MetricsAppSecret", &ServiceSettings::MetricsAppSecret},
};

// The file holds a few addresses and keys.
constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

void ReadFile(const std::filesystem::path& InPath, ServiceSettings& InSettings) {
    if (!Platform::Files::Exists(InPath))
        return;
    try {
        nlohmann::json file;
        try {
            file = nlohmann::json::parse(Platform::Files::ReadAllText(InPath, MaxFileBytes));
        } catch (const nlohmann::json::parse_error& error) {
            // The parser's own message quotes the text it stopped at, which may be a secret.
            throw std::runtime_error("not valid JSON (at byte " + std::to_string(error.byte) + ")");
        }
        if (!file.is_object())
            throw std::runtime_error("the file does not hold a JSON object");
        for (const Entry& entry : Entries) {
            const auto it = file.find(entry.Key);
            // A missing or null key leaves its member empty, while a value of another type rejects
            // the whole file.
            if (it == file.end() || it->is_null())
                continue;
            if (!it->is_string())
                throw std::runtime_error(std::string("\"") + entry.Key + "\" is not a text");
            InSettings.*entry.Field = it->get<std::string>();
        }
    } catch (const std::exception& error) {
        // Rows before the bad one may already be filled in, so all are dropped: with a good
        // MetricsAddress and a number as MetricsAppId, neither is kept.
        InSettings = {};
        Platform::Log::Warning("[Bootstrap] Service settings not read from " + InPath.string() +
                               ": " + error.what());
    }
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& InDataFolder) {
    ServiceSettings settings;
    if (!InDataFolder.empty())
        ReadFile(InDataFolder / FileName, settings);
    for (const Entry& entry : Entries) {
        // A variable set to empty text counts as unset, so it can't blank out a value from the
        // file.
        if (const char* value = std::getenv(entry.Variable); value != nullptr && *value != '\0')
            settings.*entry.Field = value;
    }
    return settings;
}

}  // namespace Gravlen
