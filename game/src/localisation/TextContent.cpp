#include "game/src/localisation/TextContent.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

void TextContent::Read(Engine::FieldReader& fields) {
    fields.Field("ContentKey", ContentKey);
}

void TextContent::Start() {
    if (auto* label = GetComponent<Engine::TextLabel>())
        label->SetText(GameData::GetContent(ContentKey));
}

}  // namespace Gravlen
