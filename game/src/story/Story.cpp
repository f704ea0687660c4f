/*
 * Runs one story panel, from stopping game time to destroying itself. Start sets the time scale to
 * 0 and Skip sets it back to 1, so a panel has to end through Skip for play to resume. Show sets
 * the range and calls Next for its first page; each later Next shows one more.
 */
#include "game/src/story/Story.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/state/GameData.h"
#include "platform/Log.h"

namespace Gravlen {

void Story::Read(Engine::FieldReader& fields) {
    fields.Required("TutorialImage", TutorialImage);
    fields.Required("StoryImage", StoryImage);
    fields.Required("StoryText", StoryText);
    // Pictures load by name once the panel is in its world.
    fields.Field("StorySprite", _spriteNames);
    fields.Field("StoryIndex", StoryIndex);
    fields.Field("StoryCount", StoryCount);
}

void Story::Awake() {
    for (const std::string& name : _spriteNames) {
        auto sprite = GetWorld().Assets().Load<Engine::Sprite>(name);
        if (!sprite)
            Platform::Log::Warning("[Story] no picture \"" + name + "\"");
        // A missing picture is pushed as null, so a page's number stays its index in StorySprite.
        StorySprite.push_back(std::move(sprite));
    }
}

void Story::Start() {
    TutorialImage->SetActive(GameData::TutorialIndex() == 0);
    GetWorld().Time().SetTimeScale(0.0f);
}

void Story::Show(int InputStoryIndex, int InputStoryCount) {
    StoryIndex = InputStoryIndex;
    StoryCount = InputStoryCount;
    Next();
}

void Story::Next() {
    // StoryCount is the last page, not a number of pages: Show(7, 8) gives pages 7 and 8, and the
    // next call finds 8 < 9 and ends the story.
    if (StoryCount < StoryIndex) {
        Skip();
        return;
    }
    // A page with no picture shows its text alone.
    const bool hasPicture = StoryIndex >= 0 && StoryIndex < static_cast<int>(StorySprite.size()) &&
                            StorySprite[static_cast<std::size_t>(StoryIndex)];
    StoryImage->Picture = hasPicture ? StorySprite[static_cast<std::size_t>(StoryIndex)] : nullptr;
    // When the picture sits on the panel's own object, switching that object off would take the
    // whole panel with it.
    if (&StoryImage->Object() != &Object())
        StoryImage->Object().SetActive(hasPicture);
    // The label wraps and fits the page to its box.
    StoryText->SetText(GameData::GetContent(TextKeys::StoryPage(StoryIndex)));
    ++StoryIndex;
}

void Story::Skip() {
    GetWorld().Time().SetTimeScale(1.0f);
    Destroy(Object());
}

}  // namespace Gravlen
