#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// A story panel: shows pages StoryIndex to StoryCount one per Next, each a picture and the
// text of "sr{page}", while game time stands still. Made from a template for each story.
class Story : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> TutorialImage;
    Engine::Handle<Engine::Image> StoryImage;
    Engine::Handle<Engine::TextLabel> StoryText;
    std::vector<std::shared_ptr<Engine::Sprite>> StorySprite;
    int StoryIndex = 0;
    int StoryCount = 0;

    void Show(int InputStoryIndex, int InputStoryCount);
    void Next();
    void Skip();

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<std::string> _spriteNames;
};

}  // namespace Gravlen
