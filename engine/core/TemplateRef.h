#pragma once

#include <string>

namespace Engine {

// A template named in a file; checked to exist when the file loads.
struct TemplateRef {
    std::string Name;
    bool IsSet() const { return !Name.empty(); }
};

}  // namespace Engine
