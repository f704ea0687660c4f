#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {

// Component types that scene and template files may name, by type name. Each layer offers
// a Register...Components(ComponentRegistry&) function; the app host calls them all.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>);
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    // A second registration of a name replaces the first.
    void Register(std::string typeName, Factory factory);
    bool Contains(std::string_view typeName) const;
    // Null for an unknown name. The component remembers its registered name.
    std::unique_ptr<Component> Create(std::string_view typeName) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace Engine
