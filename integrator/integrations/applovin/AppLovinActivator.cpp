/*
 * Starts the AppLovin MAX SDK and tracks its answer in static state. OnActivate subscribes to the
 * initialised notification and then starts the SDK; OnSdkInitialized, moved to the main thread,
 * unsubscribes and sets the flag that AppLovinAdsAdapter reads. Until that flag is set, further
 * activations are ignored for 30 seconds, after which one starts over.
 */
#include "integrator/integrations/applovin/AppLovinActivator.h"

#include <cmath>
#include <memory>
#include <string>

#include "integrator/integrations/MainThreadGate.h"
#include "integrator/integrations/RealTime.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"
#include "platform/Log.h"

namespace Orvina::Integrator {

namespace {
// The key of the activator's handler in the SDK's notification list.
const int SubscriptionKey = 0;
}  // namespace

bool AppLovinActivator::ActivateFromConfig(OrvinaIntegratorRuntimeConfig* config) {
    const auto found = OrvinaIntegratorRuntimeConfig::GivenOrDefaultFor("AppLovin", config);
    if (!found)
        return false;
    OrvinaIntegratorRuntimeConfig::AppLovinSettings* settings = nullptr;
    if (!found->TryGetAppLovin(settings)) {
        Platform::Log::Error(
            "[Orvina.Integrator] AppLovin runtime config required fields are missing or empty.");
        return false;
    }
    // A temporary instance is enough, because the SDK handler captures nothing and calls a static
    // method.
    AppLovinActivator activator;
    activator.OnActivate();
    // True says only that activation ran; IsInitialized tells whether the SDK has answered.
    return true;
}

void AppLovinActivator::OnActivate() {
    if (_isInitialized)
        return;
    auto sdk = MaxSdk::Current();
    if (_initializing) {
        // A call 10 seconds after the last attempt returns here; one at exactly 30 seconds goes on
        // to retry.
        if (RealTime::SinceStartup() - _initializingSince < RetryAfterSeconds)
            return;
        Platform::Log::Warning("[Orvina.Integrator] AppLovin MAX не сообщил об инициализации за " +
                               std::to_string(static_cast<long>(std::lround(RetryAfterSeconds))) +
                               " с. Пробуем ещё раз.");
        Unsubscribe(*sdk);
    }
    _initializing = true;
    _initializingSince = RealTime::SinceStartup();
    // Subscribing comes before the start call, so a notification raised during InitializeSdk is
    // not missed.
    Subscribe(*sdk);
    sdk->InitializeSdk({});
}

void AppLovinActivator::OnSdkInitialized(const MaxSdkConfiguration& configuration) {
    if (auto sdk = MaxSdk::Installed())
        Unsubscribe(*sdk);
    _initializing = false;
    _isInitialized = true;
    Platform::Log::Info("[Orvina.Integrator] AppLovin MAX initialized. Country=" +
                        configuration.CountryCode);
}

void AppLovinActivator::Subscribe(MaxSdk& sdk) {
    sdk.OnSdkInitializedEvent.Add(&SubscriptionKey, [](const MaxSdkConfiguration& configuration) {
        // The configuration is captured by value, since the queued call may run after the SDK's
        // reference has ended.
        MainThreadGate::Run([configuration] { OnSdkInitialized(configuration); });
    });
}

void AppLovinActivator::Unsubscribe(MaxSdk& sdk) {
    sdk.OnSdkInitializedEvent.Remove(&SubscriptionKey);
}

void AppLovinActivator::ResetForTests() {
    if (auto sdk = MaxSdk::Installed())
        Unsubscribe(*sdk);
    _initializing = false;
    _initializingSince = 0.0;
    _isInitialized = false;
}

}  // namespace Orvina::Integrator
