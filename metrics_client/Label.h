#pragma once

#include <string>
#include <utility>

namespace KelvaneSdk {

// One label of a metric.
struct Label {
    std::string Name;
    std::string Value;

    Label() = default;
    Label(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    bool operator==(const Label&) const = default;
};

}  // namespace KelvaneSdk
