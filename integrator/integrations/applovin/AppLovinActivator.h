#pragma once

#include "integrator/context/ActivatorBase.h"
#include "integrator/integrations/applovin/MaxSdk.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"

namespace Orvina::Integrator {

// Starts the AppLovin MAX SDK once per process and records when it reports that it is
// initialised. All state is per process; an instance carries none.
class AppLovinActivator final : public ActivatorBase {
public:
    // Seconds without the initialised notification after which a new activation asks again.
    static constexpr double RetryAfterSeconds = 30.0;

    // config null: the shipped settings asset. False (after an error line) when the asset or
    // an ad unit id is missing; the SDK is then not touched.
    static bool ActivateFromConfig(OrvinaIntegratorRuntimeConfig* config);

    void Activate() { OnActivate(); }
    void OnActivate() override;

    // The SDK's initialised notification.
    static void OnSdkInitialized(const MaxSdkConfiguration& configuration);
    static bool IsInitialized() { return _isInitialized; }
    // Runs once at application start; nothing to do.
    static void Init() {}

    // Forgets the process state, for tests that start the SDK more than once.
    static void ResetForTests();

private:
    static void Subscribe(MaxSdk& sdk);
    static void Unsubscribe(MaxSdk& sdk);

    inline static bool _initializing = false;
    inline static double _initializingSince = 0.0;
    inline static bool _isInitialized = false;
};

}  // namespace Orvina::Integrator
