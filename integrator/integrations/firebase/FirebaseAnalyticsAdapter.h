#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "integrator/analytics/AnalyticsContracts.h"
#include "integrator/analytics/Event.h"
#include "integrator/context/IntegrationAdapterAttribute.h"
#include "integrator/core/ClassName.h"
#include "integrator/integrations/firebase/FirebaseSdk.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"

namespace Orvina::Integrator {

// Sends the library's events and ad impressions to Firebase Analytics, after testing names
// and keys against Firebase's naming rules and keeping at most 25 parameters per event.
// Every instance of the process waits for one shared dependency check.
class FirebaseAnalyticsAdapter final : public IBusinessAnalyticsAdapter,
                                       public IProgressAnalyticsAdapter,
                                       public IInitializableAsync,
                                       public INamedClass {
public:
    static constexpr IntegrationAdapterAttribute IntegrationAdapter{
        IntegrationCategory::Analytics, {}, "Аналитика Firebase"};
    static constexpr std::size_t MaxParameters = 25;
    static constexpr std::size_t MaxNameLength = 40;

    explicit FirebaseAnalyticsAdapter(bool sendBannerAdRevenue)
        : _sendBannerAdRevenue(sendBannerAdRevenue) {}

    // config null: the shipped settings asset. Never null.
    static std::shared_ptr<FirebaseAnalyticsAdapter> FromConfig(
        OrvinaIntegratorRuntimeConfig* config);

    void SendAdRevenue(const AdRevenueInfo& adRevenueInfo) override;
    void SendEvent(const Event& event) override;
    // Completes once the shared check has succeeded; ct ends the call cancelled before or
    // after the shared wait, never the check itself.
    Platform::Task<void> InitializeAsync(Platform::CancellationToken ct) override;

    // Firebase's rules for event names and parameter keys; reason says which one failed.
    static bool IsValidAnalyticsName(const NullableString& value, NullableString& reason);
    // source may be null.
    static std::vector<FirebaseParameter> BuildParameters(const ParameterMap* source);
    static FirebaseParameter BuildParameter(const std::string& key, const Value& value);
    static bool IsAsciiLetter(char value) {
        return (value >= 'A' && value <= 'Z') || (value >= 'a' && value <= 'z');
    }
    static bool IsAsciiDigit(char value) { return value >= '0' && value <= '9'; }

    // Forgets the shared check, for tests that run it more than once.
    static void ResetForTests();

    std::string_view ClassName() const noexcept override { return "FirebaseAnalyticsAdapter"; }

private:
    static Platform::Task<void> InitializeFirebaseAsync();
    static Platform::Task<void> WaitShared(Platform::Task<void> shared,
                                           Platform::CancellationToken ct);

    inline static std::mutex InitializeLock;
    inline static Platform::Task<void> _initializeTask;
    bool _sendBannerAdRevenue;
    bool _bannerAdRevenueSkipLogged = false;
};

}  // namespace Orvina::Integrator
