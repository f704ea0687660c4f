#pragma once

#include <string>

#include "tests/support/ScopedEnvironment.h"

namespace Gravlen::Testing {

// Sets the device language the platform reports ($GRAVLEN_LANGUAGE) while alive.
class LanguageOverride {
public:
    explicit LanguageOverride(const std::string& language)
        : _variable("GRAVLEN_LANGUAGE", language) {}

private:
    ScopedEnvironment _variable;
};

}  // namespace Gravlen::Testing
