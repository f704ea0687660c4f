#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/render/FontChain.h"
#include "engine/render/SdlHandles.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UiComponents.h"
#include "game/src/GameComponents.h"
#include "game/src/garage/GarageManager.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SaveData.h"
#include "game/src/widgets/Confirmer.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// A saved game past the tutorial and the opening story, with cash to spend.
void WriteSavedGame(const fs::path& data, int cash) {
    SaveData record;
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
             {"mn", cash}, {"0bv", 1}, {"1bt", 1}, {"tr", 1}, {"tl", 1}, {"sr", 1}}) {
        record.DataKey.push_back(key);
        record.DataValue.push_back(value ^ GameData::EncryptKey);
    }
    fs::create_directories(data);
    Platform::SettingsStore store(data / "settings.json");
    store.SetString("HHNT9963", record.ToJson());
    store.Flush();
}

// The game from its first screen, headless, into the garage of that saved game, then the
// script's garage steps. Pictures and the folder stay in the build folder for a look. With
// Frames, the run stops after that many frames and keeps its world for a look at the scene.
class GarageRun {
public:
    GarageRun(const std::string& name, const std::string& language, const std::string& screen,
              const std::string& steps, int Frames = 0)
        : Folder(fs::path(GRAVLEN_BINARY_DIR) / "garage-run" / name), _language(language) {
        fs::remove_all(Folder);
        WriteSavedGame(Folder / "data", 5000);
        std::ofstream(Folder / "run.txt") << "wait 0.2\n"
                                             "tap Canvas/AgePanel/Keypad/Key2\n"
                                             "tap Canvas/AgePanel/Keypad/Key5\n"
                                             "tap Canvas/AgePanel/Keypad/Accept\n"
                                             "wait 0.5\n"
                                          << steps;
        Host = std::make_unique<Engine::AppHost>(
            Engine::ParseCommandLine(std::vector<std::string>{
                "--headless", "--screen", screen, "--script", (Folder / "run.txt").string(),
                "--out", Folder.string(), "--data", (Folder / "data").string()}),
            GRAVLEN_ASSETS_DIR);
        Host->Setup(RegisterGameComponents);
        if (Frames == 0) {
            Status = Host->RunLoop();
            return;
        }
        for (int i = 0; i < Frames; ++i)
            World().Frame();
        Status = 0;
    }

    Engine::World& World() { return Host->GetWorld(); }
    Engine::SurfacePtr Shot(const std::string& file) const {
        Engine::SurfacePtr loaded(IMG_Load((Folder / file).string().c_str()));
        if (!loaded)
            return nullptr;
        return Engine::SurfacePtr(
            SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    // The canvas bounds of a UI object, or an empty rectangle when it is not laid out.
    Engine::RectF Bounds(const std::string& path) {
        Engine::GameObject* object = World().FindObject(path);
        auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
        return rect && object->ActiveInHierarchy() ? rect->Current().CanvasBounds()
                                                   : Engine::RectF{};
    }

    fs::path Folder;
    std::unique_ptr<Engine::AppHost> Host;
    int Status = -1;

private:
    Testing::LanguageOverride _language;
    Testing::FreshGameState _state;
};

using ::Testing::PixelAt;

bool Near(SDL_Color a, SDL_Color b, int tolerance = 12) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Every text shown by an active label in a dumped tree.
void ShownTexts(const nlohmann::json& object, std::vector<std::string>& texts) {
    if (!object.value("activeInHierarchy", false))
        return;
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == "TextLabel" && component.value("enabled", true) &&
            !component.value("Text", "").empty())
            texts.push_back(component.value("Text", ""));
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        ShownTexts(child, texts);
}

std::vector<std::string> DumpedTexts(const fs::path& file) {
    const auto dump = nlohmann::json::parse(Platform::Files::ReadAllText(file));
    std::vector<std::string> texts;
    for (const auto& scene : dump.at("scenes"))
        for (const auto& object : scene.at("objects"))
            ShownTexts(object, texts);
    return texts;
}

// Buys truck 1 (1500$), its first engine stage (150$), keeps trailer 1 and starts the trip,
// looking at each page on the way.
const char* BuyUpgradeAndGo =
    "screenshot owned.png\n"
    "wait 0.1\n"
    "tap Canvas/Right\n"
    "wait 0.2\n"
    "screenshot unowned.png\n"
    "wait 0.1\n"
    "tap Canvas/Choose\n"
    "wait 0.2\n"
    "screenshot dialog.png\n"
    "dump dialog.json\n"
    "wait 0.1\n"
    "tap Canvas/Dialog/Panel/Window/Yes\n"
    "wait 0.2\n"
    "tap Canvas/Upgrades/Engine/Buy\n"
    "wait 0.2\n"
    "tap Canvas/Dialog/Panel/Window/Yes\n"
    "wait 2.5\n"
    "screenshot upgrades.png\n"
    "dump upgrades.json\n"
    "wait 0.1\n"
    "tap Canvas/Choose\n"
    "wait 0.3\n"
    "screenshot trailers.png\n"
    "dump trailers.json\n"
    "wait 0.1\n"
    "tap Canvas/Choose\n"
    "wait 0.1\n";

TEST(GarageRunTest, BuysATruckUpgradesItsEngineTakesATrailerAndStartsATrip) {
    Engine::FontChain fonts =
        Engine::FontChain::FromListFile((fs::path(GRAVLEN_ASSETS_DIR) / "fonts.json").string());
    for (const std::string name : {"English", "Japanese", "Hindi"}) {
        GarageRun run(name, name, "1280x720", BuyUpgradeAndGo);
        ASSERT_EQ(run.Status, 0) << name;
        // The trip setup makes the trip session and goes straight on to the map.
        EXPECT_EQ(run.World().Scenes().ActiveScene().Name(), "MapScene") << name;
        EXPECT_EQ(GameData::SceneIndex, 1) << name;
        EXPECT_EQ(GameData::Cash(), 5000 - 1500 - 150) << name;
        EXPECT_EQ(GameData::GetValue("1bv"), 1) << name;
        EXPECT_EQ(GameData::GetValue("1en"), 1) << name;
        EXPECT_EQ(GameData::GetValue("vh"), 1) << name;
        EXPECT_EQ(GameData::GetValue("tr"), 1) << name;
        EXPECT_EQ(GameData::TruckIndex, 1) << name;
        EXPECT_EQ(GameData::TrailerIndex, 1) << name;

        // Every text on each page is in the table and drawn with no missing glyph.
        for (const char* dump : {"dialog.json", "upgrades.json", "trailers.json"}) {
            for (const std::string& text : DumpedTexts(run.Folder / dump)) {
                EXPECT_EQ(text.find("..."), std::string::npos) << name << " " << dump;
                EXPECT_TRUE(fonts.MissingGlyphs(text).empty()) << name << ": " << text;
            }
        }

        const SDL_Color yellow{255, 202, 40, 255}, card{236, 239, 241, 255},
            white{250, 250, 250, 255}, window{55, 71, 79, 255}, lit{255, 202, 40, 255},
            unlit{207, 216, 220, 255};
        auto owned = run.Shot("owned.png");
        auto unowned = run.Shot("unowned.png");
        auto dialog = run.Shot("dialog.png");
        auto upgrades = run.Shot("upgrades.png");
        auto trailers = run.Shot("trailers.png");
        ASSERT_TRUE(owned && unowned && dialog && upgrades && trailers) << IMG_GetError();
        // Truck 0, owned: the yellow action button, no price panel, the upgrade cards opaque.
        EXPECT_TRUE(Near(PixelAt(owned.get(), 880, 500), yellow)) << name;
        EXPECT_FALSE(Near(PixelAt(owned.get(), 455, 500), white)) << name;
        EXPECT_TRUE(Near(PixelAt(owned.get(), 230, 560), card)) << name;
        // Truck 1, not owned: the white price panel, the cards faded over the background.
        EXPECT_TRUE(Near(PixelAt(unowned.get(), 455, 500), white)) << name;
        EXPECT_FALSE(Near(PixelAt(unowned.get(), 230, 560), card)) << name;
        // The dialog's window in the middle, the page dimmed behind it.
        EXPECT_TRUE(Near(PixelAt(dialog.get(), 640, 240), window)) << name;
        EXPECT_FALSE(Near(PixelAt(dialog.get(), 880, 500), yellow)) << name;
        // Engine stage 1 after the purchase: two lit bars of three; gearbox still at stage 0.
        EXPECT_TRUE(Near(PixelAt(upgrades.get(), 141, 595), lit)) << name;
        EXPECT_TRUE(Near(PixelAt(upgrades.get(), 174, 595), lit)) << name;
        EXPECT_TRUE(Near(PixelAt(upgrades.get(), 207, 595), unlit)) << name;
        EXPECT_TRUE(Near(PixelAt(upgrades.get(), 424, 595), unlit)) << name;
        // The trailer page: no upgrade cards.
        EXPECT_FALSE(Near(PixelAt(trailers.get(), 230, 560), card)) << name;
    }
}

// The keyboard alone: arrows, the action key, the dialog's keys, back, and a quit that is
// called off; a tap behind the open dialog reaches nothing.
TEST(GarageRunTest, KeysDriveBothPagesAndTheDialog) {
    GarageRun run("keys", "English", "1280x720",
                  "key Keyboard/Right\nwait 0.1\n"
                  "key Keyboard/Space\nwait 0.1\n"   // buy truck 1
                  "key Keyboard/Return\nwait 0.1\n"  // yes
                  "key Keyboard/Space\nwait 0.1\n"   // choose it
                  "key Keyboard/Left\nwait 0.1\n"    // the no-trailer entry
                  "key Keyboard/Backspace\nwait 0.1\n"
                  "key Keyboard/Escape\nwait 0.1\n"   // the quit question
                  "tap Canvas/Right\nwait 0.1\n"      // behind the dialog: nothing
                  "key Keyboard/Escape\nwait 0.1\n",  // no
                  150);
    ASSERT_EQ(run.Status, 0);
    auto* manager = run.World().FindObject("GarageManager")->GetComponent<GarageManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->VehicleIndex, 1);
    EXPECT_EQ(manager->TrailerIndex, 0);
    EXPECT_FALSE(manager->IsChoose);
    EXPECT_EQ(GameData::GetValue("1bv"), 1);
    EXPECT_EQ(GameData::Cash(), 3500);
    EXPECT_FALSE(manager->ConfirmerScript->IsOpen());
    EXPECT_FALSE(run.World().QuitRequested());
}

bool Overlap(const Engine::RectF& a, const Engine::RectF& b) {
    return a.Intersect(b).Width > 0.0f && a.Intersect(b).Height > 0.0f;
}

bool Inside(const Engine::RectF& inner, const Engine::RectF& outer) {
    return inner.Width > 0.0f && inner.X >= outer.X && inner.Y >= outer.Y &&
           inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

// Each page's controls lie on screen and clear of each other and of the largest models, on a
// 16:9 screen, a 21:9 phone and a 4:3 tablet.
TEST(GarageRunTest, BothPagesFitFromTabletsToWidePhones) {
    const struct {
        const char* Screen;
        int Width, Height;
    } screens[] = {{"1280x720", 1280, 720}, {"2520x1080", 2520, 1080}, {"1024x768", 1024, 768}};
    const struct {
        const char* Page;
        const char* Steps;
        std::vector<std::string> Model;
    } pages[] = {{"trucks",
                  "tap Canvas/Left\nwait 0.2\n",  // truck 9, the largest, not owned
                  {"Canvas/Stage/Truck9/Body", "Canvas/Stage/Truck9/WheelRear0",
                   "Canvas/Stage/Truck9/WheelFront"}},
                 {"trailers",
                  "tap Canvas/Choose\nwait 0.2\ntap Canvas/Right\ntap Canvas/Right\nwait 0.2\n",
                  {"Canvas/Stage/Trailer3/Body", "Canvas/Stage/Trailer3/Wheel0"}}};
    for (const auto& screen : screens) {
        for (const auto& page : pages) {
            const std::string name = std::string(page.Page) + "-" + screen.Screen;
            GarageRun run(name, "English", screen.Screen,
                          std::string(page.Steps) + "screenshot " + page.Page + ".png\n", 150);
            ASSERT_EQ(run.Status, 0) << name;
            const Engine::Vector2 size =
                Engine::CanvasScale::CanvasSizeFor(screen.Width, screen.Height);
            const Engine::RectF canvas{0.0f, 0.0f, size.x, size.y};
            std::vector<std::string> controls = {"Canvas/Quit", "Canvas/Cash",     "Canvas/Title",
                                                 "Canvas/Left", "Canvas/Right",    "Canvas/Choose",
                                                 "Canvas/Back", "Canvas/Indicator"};
            controls.push_back(page.Page == std::string("trucks") ? "Canvas/Upgrades"
                                                                  : "Canvas/PricePanel");
            if (page.Page == std::string("trucks"))
                controls.push_back("Canvas/PricePanel");
            for (std::size_t i = 0; i < controls.size(); ++i) {
                EXPECT_TRUE(Inside(run.Bounds(controls[i]), canvas)) << name << " " << controls[i];
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(run.Bounds(controls[i]), run.Bounds(controls[j])))
                        << name << " " << controls[i] << " " << controls[j];
                for (const std::string& part : page.Model)
                    EXPECT_FALSE(Overlap(run.Bounds(part), run.Bounds(controls[i])))
                        << name << " " << part << " " << controls[i];
            }
            for (const std::string& part : page.Model)
                EXPECT_TRUE(Inside(run.Bounds(part), canvas)) << name << " " << part;
        }
    }
}

}  // namespace
}  // namespace Gravlen
