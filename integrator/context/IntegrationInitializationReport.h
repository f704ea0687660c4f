#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvina::Integrator {

// One service that failed its start-up.
struct IntegrationInitializationFailure {
    IntegrationInitializationFailure(std::string component, std::exception_ptr error)
        : Component(std::move(component)), Error(std::move(error)) {}

    std::string Component;
    std::exception_ptr Error;

    // "component: ErrorType message" (type and message empty without an error).
    std::string ToString() const;
};

using FailureList = std::vector<IntegrationInitializationFailure>;

// The outcome of a start-up run.
class IntegrationInitializationReport {
public:
    // The shared empty list.
    static const std::shared_ptr<const FailureList> NONE;

    // Keeps the list itself; null becomes NONE.
    explicit IntegrationInitializationReport(std::shared_ptr<const FailureList> failures);

    // In the order the failures were observed.
    const FailureList& Failures() const { return *_failures; }
    bool AllReady() const { return _failures->empty(); }
    // Exact, case-sensitive match on a failure's component.
    bool Failed(std::string_view component) const;
    // "all integrations are ready", or every failure's text joined with "; ".
    std::string ToString() const;

private:
    std::shared_ptr<const FailureList> _failures;
};

}  // namespace Orvina::Integrator
