#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Gravlen {

// Binds the button on its object to the enclosing story panel: Action "Next" or "Skip".
class StoryButton : public Engine::Component {
public:
    std::string Action;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
};

}  // namespace Gravlen
