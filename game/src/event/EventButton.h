#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Gravlen {

class EventGift;

// Binds the button on its object to the enclosing gift panel: Action "Gift" or "Hide".
class EventButton : public Engine::Component {
public:
    std::string Action;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;

private:
    void Click() const;

    void (EventGift::*_operation)() = nullptr;  // bound from Action when read
};

}  // namespace Gravlen
