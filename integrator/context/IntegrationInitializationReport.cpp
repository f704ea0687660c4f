/*
 * Turns start-up failures into text and answers which components failed. A report shares one
 * read-only failure list, and a null list is swapped for the shared empty one, so the methods here
 * dereference it without a check.
 */
#include "integrator/context/IntegrationInitializationReport.h"

#include "platform/Errors.h"

namespace Orvina::Integrator {

std::string IntegrationInitializationFailure::ToString() const {
    // Same layout as below with an empty type name and message, hence the two spaces.
    if (!Error)
        return Component + ":  ";
    return Component + ": " + Platform::ShortTypeName(Error) + " " + Platform::ErrorMessage(Error);
}

const std::shared_ptr<const FailureList> IntegrationInitializationReport::NONE =
    std::make_shared<const FailureList>();

IntegrationInitializationReport::IntegrationInitializationReport(
    std::shared_ptr<const FailureList> failures)
    : _failures(failures ? std::move(failures) : NONE) {}

bool IntegrationInitializationReport::Failed(std::string_view component) const {
    // Several failures may carry the same component; the first match settles the answer.
    for (const auto& failure : *_failures) {
        if (failure.Component == component)
            return true;
    }
    return false;
}

std::string IntegrationInitializationReport::ToString() const {
    if (AllReady())
        return "all integrations are ready";
    std::string text;
    for (std::size_t i = 0; i < _failures->size(); ++i) {
        if (i > 0)
            text += "; ";
        text += (*_failures)[i].ToString();
    }
    return text;
}

}  // namespace Orvina::Integrator
