/*
 * Fills the start-up event in one of two shapes: a step with its time and error, or a step with
 * its counts of failures and total. Optional parameters are left out, not set to none.
 */
#include "integrator/events/TechnicalEvent.h"

#include "integrator/core/Utf16.h"
#include "platform/Errors.h"

namespace Orvina::Integrator {

TechnicalEvent::TechnicalEvent(std::string_view step, const NullableString& component,
                               std::exception_ptr error, std::int64_t elapsedMs) {
    auto& parameters = MutableParameters();
    parameters.Set("step", std::string(step));
    if (!IsNullOrEmpty(component))
        parameters.Set("component", *component);
    if (elapsedMs >= 0)
        parameters.Set("elapsed_ms", elapsedMs);
    if (error) {
        parameters.Set("error_type", Platform::ShortTypeName(error));
        // The limit is not a byte length: 200 Cyrillic letters fit whole although they take 400
        // bytes in UTF-8.
        parameters.Set("error", CutToUtf16Units(Platform::ErrorMessage(error), ERROR_LIMIT));
    }
}

TechnicalEvent::TechnicalEvent(std::string_view step, const NullableString& component,
                               std::int32_t failed, std::int32_t total) {
    auto& parameters = MutableParameters();
    parameters.Set("step", std::string(step));
    parameters.Set("failed", failed);
    parameters.Set("total", total);
    if (!IsNullOrEmpty(component))
        parameters.Set("component", *component);
}

}  // namespace Orvina::Integrator
