#pragma once

#include <memory>
#include <string>

#include "integrator/context/ActivatorBase.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"

namespace Orvina::Integrator {

class AdjustAttributionProvider;

// Starts the Adjust SDK once per process, hooking an attribution provider in first.
class AdjustActivator final : public ActivatorBase {
public:
    AdjustActivator(std::string appToken, bool sandbox,
                    std::shared_ptr<AdjustAttributionProvider> attributionProvider);

    // config null: the shipped settings asset. Whether the SDK runs after the call.
    static bool ActivateFromConfig(std::shared_ptr<AdjustAttributionProvider> attributionProvider,
                                   OrvinaIntegratorRuntimeConfig* config);

    // Starts the SDK unless it already runs; an error of the start reaches the caller.
    void Activate();
    void OnActivate() override;

    static bool IsActivated() { return _isActivated; }
    // Forgets the process state, for tests that start the SDK more than once.
    static void ResetForTests() { _isActivated = false; }

private:
    static void WarnAlreadyActivated();

    std::string _appToken;
    bool _sandbox;
    std::shared_ptr<AdjustAttributionProvider> _attributionProvider;
    inline static bool _isActivated = false;
};

}  // namespace Orvina::Integrator
