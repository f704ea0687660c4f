#include "game/src/preset/PresetManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <unordered_map>

#include "engine/ui/UiComponents.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/localisation/LanguageTable.h"
#include "game/src/preset/DragPanel.h"
#include "game/src/preset/FrameRate.h"
#include "platform/Files.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

TEST(FrameRate, FollowsTheScreenUpToOneHundredHertzAndHalvesAbove) {
    const struct {
        double Refresh;
        int Expected;
    } cases[] = {{0, 60},   {-1, 60},    {0.4, 60},  {30, 30},     {59.94, 60},
                 {60, 60},  {90, 90},    {100, 100}, {100.5, 100}, {101, 50},
                 {120, 60}, {143.5, 72}, {144, 72},  {165, 82},    {240, 120}};
    for (const auto& c : cases)
        EXPECT_EQ(TargetFrameRate(c.Refresh), c.Expected) << c.Refresh;
}

TEST(LanguageTable, MapsNineteenLanguagesOntoEighteenTables) {
    const struct {
        const char* Language;
        int Expected;
    } cases[] = {{"English", 0},  {"Russian", 1},   {"Belarusian", 1}, {"Spanish", 2},
                 {"German", 4},   {"Ukrainian", 9}, {"French", 10},    {"Japanese", 12},
                 {"Thai", 15},    {"Hindi", 17},    {"Swedish", -1},   {"Chinese", -1},
                 {"english", -1}, {"", -1},         {"Unknown", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetContentIndex(c.Language, -1), c.Expected) << c.Language;
}

std::string TableText(int table, const std::string& key) {
    std::unordered_map<std::string, std::string> texts;
    ParseContent(Platform::Files::ReadAllText(std::filesystem::path(GRAVLEN_ASSETS_DIR) / "text" /
                                              (ContentName(table) + ".json")),
                 ContentName(table), texts);
    return texts.at(key);
}

// The first screen built in code: build index 0 with the manager, its panels and labels,
// and an empty garage at 1. Settings start empty unless a stored language is given.
class FirstScreen {
public:
    explicit FirstScreen(const std::string& language, std::optional<int> storedLanguage = {},
                         int tutorialIndex = 0) {
        if (storedLanguage)
            world.Store.SetInt("Language", *storedLanguage);
        GameData::TutorialIndex(tutorialIndex);
        world.AddScene("PresetScene", [this, language](Engine::World& w) {
            Engine::GameObject& root = w.CreateObject("Screen");
            LanguagePanel = &w.CreateObject("LanguagePanel", &root);
            LanguagePanel->SetActive(false);
            TutorialPanel = &w.CreateObject("TutorialPanel", &root);
            TutorialPanel->SetActive(false);
            AgeText = &w.CreateObject("Age", &root).AddComponent<Engine::TextLabel>();
            AgeText->SetText(PresetManager::EmptyAge);
            Accept = &w.CreateObject("Accept", &root).AddComponent<Engine::Button>();
            Accept->Interactable = false;
            Manager = &root.AddComponent<PresetManager>();
            Manager->SetSystemLanguage(language);
            Manager->LanguagePanel = Engine::Handle<Engine::GameObject>(LanguagePanel);
            Manager->TutorialPanel = Engine::Handle<Engine::GameObject>(TutorialPanel);
            Manager->UserAgeText = Engine::Handle<Engine::TextLabel>(AgeText);
            Manager->AcceptButton = Engine::Handle<Engine::Button>(Accept);
            Manager->VersionText = Engine::Handle<Engine::TextLabel>(
                &w.CreateObject("Version", &root).AddComponent<Engine::TextLabel>());
        });
        world.AddScene("GarageScene");
        world.World.Scenes().LoadScene(0);
        world.Frame();
    }
    std::string ActiveScene() const { return world.World.Scenes().ActiveScene().Name(); }
    int Stored(const std::string& key) const { return world.Store.GetInt(key, -1); }
    // Runs the language list's start on rows 64 units apart, row 0 at the top.
    DragPanel& OpenList(int rows = ContentTableCount) {
        Engine::GameObject& list = world.World.CreateObject("List", LanguagePanel);
        auto& listRect = list.AddComponent<Engine::RectTransform>();
        std::vector<Engine::Handle<Engine::RectTransform>> buttons;
        for (int i = 0; i < rows; ++i) {
            Engine::GameObject& row = world.World.CreateObject("Row" + std::to_string(i), &list);
            row.SetLocalPosition({0.0f, (8.5f - static_cast<float>(i)) * 64.0f, 0.0f});
            buttons.emplace_back(&row.AddComponent<Engine::RectTransform>());
            row.AddComponent<Engine::Image>();
        }
        auto& panel = LanguagePanel->AddComponent<DragPanel>();
        panel.ButtonList = buttons;
        panel.PanelTransform = Engine::Handle<Engine::RectTransform>(&listRect);
        panel.ButtonSprite = std::make_shared<Engine::Sprite>();
        LanguagePanel->SetActive(true);
        world.Frame();
        return panel;
    }

    Testing::TestWorld world{GRAVLEN_ASSETS_DIR};
    PresetManager* Manager = nullptr;
    Engine::GameObject* LanguagePanel = nullptr;
    Engine::GameObject* TutorialPanel = nullptr;
    Engine::TextLabel* AgeText = nullptr;
    Engine::Button* Accept = nullptr;
};

TEST(FirstScreenLanguage, ASystemLanguageWithATableLoadsItWithoutTheList) {
    const struct {
        const char* Language;
        int Table;
    } cases[] = {{"German", 4}, {"Belarusian", 1}, {"Russian", 1}, {"Hindi", 17}};
    for (const auto& c : cases) {
        FirstScreen screen(c.Language);
        screen.Manager->Menu();
        EXPECT_FALSE(screen.LanguagePanel->ActiveSelf()) << c.Language;
        EXPECT_TRUE(screen.TutorialPanel->ActiveSelf()) << c.Language;
        EXPECT_EQ(screen.Stored("Language"), c.Table) << c.Language;
        EXPECT_EQ(GameData::GetContent("ui_quit"), TableText(c.Table, "ui_quit")) << c.Language;
    }
}

TEST(FirstScreenLanguage, ALanguageWithoutATableOpensTheListAtTheLastChoice) {
    {
        FirstScreen screen("Swedish");
        screen.Manager->Menu();
        EXPECT_TRUE(screen.LanguagePanel->ActiveSelf());
        EXPECT_FALSE(screen.TutorialPanel->ActiveSelf());
        EXPECT_EQ(GameData::GetContent("ui_quit"), "...");  // nothing loaded yet
        EXPECT_EQ(screen.OpenList().StartingRow(), 0);

        screen.Manager->Language(2);  // the Spanish row
        EXPECT_FALSE(screen.LanguagePanel->ActiveSelf());
        EXPECT_TRUE(screen.TutorialPanel->ActiveSelf());
        EXPECT_EQ(screen.Stored("Language"), 2);
        EXPECT_EQ(GameData::GetContent("ui_quit"), TableText(2, "ui_quit"));
    }
    // The next start: the list opens with row 2 at its origin, marked.
    FirstScreen next("Swedish", 2);
    DragPanel& panel = next.OpenList();
    EXPECT_EQ(panel.StartingRow(), 2);
    EXPECT_FLOAT_EQ(panel.PanelTransform->Object().LocalPosition().y, -6.5f * 64.0f);
    EXPECT_FLOAT_EQ(panel.PanelRange, 8.5f * 64.0f);
    EXPECT_EQ(panel.ButtonList[2]->GetComponent<Engine::Image>()->Picture, panel.ButtonSprite);
    EXPECT_FALSE(panel.ButtonList[0]->GetComponent<Engine::Image>()->Picture);
}

TEST(FirstScreenLanguage, TheListStartsAtTheSystemLanguageOrAtTheTopForBadStoredRows) {
    const struct {
        const char* Language;
        std::optional<int> Stored;
        int Row;
    } cases[] = {{"German", {}, 4},
                 {"Thai", {}, 15},
                 {"Swedish", 17, 17},
                 {"Swedish", 18, 0},
                 {"German", -3, 0}};
    for (const auto& c : cases) {
        FirstScreen screen(c.Language, c.Stored);
        EXPECT_EQ(screen.OpenList().StartingRow(), c.Row) << c.Language;
    }
}

TEST(FirstScreenLanguage, DragsScrollTheListWithinItsRange) {
    FirstScreen screen("English");
    DragPanel& panel = screen.OpenList();
    const struct {
        float Value;
        float Range;
        float Expected;
    } cases[] = {{10.0f, 100.0f, 10.0f},
                 {150.0f, 100.0f, 100.0f},
                 {-150.0f, 100.0f, -100.0f},
                 {5.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        panel.SetPosition(c.Value, c.Range);
        EXPECT_FLOAT_EQ(panel.PanelTransform->Object().LocalPosition().y, c.Expected);
        EXPECT_FLOAT_EQ(panel.PanelPosition.y, c.Expected);
        EXPECT_FLOAT_EQ(panel.PanelPosition.x, 0.0f);
    }
    // A fling past the end overscrolls while dragged and settles inside the range.
    panel.SetPosition(0.0f, panel.PanelRange);
    Engine::PointerEventData event;
    event.Position = {0.0f, 100.0f};
    panel.OnBeginDrag(event);
    event.Position = {0.0f, 100.0f + 2.0f * panel.PanelRange};
    panel.OnDrag(event);
    EXPECT_FLOAT_EQ(panel.PanelPosition.y, panel.PanelRange + DragPanel::Overscroll);
    panel.OnEndDrag(event);
    screen.world.Run(2.0);
    EXPECT_FLOAT_EQ(panel.PanelPosition.y, panel.PanelRange);
}

TEST(FirstScreenLanguage, ATutorialDoneEarlierGoesStraightToTheGarage) {
    for (int tutorialIndex : {1, 2}) {
        FirstScreen screen("English", {}, tutorialIndex);
        screen.Manager->Menu();
        screen.world.Frame();
        EXPECT_EQ(screen.ActiveScene(), "GarageScene") << tutorialIndex;
        EXPECT_EQ(screen.Stored("Language"), 0);
    }
    FirstScreen fresh("English");
    fresh.Manager->Menu();
    fresh.world.Frame();
    EXPECT_EQ(fresh.ActiveScene(), "PresetScene");
    EXPECT_TRUE(fresh.TutorialPanel->ActiveSelf());
}

TEST(FirstScreenTutorial, StartKeepsTheTutorialToDoAndSkipMarksItSkipped) {
    {
        FirstScreen screen("English");
        screen.Manager->StartTutorial();
        screen.world.Frame();
        EXPECT_EQ(screen.ActiveScene(), "GarageScene");
        EXPECT_EQ(GameData::TutorialIndex(), 0);
        EXPECT_EQ(GameData::SceneIndex, 0);  // a direct load: the game's index stays the garage's
    }
    FirstScreen screen("English");
    screen.Manager->SkipTutorial();
    screen.world.Frame();
    EXPECT_EQ(screen.ActiveScene(), "GarageScene");
    EXPECT_EQ(GameData::TutorialIndex(), 1);
}

TEST(FirstScreenAge, TheKeypadTypesAtMostTwoDigitsAndNoLeadingZero) {
    const int Delete = -1;
    const struct {
        std::vector<int> Keys;
        const char* Text;
        bool Accept;
        int Stored;
    } cases[] = {
        {{1, 2, 3}, "12", true, 12},
        {{0, 7}, "7", true, 7},
        {{0}, "0", false, 0},
        {{0, 0}, "0", false, 0},
        {{4, Delete}, "...", false, 4},
        {{Delete, 5}, "5", true, 5},
        {{9, 9, Delete, 3, 0}, "30", true, 30},
    };
    for (const auto& c : cases) {
        FirstScreen screen("English");
        for (int key : c.Keys) {
            if (key == Delete)
                screen.Manager->DeleteAge();
            else
                screen.Manager->InputAge(key);
        }
        EXPECT_EQ(screen.AgeText->Text(), c.Text) << c.Text;
        EXPECT_EQ(screen.Accept->Interactable, c.Accept) << c.Text;
        EXPECT_EQ(screen.Stored("UserAge"), c.Stored) << c.Text;
    }
}

TEST(FirstScreenAge, TheAcceptButtonStaysAsItWasOnALoneZero) {
    FirstScreen screen("English");
    screen.Accept->Interactable = true;
    screen.Manager->InputAge(0);
    EXPECT_TRUE(screen.Accept->Interactable);
}

}  // namespace
}  // namespace Gravlen
