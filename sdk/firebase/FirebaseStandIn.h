#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "integrator/integrations/firebase/FirebaseSdk.h"
#include "sdk/RecentRecords.h"

namespace Sdk {

// An event as it reached the stand-in.
struct LoggedFirebaseEvent {
    std::string Name;
    std::vector<Orvina::Integrator::FirebaseParameter> Parameters;
};

// A stand-in for the Firebase Analytics SDK. The dependency check always completes with
// the status it is given (at once, or when the test completes it); logged events are kept
// and, when a file is given, appended to it as JSON lines so that what reached analytics
// can be read after a run.
class FirebaseStandIn final : public Orvina::Integrator::FirebaseSdk {
public:
    using DependencyStatus = Orvina::Integrator::DependencyStatus;

    // eventsFile none: events are only kept in memory.
    explicit FirebaseStandIn(std::optional<std::filesystem::path> eventsFile = std::nullopt);

    // "analytics/firebase_events.jsonl" in the persistent data folder.
    static std::filesystem::path DefaultEventsFile();

    Platform::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void DefaultInstance() override;
    void LogEvent(std::string_view name,
                  const std::vector<Orvina::Integrator::FirebaseParameter>& parameters) override;

    // ---- Controls ----
    void SetDependencyStatus(DependencyStatus status);
    // While held, checks stay pending until CompleteChecks.
    void HoldChecks(bool hold);
    void CompleteChecks();

    // ---- Inspection ----
    int CheckCount() const;
    bool HasDefaultInstance() const;
    // The most recent events (all of them after KeepAllEvents), in order.
    std::vector<LoggedFirebaseEvent> Events() const;
    void KeepAllEvents();

    // One event as the JSON line the file holds.
    static std::string ToJsonLine(const LoggedFirebaseEvent& event);

private:
    mutable std::mutex _mutex;
    std::optional<std::filesystem::path> _eventsFile;
    DependencyStatus _status = DependencyStatus::Available;
    bool _holdChecks = false;
    std::vector<std::shared_ptr<Platform::TaskCompletionSource<DependencyStatus>>> _heldChecks;
    int _checkCount = 0;
    bool _defaultInstance = false;
    RecentRecords<LoggedFirebaseEvent> _events;
};

}  // namespace Sdk
