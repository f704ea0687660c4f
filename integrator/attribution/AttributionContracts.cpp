/*
 * Builds attribution results through one named factory per status. Success is the factory that
 * takes attribution data; the others store a null pointer and an optional message, so callers
 * should look at the status before using the data.
 */
#include "integrator/attribution/AttributionContracts.h"

namespace Orvina::Integrator {

// TextOrEmpty turns an absent message into an empty string, so Message can be read without a null
// check.
AttributionProviderResult::AttributionProviderResult(
    AttributionProviderStatus status, std::shared_ptr<const AttributionEvent> attribution,
    const NullableString& message)
    : Status(status), Attribution(std::move(attribution)), Message(TextOrEmpty(message)) {}

// The pointer is stored unchecked, so a null attribution still yields a result whose status is
// Success.
AttributionProviderResult AttributionProviderResult::Success(
    std::shared_ptr<const AttributionEvent> attribution) {
    return {AttributionProviderStatus::Success, std::move(attribution), ""};
}

AttributionProviderResult AttributionProviderResult::Timeout(const NullableString& message) {
    return {AttributionProviderStatus::Timeout, nullptr, message};
}

AttributionProviderResult AttributionProviderResult::Unavailable(const NullableString& message) {
    return {AttributionProviderStatus::Unavailable, nullptr, message};
}

AttributionProviderResult AttributionProviderResult::NoData(const NullableString& message) {
    return {AttributionProviderStatus::NoData, nullptr, message};
}

AttributionProviderResult AttributionProviderResult::Cancelled(const NullableString& message) {
    return {AttributionProviderStatus::Cancelled, nullptr, message};
}

}  // namespace Orvina::Integrator
