#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Gravlen {

// A label that shows the text of a key of the loaded table, read once when it starts.
class TextContent : public Engine::Component {
public:
    std::string ContentKey;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
};

}  // namespace Gravlen
