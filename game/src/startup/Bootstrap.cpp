/*
 * Brings up the outside services in a fixed order: Awake prepares settings, asset source and HTTP
 * client, Start settles whether analytics may run, and Initialize launches the wiring with that
 * answer. The country comes from the settings store or, when unknown there, from a lookup that
 * runs as a routine across frames. The wiring is a coroutine that builds the context, hooks the ad
 * events and then waits for the services' start-up. From then on the ad handlers pause and resume
 * the world and pass revenue to the metrics client.
 */
#include "game/src/startup/Bootstrap.h"

#include <exception>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/src/startup/CountryCode.h"
#include "game/src/startup/DataFolder.h"
#include "game/src/startup/KelvaneManager.h"
#include "integrator/ads/MockAdsAdapter.h"
#include "integrator/context/IntegrationRegistry.h"
#include "integrator/context/ServiceFactory.h"
#include "integrator/integrations/adjust/AdjustActivator.h"
#include "integrator/integrations/adjust/AdjustAttributionProvider.h"
#include "integrator/integrations/adjust/AdjustBusinessAnalyticsAdapter.h"
#include "integrator/integrations/applovin/AppLovinActivator.h"
#include "integrator/integrations/applovin/AppLovinAdsAdapter.h"
#include "integrator/integrations/firebase/FirebaseAnalyticsAdapter.h"
#include "integrator/settings/EngineTextAssetSource.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"
#include "metrics_client/Kelvane.h"
#include "metrics_client/ServiceAddress.h"
#include "platform/DeviceInfo.h"
#include "platform/Log.h"

namespace Gravlen {

namespace {

using Platform::Log;

// A store that cannot be written keeps the code in memory for its next write; the start-up
// goes on either way.
void StoreCountry(Platform::SettingsStore& InStore, const std::string& InCode) {
    InStore.SetString(Bootstrap::CountryKey, InCode);
    // Caught here because CheckCountry calls this inside its own try block, where a failed write
    // would be logged as a failed parse.
    try {
        InStore.Flush();
    } catch (const std::exception& error) {
        Log::Warning(std::string("[Bootstrap] Country not saved yet: ") + error.what());
    }
}

// The transport's own message wins; the status is used only when that message is empty.
std::string LookupFailure(const Platform::HttpResponse& InResponse) {
    return InResponse.Error.empty() ? "HTTP " + std::to_string(InResponse.Status)
                                    : InResponse.Error;
}

}  // namespace

void Bootstrap::Awake() {
    Instance = this;
    DontDestroyOnLoad(Object());
    const std::filesystem::path dataFolder = DataFolderOf(GetWorld());
    _settings = ServiceSettings::Load(dataFolder);
    // The libraries read their settings asset through the runtime's assets, wherever the
    // game was started from.
    if (!GetWorld().Assets().Root().empty())
        _previousAssetSource = Orvina::Integrator::OrvinaIntegratorRuntimeConfig::SetAssetSource(
            std::make_shared<Orvina::Integrator::EngineTextAssetSource>(GetWorld().Assets()));
    _standIns = StandInSdkScope(GetWorld(), dataFolder);
    // Must exist before Start, since CheckCountry sends its request through it.
    _http = std::make_unique<Platform::HttpClient>();
}

void Bootstrap::Start() {
    KelvaneManager::InitializeKelvane(_settings);
    // A Chinese system language settles the matter by itself: the stored country is not read and
    // no lookup is sent.
    if (IsChineseLanguage()) {
        Initialize(false);
        return;
    }
    const Platform::SettingsStore* store = GetWorld().Settings();
    // A world without a settings store counts as unknown too, so it looks the country up. A stored
    // code is taken as it is, with no new lookup.
    const std::string code = store ? store->GetString(CountryKey, UnknownCountry) : UnknownCountry;
    if (code == UnknownCountry) {
        StartRoutine(CheckCountry(code));
        return;
    }
    ProcessCountry(code);
}

void Bootstrap::OnDestroy() {
    // The handlers capture this object, so they have to leave the ads service before it goes away.
    UnsubscribeAdHandlers();
    // This tests whether a source was replaced at all, not whether the old one was non-null: a
    // null previous source is put back as well.
    if (_previousAssetSource)
        Orvina::Integrator::OrvinaIntegratorRuntimeConfig::SetAssetSource(
            std::move(*_previousAssetSource));
    _previousAssetSource.reset();
}

bool Bootstrap::IsChineseLanguage() const {
    const std::string language = Platform::DeviceFacts::FromSystem().SystemLanguage;
    return language == "Chinese" || language == "Chinese Simplified" ||
           language == "Chinese Traditional";
}

// Takes the code by value because the routine outlives the local string in Start. Until a valid
// reply replaces it, CountryCode keeps what was passed in, so after a failure "UNKNOWN" goes on to
// ProcessCountry and analytics run. Nothing is stored in that case, which leaves the question open
// for the next run.
Engine::Routine Bootstrap::CheckCountry(std::string CountryCode) {
    std::string failure;
    const std::string& address = _settings.CountryLookupAddress;
    if (address.empty()) {
        failure = "no lookup address is set (GRAVLEN_COUNTRY_LOOKUP_URL)";
    } else if (!KelvaneSdk::IsAllowedServiceAddress(address)) {
        failure = "the lookup address must use HTTPS: " + KelvaneSdk::LoggedAddress(address);
    } else {
        Platform::HttpRequest request;
        request.Method = "GET";
        request.Url = address + "/json";
        request.TimeoutMs = CountryTimeoutMs;
        // A redirect could lead anywhere, plain HTTP included, past the address rule.
        request.FollowRedirects = false;
        std::shared_ptr<Platform::HttpOperation> operation = _http->Send(std::move(request));
        // Checked once a frame, so the game keeps running while the reply is awaited.
        while (!operation->IsDone())
            co_await Engine::NextFrame{};
        const Platform::HttpResponse& response = operation->Response();
        // Has to come before the general success branch, or the body of a redirect would be parsed
        // as a country reply.
        if (response.Succeeded() && response.Status >= 300) {
            failure = "the lookup was redirected (HTTP " + std::to_string(response.Status) +
                      "); redirects are not followed";
        } else if (response.Succeeded()) {
            try {
                const std::string country = ReadLookupCountry(response.Body);
                // An empty country is not logged; the code passed in simply stays. Otherwise "us"
                // is stored as "US", while "USA" is rejected with a warning.
                if (!country.empty()) {
                    if (const auto code = NormalizeCountryCode(country)) {
                        CountryCode = *code;
                        if (Platform::SettingsStore* store = GetWorld().Settings())
                            StoreCountry(*store, CountryCode);
                    } else {
                        Log::Warning(
                            "[Bootstrap] Country parse failed: the country is not a two-letter "
                            "code");
                    }
                }
            } catch (const std::exception& error) {
                Log::Warning(std::string("[Bootstrap] Country parse failed: ") + error.what());
            }
        } else {
            failure = LookupFailure(response);
        }
    }
    if (!failure.empty())
        Log::Warning("[Bootstrap] Country request failed: " + failure);
    ProcessCountry(CountryCode);
}

void Bootstrap::ProcessCountry(const std::string& CountryCode) {
    // The comparison is exact. A looked-up "cn" still matches because NormalizeCountryCode has
    // already upper-cased it.
    Initialize(CountryCode != "CN");
}

void Bootstrap::Initialize(bool IsAnalytics) {
    _wiring = InitializeAsync(IsAnalytics);
}

Platform::Task<void> Bootstrap::InitializeAsync(bool IsAnalytics) {
    using namespace Orvina::Integrator;
    // The component can be destroyed while the coroutine is suspended, so this handle is what
    // tells it afterwards whether the object still exists.
    const Engine::Handle<Bootstrap> self(this);
    try {
        auto provider = std::make_shared<AdjustAttributionProvider>();
        // A failed activation is only logged; the provider is still used below for attribution and
        // the context.
        if (!AdjustActivator::ActivateFromConfig(provider, nullptr))
            Log::Error("[Bootstrap] Adjust activation failed!");
        AppLovinActivator::ActivateFromConfig(nullptr);

        AnalyticsRegistryBuilder builder = IntegrationRegistry::Analytics();
        if (IsAnalytics) {
            auto firebase = FirebaseAnalyticsAdapter::FromConfig(nullptr);
            // One Firebase adapter is added twice, once through each interface, so business and
            // progress events reach the same object.
            builder.Add(std::shared_ptr<IBusinessAnalyticsAdapter>(firebase));
            builder.Add(std::shared_ptr<IProgressAnalyticsAdapter>(firebase));
            if (auto adjust = AdjustBusinessAnalyticsAdapter::FromConfig(nullptr))
                builder.Add(std::shared_ptr<IBusinessAnalyticsAdapter>(adjust));
            else
                Log::Error(
                    "[Bootstrap] Adjust revenue event token is missing: ad revenue does not go "
                    "to Adjust.");
        } else {
            Log::Info("[Bootstrap] Firebase and Adjust analytics disabled.");
        }
        // Built even when no adapter was added, because the ads service and the context below both
        // take it.
        std::shared_ptr<IAnalyticsService> analytics = builder.Build();

        std::shared_ptr<IAdsAdapter> adapter = AppLovinAdsAdapter::FromConfig(nullptr);
        if (!adapter) {
            Log::Error("[Bootstrap] AppLovin adapter is null!");
            // The mock stands in so that the ads service and the context can still be built
            // without AppLovin.
            adapter = std::make_shared<MockAdsAdapter>();
        }
        std::shared_ptr<IAdsService> ads = IntegrationRegistry::Ads().Use(adapter).Build(analytics);
        std::shared_ptr<IAttributor> attributor =
            IntegrationRegistry::Attribution().Use(provider).Build();
        OrvinaContext = std::make_shared<IntegrationContext>(analytics, ads, attributor, provider);
        // Before the start-up run: an ad must never play over running game time and audio,
        // not even while a service's start-up hangs or after the run failed.
        SubscribeAdHandlers();

        // A local copy keeps the context alive across the wait, even if the component and its
        // member are gone by then.
        const std::shared_ptr<IntegrationContext> context = OrvinaContext;
        Platform::CancellationSource timeLimit(&GetWorld().Dispatcher());
        // After 30000 ms the token is cancelled, but the co_await below still waits for the run to
        // deliver its report.
        timeLimit.CancelAfter(InitializeTimeoutMs);
        Platform::Task<IntegrationInitializationReport> run =
            ServiceFactory::InitializeAsync(context, timeLimit.Token(), GetWorld().Clock());
        const IntegrationInitializationReport report = co_await run;
        timeLimit.Dispose();
        // No member may be touched past this point once the component is gone.
        if (!self)
            co_return;
        // Services that failed cause a warning only; the context and the ad handlers stay in
        // place.
        if (!report.AllReady())
            Log::Warning("[Bootstrap] Some services failed to initialize.");
        Log::Info("[Bootstrap] Orvina Integrator initialized!");
    } catch (const std::exception& error) {
        // Both handlers end the coroutine normally, so an exception never reaches whoever waits on
        // Wiring().
        Log::Error(std::string("[Bootstrap] Initialization failed: ") + error.what());
    } catch (...) {
        Log::Error("[Bootstrap] Initialization failed: unknown error");
    }
}

void Bootstrap::SubscribeAdHandlers() {
    const auto& ads = OrvinaContext ? OrvinaContext->Ads() : nullptr;
    // Calling this again with the same service changes nothing, so no handler is added twice. A
    // different service first releases the old one.
    if (!ads || ads == _subscribedAds)
        return;
    UnsubscribeAdHandlers();
    // The first argument is the key that UnsubscribeAdHandlers later passes to Remove.
    ads->OnAdShowed().Add(this, [this](AdType InType, const NullableString& InPlacement) {
        OnAdShowed(InType, InPlacement);
    });
    ads->OnAdHidden().Add(this, [this](AdType InType, const NullableString& InPlacement) {
        OnAdHidden(InType, InPlacement);
    });
    ads->OnAdRevenuePaid().Add(this,
                               [this](const AdRevenueInfo& InInfo) { OnAdRevenuePaid(InInfo); });
    _subscribedAds = ads;
}

void Bootstrap::UnsubscribeAdHandlers() {
    // Works from the remembered service, not from OrvinaContext, which is public and may have been
    // replaced or cleared since.
    if (!_subscribedAds)
        return;
    _subscribedAds->OnAdShowed().Remove(this);
    _subscribedAds->OnAdHidden().Remove(this);
    _subscribedAds->OnAdRevenuePaid().Remove(this);
    _subscribedAds.reset();
}

void Bootstrap::OnAdShowed(AdType InAdType, const NullableString& InPlacement) {
    Engine::World& world = GetWorld();
    // Audio is paused separately from the time scale, and OnAdHidden has to undo both.
    world.Time().SetTimeScale(0.0f);
    if (auto* audio = world.GetSystem<Engine::AudioSystem>())
        audio->SetPaused(true);
    Log::Info("[Bootstrap] Ad showed: " + Orvina::Integrator::ToString(InAdType) +
              " placement: " + Orvina::Integrator::TextOrEmpty(InPlacement));
}

void Bootstrap::OnAdHidden(AdType InAdType, const NullableString& InPlacement) {
    Engine::World& world = GetWorld();
    // Normal speed, whatever it was before the ad (a story page may have stopped it).
    world.Time().SetTimeScale(1.0f);
    if (auto* audio = world.GetSystem<Engine::AudioSystem>())
        audio->SetPaused(false);
    Log::Info("[Bootstrap] Ad hidden: " + Orvina::Integrator::ToString(InAdType) +
              " placement: " + Orvina::Integrator::TextOrEmpty(InPlacement));
}

void Bootstrap::OnAdRevenuePaid(const AdRevenueInfo& InAdRevenueInfo) {
    // The ad type is sent as text and the revenue as a double; the placement is not passed on.
    KelvaneSdk::Kelvane::LogAdImpression(InAdRevenueInfo.AdPlatform, InAdRevenueInfo.AdSource,
                                         Orvina::Integrator::ToString(InAdRevenueInfo.AdType),
                                         InAdRevenueInfo.Revenue.ToDouble());
}

}  // namespace Gravlen
