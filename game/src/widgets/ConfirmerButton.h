#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Gravlen {

class Confirmer;

// Binds the button on its object to the nearest enclosing confirm dialog: Action "Confirm"
// (the yes button) or "Revert" (the no button).
//
// Scene file: {"type": "ConfirmerButton", "fields": {"Action": "Confirm"}}
class ConfirmerButton : public Engine::Component {
public:
    std::string Action;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;

private:
    void Click() const;

    void (Confirmer::*_operation)() = nullptr;  // bound from Action when read
};

}  // namespace Gravlen
