#pragma once

namespace Orvina::Integrator {

// Base of the SDK activators. Each has a static ActivateFromConfig that checks its section
// of the settings asset (LoadDefault when given none), logs an error and returns false when
// something required is missing, and otherwise runs OnActivate; the SDK's own start-up
// finishes later and is not awaited.
class ActivatorBase {
public:
    ActivatorBase() = default;
    virtual ~ActivatorBase() = default;
    // Starts the outside SDK.
    virtual void OnActivate() = 0;
};

}  // namespace Orvina::Integrator
