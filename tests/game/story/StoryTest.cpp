/*
 * Tests the story panel on its own, then the manager that decides when the opening story appears.
 * The panel tests build the objects in code, call Show with a range of pages and step through it
 * with Next, checking text, picture and time scale. The OpeningStory tests load scenes by build
 * index and read which pages the panel was given. Level and Story in the global GameData decide
 * whether any pages are still due, so their values carry over from one visit to the next.
 */
#include "game/src/story/Story.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/UiRegistration.h"
#include "game/src/story/StoryManager.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// A panel built in code with pictures for pages 0 to pictureCount - 1.
struct Panel {
    Panel(Engine::World& world, int pictureCount) {
        Engine::GameObject& root = world.CreateObject("Story");
        Hint = &world.CreateObject("Hint", &root);
        Picture = &world.CreateObject("Picture", &root).AddComponent<Engine::Image>();
        Text = &world.CreateObject("Text", &root).AddComponent<Engine::TextLabel>();
        Story = &root.AddComponent<Gravlen::Story>();
        Story->TutorialImage = Engine::Handle<Engine::GameObject>(Hint);
        Story->StoryImage = Engine::Handle<Engine::Image>(Picture);
        Story->StoryText = Engine::Handle<Engine::TextLabel>(Text);
        for (int i = 0; i < pictureCount; ++i)
            Story->StorySprite.push_back(std::make_shared<Engine::Sprite>());
        // Unlike the raw Story pointer, the handle turns false once the panel is destroyed, so a
        // test can ask whether the panel has gone without touching freed memory.
        Self = Engine::Handle<Gravlen::Story>(Story);
    }
    Gravlen::Story* Story;
    Engine::Handle<Gravlen::Story> Self;
    Engine::GameObject* Hint;
    Engine::Image* Picture;
    Engine::TextLabel* Text;
};

TEST(Story, ShowsEachPageOfItsRangeWhileGameTimeStands) {
    Testing::TestWorld world;
    GameData::ContentList = {{"sr11", "Eleven"}, {"sr12", "Twelve"}};
    Panel panel(world.World, 13);
    panel.Story->Show(11, 12);
    EXPECT_EQ(panel.Text->Text(), "Eleven");
    EXPECT_EQ(panel.Picture->Picture, panel.Story->StorySprite[11]);
    world.Frame();
    // The time scale is checked only after a frame has run, both while the panel is open and after
    // it has closed.
    EXPECT_FLOAT_EQ(world.World.Time().TimeScale(), 0.0f);
    panel.Story->Next();
    EXPECT_EQ(panel.Text->Text(), "Twelve");
    EXPECT_EQ(panel.Picture->Picture, panel.Story->StorySprite[12]);
    world.Frame();
    EXPECT_FLOAT_EQ(world.World.Time().TimeScale(), 0.0f);
    panel.Story->Next();  // past the last page
    world.Frame();
    EXPECT_FALSE(panel.Self);
    EXPECT_FLOAT_EQ(world.World.Time().TimeScale(), 1.0f);
}

TEST(Story, APageWithoutAPictureShowsItsTextAlone) {
    Testing::TestWorld world;
    GameData::ContentList = {{"sr21", "Late page"}};
    Panel panel(world.World, 12);
    // Twelve pictures cover pages 0 to 11, so page 21 has none and the picture object must be
    // switched off. Page 22 has no "sr22" entry either, and its text falls back to dots.
    panel.Story->Show(21, 22);
    EXPECT_EQ(panel.Text->Text(), "Late page");
    EXPECT_FALSE(panel.Picture->Object().ActiveSelf());
    panel.Story->Next();
    EXPECT_EQ(panel.Text->Text(), "...");  // a key the table lacks
}

TEST(Story, TheTutorialHintShowsOnlyWhileTheTutorialIsToDo) {
    const struct {
        int TutorialIndex;
        bool Hint;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        Testing::TestWorld world;
        GameData::TutorialIndex(c.TutorialIndex);
        Panel panel(world.World, 1);
        // The hint starts in the opposite state, so the check passes only if the panel really sets
        // it, in either direction.
        panel.Hint->SetActive(!c.Hint);
        panel.Story->Show(0, 0);
        world.Frame();
        EXPECT_EQ(panel.Hint->ActiveSelf(), c.Hint) << c.TutorialIndex;
    }
}

// The game's build list with a story manager in the garage, as the garage scene holds one.
class OpeningStory : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterUiComponents(world.World.Registry());
        world.World.Registry().Register<Story>("Story");
        world.World.Assets().AddTemplate("StoryPanel", nlohmann::json::parse(R"({
          "name": "StoryPanel", "components": [{"type": "Story", "fields": {
             "TutorialImage": "StoryPanel/Hint", "StoryImage": "StoryPanel/Picture",
             "StoryText": "StoryPanel/Text"}}],
          "children": [{"name": "Hint"}, {"name": "Picture", "components": [{"type": "Image"}]},
                       {"name": "Text", "components": [{"type": "TextLabel"}]}]})"));
        world.AddScene("PresetScene");
        world.AddScene("GarageScene", [](Engine::World& w) {
            auto& manager = w.CreateObject("StoryManager").AddComponent<StoryManager>();
            manager.StoryTemplate.Name = "StoryPanel";
        });
        // Build indices follow the order of these calls: garage 1, map 3 and drive 5 are the ones
        // that the tests visit. Adding a scene in between would shift them.
        world.AddScene("TripSetupScene");
        world.AddScene("MapScene");
        world.AddScene("BoatScene");
        world.AddScene("DriveScene");
    }
    // Loads a scene and reads the story panel it shows: {first page, last page}, or none.
    std::optional<std::pair<int, int>> Visit(int buildIndex) {
        world.Load(buildIndex, 0);
        Story* story = world.World.FindFirstObjectByType<Story>();
        if (!story)
            return std::nullopt;
        // StoryIndex already points one past the page on show, so one is taken off: a panel opened
        // on pages 7 to 8 has index 8 and count 8.
        std::pair<int, int> pages{story->StoryIndex - 1, story->StoryCount};
        // Skip and the frame after it close the panel, so that the next visit can't find this one
        // and report its pages again.
        story->Skip();
        world.Frame();
        return pages;
    }
    using Pages = std::optional<std::pair<int, int>>;

    Testing::TestWorld world;
};

TEST_F(OpeningStory, ANewGameHearsItAtTheFirstGarageMapAndDriveOnly) {
    EXPECT_EQ(Visit(0), Pages());
    EXPECT_EQ(Visit(1), Pages({0, 6}));
    EXPECT_EQ(Visit(3), Pages({7, 8}));
    EXPECT_EQ(Visit(1), Pages());  // back in the garage: nothing, and the drive pages still wait
    EXPECT_EQ(Visit(3), Pages());
    // Story stays 0 through the garage and map pages and becomes 1 only with the drive pages.
    // Until then a second visit to the garage or the map must stay silent without using up the
    // pages that still wait.
    EXPECT_EQ(GameData::Story(), 0);
    EXPECT_EQ(Visit(5), Pages({9, 10}));
    EXPECT_EQ(GameData::Story(), 1);
    EXPECT_EQ(world.World.FindFirstObjectByType<StoryManager>(), nullptr);
    EXPECT_EQ(Visit(1), Pages());
    EXPECT_EQ(Visit(5), Pages());
}

TEST_F(OpeningStory, ASavedGamePastItsStartHearsNone) {
    const struct {
        int Level;
        int Story;
    } cases[] = {{1, 0}, {0, 1}, {3, 1}};
    // Either value alone is enough to silence the story: level 1 with story 0, or level 0 with
    // story 1. The manager must also be gone after the load, not merely quiet.
    for (const auto& c : cases) {
        GameData::Level(c.Level);
        GameData::Story(c.Story);
        EXPECT_EQ(Visit(1), Pages()) << c.Level << " " << c.Story;
        EXPECT_EQ(world.World.FindFirstObjectByType<StoryManager>(), nullptr);
    }
}

}  // namespace
}  // namespace Gravlen
