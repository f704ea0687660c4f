#pragma once

#include <memory>
#include <string_view>

#include "integrator/core/Value.h"

namespace Orvina::Integrator {

// An analytics event: a fixed name and an ordered parameter map.
class Event {
public:
    virtual ~Event() = default;
    virtual std::string_view Name() const = 0;
    // The event's own map, not a copy.
    const ParameterMap& Parameters() const { return *_parameters; }

protected:
    Event() : _parameters(std::make_shared<ParameterMap>()) {}
    ParameterMap& MutableParameters() { return *_parameters; }
    // Puts a map of the subclass's own in place of the one the constructor made.
    void ReplaceParameters(std::shared_ptr<ParameterMap> parameters) {
        _parameters = std::move(parameters);
    }

private:
    std::shared_ptr<ParameterMap> _parameters;
};

}  // namespace Orvina::Integrator
