/*
 * Picks the parameter map first and writes adId second, so the entry lands in the map the event
 * keeps.
 */
#include "integrator/attribution/AttributionEvent.h"

namespace Orvina::Integrator {

AttributionEvent::AttributionEvent(const NullableString& adId,
                                   std::shared_ptr<ParameterMap> parameters) {
    if (parameters)
        ReplaceParameters(std::move(parameters));
    MutableParameters().Set("adId", Value(adId));
}

}  // namespace Orvina::Integrator
