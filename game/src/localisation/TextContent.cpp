/*
 * Builds a label's text from content keys and sets it once at start; Compose keeps no state and
 * can be called without a component.
 */
#include "game/src/localisation/TextContent.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

void TextContent::Read(Engine::FieldReader& fields) {
    fields.Field("ContentKey", ContentKey);
    fields.Field("ArgumentKeys", ArgumentKeys);
}

std::string TextContent::Compose(const std::string& InKey,
                                 const std::vector<std::string>& InArguments) {
    std::string text = GameData::GetContent(InKey);
    for (std::size_t n = 0; n < InArguments.size(); ++n) {
        std::string mark(1, '{');
        mark += std::to_string(n);
        mark += '}';
        const std::string value = GameData::GetContent(InArguments[n]);
        // The search resumes behind the inserted text, so a value that contains its own mark
        // cannot loop forever. Marks with a higher number inside a value are still filled by later
        // rounds.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

void TextContent::Start() {
    if (auto* label = GetComponent<Engine::TextLabel>())
        label->SetText(Compose(ContentKey, ArgumentKeys));
}

}  // namespace Gravlen
