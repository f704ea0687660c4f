/*
 * Builds the parameter maps of the ad events and hands each to its event through
 * ReplaceParameters. The events with a result take the same base map as the started event and
 * append to it, so "ad_type" and "placement" come first in all of them.
 */
#include "integrator/events/AdEvents.h"

#include <memory>

namespace Orvina::Integrator {

namespace {

std::shared_ptr<ParameterMap> AdParameters(AdType adType, const NullableString& placement) {
    auto parameters = std::make_shared<ParameterMap>();
    parameters->Set("ad_type", adType);
    // Value turns an absent placement into none, so the key is present even then.
    parameters->Set("placement", Value(placement));
    return parameters;
}

std::shared_ptr<ParameterMap> AdParameters(AdType adType, const NullableString& placement,
                                           std::string_view result) {
    auto parameters = AdParameters(adType, placement);
    parameters->Set("result", std::string(result));
    return parameters;
}

}  // namespace

AdStartedEvent::AdStartedEvent(AdType adType, const NullableString& placement) {
    ReplaceParameters(AdParameters(adType, placement));
}

AdWatchedEvent::AdWatchedEvent(AdType adType, const NullableString& placement,
                               std::string_view result) {
    ReplaceParameters(AdParameters(adType, placement, result));
}

AdAvailableEvent::AdAvailableEvent(AdType adType, const NullableString& placement,
                                   std::string_view result) {
    ReplaceParameters(AdParameters(adType, placement, result));
}

}  // namespace Orvina::Integrator
