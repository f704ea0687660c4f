/*
 * Records analytics events instead of sending them. LogEvent keeps a copy of the event in memory
 * under the mutex, then, when a file path was given, turns it into one line of JSON and appends it
 * with the mutex released. The dependency check counts its calls and either answers at once or
 * parks its completion source until CompleteChecks. The mutex guards the state that the SDK calls,
 * the controls and the inspection methods share.
 */
#include "sdk/firebase/FirebaseStandIn.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace Sdk {

using Orvina::Integrator::FirebaseParameter;
using Orvina::Integrator::MapList;
using Orvina::Integrator::ParameterMap;
using Orvina::Integrator::Value;

namespace {

// Declared ahead because values and maps nest in each other: the overload for a value calls this
// one, which calls it back for each entry.
nlohmann::json ToJson(const ParameterMap& map);

nlohmann::json ToJson(const Value& value) {
    if (value.IsNone())
        return nullptr;
    if (auto* b = value.TryGet<bool>())
        return *b;
    if (auto* d = value.TryGet<double>())
        return *d;
    if (auto* f = value.TryGet<float>())
        return *f;
    if (auto* i = value.TryGet<std::int64_t>())
        return *i;
    if (auto* i = value.TryGet<std::int32_t>())
        return *i;
    if (auto* map = value.TryGet<std::shared_ptr<const ParameterMap>>())
        return *map ? ToJson(**map) : nlohmann::json(nullptr);
    // A null list becomes an empty array, while a null map above becomes JSON null.
    if (auto* list = value.TryGet<std::shared_ptr<const MapList>>()) {
        nlohmann::json out = nlohmann::json::array();
        if (*list) {
            for (const auto& map : **list)
                out.push_back(ToJson(map));
        }
        return out;
    }
    return Orvina::Integrator::FormatInvariant(value, "");
}

nlohmann::json ToJson(const ParameterMap& map) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : map)
        out[key] = ToJson(value);
    return out;
}

// The branch is picked at compile time for each alternative: the two pointer kinds are followed
// and converted, and the others must convert to JSON by themselves or this does not compile.
nlohmann::json ToJson(const FirebaseParameter::Kind& kind) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::shared_ptr<const ParameterMap>>) {
                return v ? ToJson(*v) : nlohmann::json(nullptr);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const MapList>>) {
                nlohmann::json out = nlohmann::json::array();
                if (v) {
                    for (const auto& map : *v)
                        out.push_back(ToJson(map));
                }
                return out;
            } else {
                return v;
            }
        },
        kind);
}

}  // namespace

FirebaseStandIn::FirebaseStandIn(std::optional<std::filesystem::path> eventsFile)
    : _eventsFile(std::move(eventsFile)) {}

std::filesystem::path FirebaseStandIn::DefaultEventsFile() {
    return Platform::Files::PersistentDataPath() / "analytics" / "firebase_events.jsonl";
}

Platform::Task<Orvina::Integrator::DependencyStatus>
FirebaseStandIn::CheckAndFixDependenciesAsync() {
    auto check = std::make_shared<Platform::TaskCompletionSource<DependencyStatus>>();
    std::lock_guard lock(_mutex);
    ++_checkCount;
    // Answering under the lock is fine here: the task has not been handed out yet, so nothing can
    // be waiting on it.
    if (_holdChecks)
        _heldChecks.push_back(check);
    else
        check->TrySetResult(_status);
    return check->GetTask();
}

// Takes the parked checks out under the lock and completes them after it, so code that runs on
// completion can call this object without meeting a held mutex. They get the status as it is now,
// not as it was when they were asked for. Clearing the hold does not release them.
void FirebaseStandIn::CompleteChecks() {
    std::vector<std::shared_ptr<Platform::TaskCompletionSource<DependencyStatus>>> checks;
    DependencyStatus status;
    {
        std::lock_guard lock(_mutex);
        checks.swap(_heldChecks);
        status = _status;
    }
    for (auto& check : checks)
        check->TrySetResult(status);
}

void FirebaseStandIn::DefaultInstance() {
    std::lock_guard lock(_mutex);
    _defaultInstance = true;
}

// An event "win" with "level" 3 gives {"event":"win","parameters":{"level":3}}. A repeated
// parameter name keeps its last value.
std::string FirebaseStandIn::ToJsonLine(const LoggedFirebaseEvent& event) {
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& parameter : event.Parameters)
        parameters[parameter.Name] = ToJson(parameter.Value);
    nlohmann::json line{{"event", event.Name}, {"parameters", std::move(parameters)}};
    // Indent -1 keeps the event on one line, as the file format needs; invalid UTF-8 is replaced
    // where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void FirebaseStandIn::LogEvent(std::string_view name,
                               const std::vector<FirebaseParameter>& parameters) {
    LoggedFirebaseEvent event{std::string(name), parameters};
    std::optional<std::filesystem::path> file;
    {
        std::lock_guard lock(_mutex);
        _events.Add(event);
        file = _eventsFile;
    }
    if (!file)
        return;
    // Analytics must never break the game: a file that cannot be written costs a warning.
    try {
        Platform::Files::CreateDirectories(file->parent_path());
        std::ofstream out(*file, std::ios::app | std::ios::binary);
        out << ToJsonLine(event) << '\n';
        // A stream reports failure through its state, not by throwing, so it is raised here to end
        // in the same warning as a folder error.
        if (!out)
            throw Platform::FileError("cannot append to " + file->string());
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("[Firebase] Event not written: ") + error.what());
    }
}

void FirebaseStandIn::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(_mutex);
    _status = status;
}

void FirebaseStandIn::HoldChecks(bool hold) {
    std::lock_guard lock(_mutex);
    _holdChecks = hold;
}

int FirebaseStandIn::CheckCount() const {
    std::lock_guard lock(_mutex);
    return _checkCount;
}

bool FirebaseStandIn::HasDefaultInstance() const {
    std::lock_guard lock(_mutex);
    return _defaultInstance;
}

std::vector<LoggedFirebaseEvent> FirebaseStandIn::Events() const {
    std::lock_guard lock(_mutex);
    return _events.All();
}

void FirebaseStandIn::KeepAllEvents() {
    std::lock_guard lock(_mutex);
    _events.KeepAll();
}

}  // namespace Sdk
