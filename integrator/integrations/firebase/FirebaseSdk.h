#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "integrator/core/Value.h"
#include "integrator/integrations/SdkBinding.h"
#include "platform/Task.h"

namespace Orvina::Integrator {

// The outcome of Firebase's dependency check; only Available lets analytics run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableOther,
};

// The SDK's name of the status.
std::string_view ToString(DependencyStatus status);

// One event parameter in one of the SDK's value kinds.
struct FirebaseParameter {
    using Kind = std::variant<std::string, std::int64_t, double,
                              std::shared_ptr<const ParameterMap>, std::shared_ptr<const MapList>>;

    std::string Name;
    Kind Value;

    friend bool operator==(const FirebaseParameter&, const FirebaseParameter&) = default;
};

// The Firebase Analytics SDK as the adapter uses it.
class FirebaseSdk : public SdkBinding<FirebaseSdk> {
public:
    static constexpr std::string_view SdkName = "Firebase SDK";

    virtual ~FirebaseSdk() = default;

    // Completes with the status; may fail.
    virtual Platform::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    // Brings up the default app.
    virtual void DefaultInstance() = 0;
    virtual void LogEvent(std::string_view name,
                          const std::vector<FirebaseParameter>& parameters) = 0;
};

}  // namespace Orvina::Integrator
