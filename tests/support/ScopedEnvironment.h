#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Gravlen::Testing {

// Sets an environment variable (or, given none, unsets it) while alive, and puts the old
// value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, std::optional<std::string> value) : _name(std::move(name)) {
        if (const char* previous = std::getenv(_name.c_str()))
            _previous = previous;
        Set(value);
    }
    // A null value unsets the variable.
    ScopedEnvironment(std::string name, const char* value)
        : ScopedEnvironment(std::move(name),
                            value ? std::optional<std::string>(value) : std::nullopt) {}
    ~ScopedEnvironment() { Set(_previous); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value) const {
        if (value)
            ::setenv(_name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(_name.c_str());
    }

    std::string _name;
    std::optional<std::string> _previous;
};

}  // namespace Gravlen::Testing
