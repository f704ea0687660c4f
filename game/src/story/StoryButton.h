#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Gravlen {

class Story;

// Binds the button on its object to the enclosing story panel: Action "Next" or "Skip".
class StoryButton : public Engine::Component {
public:
    std::string Action;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;

private:
    void Click() const;

    void (Story::*_operation)() = nullptr;  // bound from Action when read
};

}  // namespace Gravlen
