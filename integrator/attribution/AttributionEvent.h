#pragma once

#include <memory>
#include <string_view>

#include "integrator/analytics/Event.h"
#include "integrator/core/NullableString.h"

namespace Orvina::Integrator {

// Where the install came from. Uses the given map itself as its parameters (a new one when
// none is given) and sets "adId" in it.
class AttributionEvent final : public Event {
public:
    explicit AttributionEvent(const NullableString& adId,
                              std::shared_ptr<ParameterMap> parameters = nullptr);
    std::string_view Name() const override { return "attribution"; }
};

}  // namespace Orvina::Integrator
