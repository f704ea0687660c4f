/*
 * Builds components from factories looked up by type name.
 */
#include "engine/core/ComponentRegistry.h"

namespace Engine {

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    _factories[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Contains(std::string_view typeName) const {
    return _factories.find(typeName) != _factories.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = _factories.find(typeName);
    if (it == _factories.end())
        return nullptr;
    std::unique_ptr<Component> component = it->second();
    // Taken from the map key, so Component::TypeName gives the name used in files rather than the
    // class name. A factory may return null, hence the check.
    if (component)
        component->_registeredName = it->first;
    return component;
}

}  // namespace Engine
