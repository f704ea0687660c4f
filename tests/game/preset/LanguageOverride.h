#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Gravlen::Testing {

// Sets the device language the platform reports ($GRAVLEN_LANGUAGE) while alive.
class LanguageOverride {
public:
    explicit LanguageOverride(const std::string& language) {
        if (const char* previous = std::getenv("GRAVLEN_LANGUAGE"))
            _previous = previous;
        ::setenv("GRAVLEN_LANGUAGE", language.c_str(), 1);
    }
    ~LanguageOverride() {
        if (_previous)
            ::setenv("GRAVLEN_LANGUAGE", _previous->c_str(), 1);
        else
            ::unsetenv("GRAVLEN_LANGUAGE");
    }
    LanguageOverride(const LanguageOverride&) = delete;
    LanguageOverride& operator=(const LanguageOverride&) = delete;

private:
    std::optional<std::string> _previous;
};

}  // namespace Gravlen::Testing
