#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "integrator/core/NullableString.h"
#include "integrator/integrations/SdkBinding.h"

namespace Orvina::Integrator {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Error };

// Where the install came from, as Adjust reports it; any text may be missing.
struct AdjustAttribution {
    NullableString TrackerToken;
    NullableString TrackerName;
    NullableString Network;
    NullableString Campaign;
    NullableString Adgroup;
    NullableString Creative;
    NullableString ClickLabel;
};

using AdjustAttributionCallback = std::function<void(const AdjustAttribution&)>;

struct AdjustConfig {
    AdjustConfig(std::string appToken, AdjustEnvironment environment)
        : AppToken(std::move(appToken)), Environment(environment) {}

    std::string AppToken;
    AdjustEnvironment Environment;
    AdjustLogLevel LogLevel = AdjustLogLevel::Error;
    // Called, on a thread of the SDK's choosing, whenever the attribution changes.
    AdjustAttributionCallback AttributionChangedDelegate;
};

// One paid ad impression for Adjust. Fields left unset stay missing.
struct AdjustAdRevenue {
    explicit AdjustAdRevenue(std::string source) : Source(std::move(source)) {}
    void SetRevenue(double revenue, NullableString currency) {
        Revenue = revenue;
        Currency = std::move(currency);
    }

    std::string Source;
    std::optional<double> Revenue;
    NullableString Currency;
    NullableString AdRevenueNetwork;
    NullableString AdRevenueUnit;
    NullableString AdRevenuePlacement;
};

// The Adjust SDK as the adapters use it. The reads answer through their callback, perhaps
// later and on another thread, or throw at once.
class AdjustSdk : public SdkBinding<AdjustSdk> {
public:
    static constexpr std::string_view SdkName = "Adjust SDK";

    virtual ~AdjustSdk() = default;

    virtual void InitSdk(const AdjustConfig& config) = 0;
    // attribution is null when there is none.
    virtual void GetAttribution(
        std::function<void(const AdjustAttribution* attribution)> callback) = 0;
    virtual void GetAdid(std::function<void(const NullableString& adid)> callback) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& adRevenue) = 0;
};

}  // namespace Orvina::Integrator
