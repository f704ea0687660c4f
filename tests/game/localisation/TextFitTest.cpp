#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/FontChain.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "game/src/GameComponents.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/localisation/LanguageTable.h"
#include "game/src/localisation/TextContent.h"
#include "game/src/story/Story.h"
#include "platform/Files.h"
#include "tests/game/audio/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// A label with a text key: what it shows is the table's text of the key.
struct KeyedLabel {
    std::string Where;
    const Engine::TextLabel* Label;
    const Engine::RectTransform* Rect;
    std::vector<std::string> Keys;
    std::vector<std::string> Arguments;  // keys whose texts fill {0}, {1}, ...
};

// The text of a key in one table with its arguments filled in, as TextContent composes it.
std::string Compose(const std::unordered_map<std::string, std::string>& table, std::string text,
                    const std::vector<std::string>& arguments) {
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        const auto found = table.find(arguments[n]);
        const std::string value = found == table.end() ? "..." : found->second;
        const std::string mark = "{" + std::to_string(n) + "}";
        for (auto at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

void ShowAll(Engine::GameObject& object) {
    object.SetActive(true);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ShowAll(object.Child(i));
}

void CollectLabels(Engine::GameObject& object, std::vector<KeyedLabel>& out) {
    const auto* label = object.GetComponent<Engine::TextLabel>();
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (label && rect) {
        if (const auto* content = object.GetComponent<TextContent>())
            out.push_back(
                {object.Path(), label, rect, {content->ContentKey}, content->ArgumentKeys});
    }
    if (const auto* story = object.GetComponent<Story>(); story && story->StoryText) {
        KeyedLabel pages{object.Path() + " pages",
                         story->StoryText.Get(),
                         story->StoryText->GetComponent<Engine::RectTransform>(),
                         {},
                         {}};
        for (std::size_t page = 0; page < story->StorySprite.size(); ++page)
            pages.Keys.push_back("sr" + std::to_string(page));
        out.push_back(std::move(pages));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectLabels(object.Child(i), out);
}

// Every text of all eighteen tables, in every label that shows a text key (the first
// screen, the garage, the story pages), set in its box on a 16:9 screen, a 19.5:9 phone and
// a 4:3 tablet: none runs out of its box.
TEST(TextFitTest, EveryTextOfEveryTableFitsItsBox) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    Engine::ComponentRegistry& registry = world.World.Registry();
    Engine::RegisterPhysicsComponents(registry);
    Engine::RegisterRenderComponents(registry);
    Engine::RegisterUiComponents(registry);
    Engine::RegisterAudioComponents(registry);
    RegisterGameComponents(registry);
    auto& ui = world.World.AddSystem(std::make_unique<Engine::UiSystem>());
    world.World.Scenes().LoadBuildList(fs::path(GRAVLEN_ASSETS_DIR) / "scenes" / "scenes.json");

    std::vector<std::unordered_map<std::string, std::string>> tables(ContentTableCount);
    for (int t = 0; t < ContentTableCount; ++t)
        ParseContent(Platform::Files::ReadAllText(fs::path(GRAVLEN_ASSETS_DIR) / "text" /
                                                  (ContentName(t) + ".json")),
                     ContentName(t), tables[static_cast<std::size_t>(t)]);
    const Engine::TextRasterizer text(std::make_shared<Engine::FontChain>(
        Engine::FontChain::FromListFile(std::string(GRAVLEN_ASSETS_DIR) + "/fonts.json")));

    const struct { int Width, Height; } screens[] = {{1280, 720}, {2340, 1080}, {2048, 1536}};
    int checked = 0;
    for (const int scene : {0, 1}) {
        world.Load(scene, 0);
        std::vector<Engine::GameObject*> panels{&world.World.Instantiate("story/StoryPanel")};
        if (scene == 1) {
            // The panels a screen opens over itself: the gift and the tutorial's hints, every
            // hint shown at once.
            panels.push_back(&world.World.Instantiate("event/GiftPanel"));
            for (int n = 0; n < 8; ++n) {
                Engine::GameObject& hints =
                    world.World.Instantiate("tutorial/Tutorial" + std::to_string(n));
                ShowAll(hints);
                panels.push_back(&hints);
            }
        }
        world.Frame();
        for (const auto& screen : screens) {
            ui.SetScreenSize(screen.Width, screen.Height);
            ui.Layout();
            std::vector<KeyedLabel> labels;
            const Engine::Scene& active = world.World.Scenes().ActiveScene();
            for (std::size_t i = 0; i < active.RootCount(); ++i)
                CollectLabels(active.Root(i), labels);
            for (const KeyedLabel& keyed : labels) {
                const Engine::Vector2 box = keyed.Rect->Size() * ui.Scale();
                for (int t = 0; t < ContentTableCount; ++t) {
                    const Engine::LineBreaker breaker{std::string(ContentLanguageTag(t))};
                    const auto& table = tables[static_cast<std::size_t>(t)];
                    for (const std::string& key : keyed.Keys) {
                        const auto found = table.find(key);
                        if (found == table.end())
                            continue;  // "..." fits anywhere
                        const std::string shown = Compose(table, found->second, keyed.Arguments);
                        const auto fitted =
                            keyed.Label->Fit(shown, text, breaker, ui.Scale(), box.x, box.y);
                        ++checked;
                        EXPECT_TRUE(fitted.Fits)
                            << keyed.Where << " \"" << key << "\" of " << ContentName(t) << " at "
                            << screen.Width << "x" << screen.Height << ": " << fitted.Width << "x"
                            << fitted.Height << " in " << box.x << "x" << box.y << " at "
                            << fitted.Points << " points";
                    }
                }
            }
        }
        for (Engine::GameObject* panel : panels)
            world.World.Destroy(*panel);
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Gravlen
