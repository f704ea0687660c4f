#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Gravlen {

// A label that shows the text of a key of the loaded table, read once when it starts. The
// texts of ArgumentKeys fill its {0}, {1}, ... (a hint names a button by the button's own
// label).
class TextContent : public Engine::Component {
public:
    std::string ContentKey;
    std::vector<std::string> ArgumentKeys;

    // The text of ContentKey with {n} replaced by the text of ArgumentKeys[n].
    static std::string Compose(const std::string& InKey,
                               const std::vector<std::string>& InArguments);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
};

}  // namespace Gravlen
