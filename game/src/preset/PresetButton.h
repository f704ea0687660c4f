#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Gravlen {

class PresetManager;

// Binds the button on its object to one operation of the first screen's PresetManager:
// Action names the operation ("InputAge", "Language", "Menu", ...); Value is the digit or
// table number of those that take one.
class PresetButton : public Engine::Component {
public:
    std::string Action;
    int Value = 0;

    void Read(Engine::FieldReader& fields) override;
    // Runs the bound operation on InManager.
    void Run(PresetManager& InManager) const;

protected:
    void Start() override;

private:
    void Click() const;

    void (*_operation)(PresetManager&, int) = nullptr;  // bound from Action when read
};

}  // namespace Gravlen
