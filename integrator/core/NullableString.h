#pragma once

#include <optional>
#include <string>

namespace Orvina::Integrator {

// Text that may be absent; absent and empty are different values.
using NullableString = std::optional<std::string>;

inline const std::string& TextOrEmpty(const NullableString& text) {
    static const std::string empty;
    return text ? *text : empty;
}

inline bool IsNullOrEmpty(const NullableString& text) {
    return !text || text->empty();
}

}  // namespace Orvina::Integrator
