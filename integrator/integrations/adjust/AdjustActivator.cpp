/*
 * Starts the Adjust SDK behind one static flag shared by all activators. ActivateFromConfig takes
 * the token and sandbox mode from the settings and runs a temporary activator. Activate checks
 * flag and token again, since it can also be called directly, and OnActivate builds the SDK
 * configuration and starts the SDK.
 */
#include "integrator/integrations/adjust/AdjustActivator.h"

#include "integrator/integrations/adjust/AdjustAttributionProvider.h"
#include "integrator/integrations/adjust/AdjustSdk.h"
#include "platform/Log.h"

namespace Orvina::Integrator {

AdjustActivator::AdjustActivator(std::string appToken, bool sandbox,
                                 std::shared_ptr<AdjustAttributionProvider> attributionProvider)
    : _appToken(std::move(appToken)),
      _sandbox(sandbox),
      _attributionProvider(std::move(attributionProvider)) {}

void AdjustActivator::WarnAlreadyActivated() {
    Platform::Log::Warning(
        "[Orvina.Integrator] Adjust SDK is already activated. Attribution provider must be "
        "attached before Adjust.InitSdk.");
}

bool AdjustActivator::ActivateFromConfig(
    std::shared_ptr<AdjustAttributionProvider> attributionProvider,
    OrvinaIntegratorRuntimeConfig* config) {
    if (_isActivated) {
        // A provider given this late is not hooked in, because the callback is handed over only in
        // OnActivate. The result is still true, as the SDK runs.
        if (attributionProvider)
            WarnAlreadyActivated();
        return true;
    }
    const auto found = OrvinaIntegratorRuntimeConfig::GivenOrDefaultFor("Adjust", config);
    if (!found)
        return false;
    auto& settings = found->Adjust();
    if (!settings.HasAppToken()) {
        Platform::Log::Error(
            "[Orvina.Integrator] Adjust runtime config App Token is missing or empty.");
        return false;
    }
    // This activator ends with the call; the callback set in OnActivate holds its own share of the
    // provider.
    AdjustActivator activator(settings.AppToken(), settings.Sandbox(),
                              std::move(attributionProvider));
    activator.Activate();
    return _isActivated;
}

void AdjustActivator::Activate() {
    if (_isActivated) {
        if (_attributionProvider)
            WarnAlreadyActivated();
        return;
    }
    if (IsBlank(_appToken)) {
        Platform::Log::Error("[Orvina.Integrator] Adjust App Token is missing or empty.");
        return;
    }
    OnActivate();
    // Set only after OnActivate returns, so a start that throws leaves the flag clear and can be
    // tried again.
    _isActivated = true;
}

void AdjustActivator::OnActivate() {
    AdjustConfig config(_appToken,
                        _sandbox ? AdjustEnvironment::Sandbox : AdjustEnvironment::Production);
    config.LogLevel = _sandbox ? AdjustLogLevel::Verbose : AdjustLogLevel::Error;
    if (_attributionProvider) {
        // The SDK may call back for as long as the process lives; the provider is kept alive
        // by the callback for that reason.
        config.AttributionChangedDelegate =
            [provider = _attributionProvider](const AdjustAttribution& attribution) {
                provider->HandleAdjustAttribution(&attribution);
            };
    }
    // The callback has to be in config before this call. Current throws when no SDK is installed.
    AdjustSdk::Current()->InitSdk(config);
}

}  // namespace Orvina::Integrator
