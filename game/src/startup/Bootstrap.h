#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/src/startup/ServiceSettings.h"
#include "game/src/startup/StandInSdkScope.h"
#include "game/src/state/GameState.h"
#include "integrator/ads/AdRevenueInfo.h"
#include "integrator/ads/AdType.h"
#include "integrator/context/IntegrationContext.h"
#include "integrator/settings/TextAssetSource.h"
#include "platform/Http.h"
#include "platform/Task.h"

namespace Gravlen {

// The run's start-up object. Before its first frame it starts the metrics client, decides
// whether the outside analytics may run (not for a Chinese system language, not in country
// "CN"), looks the country up while it is not known, then builds and starts the
// integration context and keeps it for the whole run. While an ad is on screen game time
// and all audio stand still; each paid impression is counted by the metrics client.
//
// The rest of the game reaches ads only through Bootstrap::Instance->OrvinaContext->Ads()
// (see RewardedAds.h): while the instance, its context or the ads service is missing, no
// rewarded ad is ready. One per run, in a scene that loads once.
class Bootstrap : public Engine::Component {
public:
    using AdType = Orvina::Integrator::AdType;
    using AdRevenueInfo = Orvina::Integrator::AdRevenueInfo;
    using NullableString = Orvina::Integrator::NullableString;

    static constexpr const char* CountryKey = "Country";
    static constexpr const char* UnknownCountry = "UNKNOWN";
    static constexpr std::int64_t CountryTimeoutMs = 4000;
    // Told to the services once this has passed; no wait is cut short by it.
    static constexpr std::int64_t InitializeTimeoutMs = 30000;

    // The country lookup's reply; other members are ignored.
    struct InfoResponse {
        std::string country;
    };

    // The running instance, set when the object is created; empty once it is destroyed.
    inline static Engine::Handle<Bootstrap>& Instance = GameState::Current.BootstrapInstance;

    // None until the wiring has built it, and for the whole run when the wiring failed
    // before that; never disposed by the game.
    std::shared_ptr<Orvina::Integrator::IntegrationContext> OrvinaContext;

    // The system language is Chinese, Chinese Simplified or Chinese Traditional.
    bool IsChineseLanguage() const;
    // The country lookup; goes on to ProcessCountry in every outcome.
    Engine::Routine CheckCountry(std::string CountryCode);
    // Analytics run unless the code is exactly "CN".
    void ProcessCountry(const std::string& CountryCode);
    // Starts the wiring and returns at once.
    void Initialize(bool IsAnalytics);

    void OnAdShowed(AdType InAdType, const NullableString& InPlacement);
    void OnAdHidden(AdType InAdType, const NullableString& InPlacement);
    void OnAdRevenuePaid(const AdRevenueInfo& InAdRevenueInfo);

    // The wiring started by Initialize (empty before); it never fails.
    const Platform::Task<void>& Wiring() const { return _wiring; }
    // The settings read at start.
    const ServiceSettings& Settings() const { return _settings; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Task<void> InitializeAsync(bool IsAnalytics);
    void SubscribeAdHandlers();
    void UnsubscribeAdHandlers();

    StandInSdkScope _standIns;
    // The settings asset source this object replaced with the world's assets, if any.
    std::optional<std::shared_ptr<Orvina::Integrator::ITextAssetSource>> _previousAssetSource;
    std::unique_ptr<Platform::HttpClient> _http;
    ServiceSettings _settings;
    std::shared_ptr<Orvina::Integrator::IAdsService> _subscribedAds;
    Platform::Task<void> _wiring;
};

}  // namespace Gravlen
