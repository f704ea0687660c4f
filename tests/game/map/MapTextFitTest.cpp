/*
 * Loads the shipped map and boat scenes and measures them at three screen shapes. The first test
 * pairs labels with text keys, partly by walking the scene for keyed labels and partly from a
 * fixed list for labels the game fills, then asks each label whether the text of each table fits
 * its laid-out box. The second compares rectangles only: the task panel and the controls must lie
 * inside the canvas and must not overlap. In both, rectangles are read only after Layout has run
 * for the new screen size.
 */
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
#include "platform/Files.h"
#include "platform/Log.h"
#include "tests/support/ShippedText.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// Texts a label shows: its key, or for labels the game fills, what the game puts there.
struct Shown {
    std::string Path;
    std::vector<std::string> Keys;
    std::string Before, After;  // the offer joins its two texts around an amount
};

// Both ends are included: Keys("nm", 1, 5) gives nm1 to nm5, and a first above last gives an empty
// list.
std::vector<std::string> Keys(const std::string& prefix, int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Walks the subtree depth first and adds one entry per object that carries a TextContent. Objects
// without one add nothing, but their children are still visited.
void Keyed(Engine::GameObject& object, std::vector<Shown>& out) {
    if (const auto* content = object.GetComponent<TextContent>())
        out.push_back({object.Path(), {content->ContentKey}, "", ""});
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Keyed(object.Child(i), out);
}

// Every text of all eighteen tables that the map and the boat crossing show, in its label,
// on a 16:9 screen, a 21:9 phone and a 4:3 tablet: none runs out of its box.
TEST(MapTextFit, EveryTextOfEveryTableFitsItsLabelOnTheMapAndTheBoat) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    auto& ui = Testing::ReadShippedScenes(world);
    GameData::SceneLoader = [](int) {};  // the crossing stays on screen

    const auto tables = Testing::ShippedTables();
    const Engine::TextRasterizer text(std::make_shared<Engine::FontChain>(
        Engine::FontChain::FromListFile(std::string(GRAVLEN_ASSETS_DIR) + "/fonts.json")));

    const std::string slot = "Canvas/Tasks/TaskPanel/Content/";
    // The outer index is the scene number less 3, so the map's labels come first and the boat's
    // second. Node0's plate is tried with all six names, nm0 to nm5, while the slots start at nm1.
    const std::vector<Shown> filled[] = {
        {
            {"Canvas/Tasks/TaskPanel/Comment", Keys("ct", 0, 5), "", ""},
            {slot + "Slot0/Name", Keys("nm", 1, 5), "", ""},
            {slot + "Product/Name", Keys("nm", 1, 5), "", ""},
            {"Canvas/DragArea/Map/Node0/Plate/Label", Keys("nm", 0, 5), "", ""},
            {"Canvas/Bonus/Text", {"wd39"}, "", " +99999$ "},
            {"Canvas/Dialog/Panel/Window/Notice", {"wd14", "wd33"}, "", ""},
        },
        {{"Canvas/Tip/Text", Keys("tp", 0, 10), "", ""}},
    };
    const struct { int Width, Height; } screens[] = {{1280, 720}, {2520, 1080}, {2048, 1536}};
    int checked = 0;
    for (const int scene : {3, 4}) {
        world.Load(scene, 1);
        // A copy, so the keyed labels added for one scene are not looked up in the other.
        std::vector<Shown> labels = filled[scene - 3];
        const Engine::Scene& active = world.World.Scenes().ActiveScene();
        for (std::size_t i = 0; i < active.RootCount(); ++i)
            Keyed(active.Root(i), labels);
        for (const auto& screen : screens) {
            ui.SetScreenSize(screen.Width, screen.Height);
            ui.Layout();
            for (const Shown& shown : labels) {
                Engine::GameObject* object = world.World.FindObject(shown.Path);
                ASSERT_NE(object, nullptr) << shown.Path;
                const auto* label = object->GetComponent<Engine::TextLabel>();
                const auto* rect = object->GetComponent<Engine::RectTransform>();
                ASSERT_TRUE(label && rect) << shown.Path;
                // The box is turned from canvas units into screen pixels, and Fit is given the
                // same scale, so text and box are measured alike.
                const Engine::Vector2 box = rect->Size() * ui.Scale();
                for (int t = 0; t < ContentTableCount; ++t) {
                    // Where a line may break depends on the language, so each table gets a breaker
                    // with its own tag.
                    const Engine::LineBreaker breaker{std::string(ContentLanguageTag(t))};
                    const auto& table = tables[static_cast<std::size_t>(t)];
                    for (const std::string& key : shown.Keys) {
                        const auto found = table.find(key);
                        // A table may lack a key; that pair is skipped and not counted.
                        if (found == table.end())
                            continue;
                        std::string shownText = shown.Before + found->second + shown.After;
                        // The offer is the one text made of two keys: wd39, then " +99999$ " from
                        // After, then wd40 if the table has it.
                        if (key == "wd39" && table.count("wd40"))
                            shownText += table.at("wd40");
                        const auto fitted =
                            label->Fit(shownText, text, breaker, ui.Scale(), box.x, box.y);
                        ++checked;
                        // EXPECT lets the loop go on, so one run lists each text that does not
                        // fit, with its measured and its allowed size.
                        EXPECT_TRUE(fitted.Fits)
                            << shown.Path << " \"" << key << "\" of " << ContentName(t) << " at "
                            << screen.Width << "x" << screen.Height << ": " << fitted.Width << "x"
                            << fitted.Height << " in " << box.x << "x" << box.y;
                    }
                }
            }
        }
    }
    // Without this, the test would pass with nothing measured if no key were found in any table.
    EXPECT_GT(checked, 0);
}

// The map's controls stay whole on screen and clear of the task panel, from 4:3 to 21:9.
TEST(MapLayout, TheShippedMapLoadsCleanAndItsControlsStayOnScreenClearOfTheTaskPanel) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    auto& ui = Testing::ReadShippedScenes(world);
    // Capturing starts before the load, because the errors of interest are logged during it.
    Platform::LogCapture log;
    world.Load(3, 1);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error), std::vector<std::string>{});  // the graph fits
    const std::vector<std::string> controls = {"Canvas/Garage", "Canvas/Level", "Canvas/Cash",
                                               "Canvas/Route",  "Canvas/Start", "Canvas/QuickMove"};
    // A missing path is reported here and yields a default rectangle, so the remaining controls
    // are still checked.
    auto bounds = [&](const std::string& path) {
        Engine::GameObject* object = world.World.FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<Engine::RectTransform>()->Current().CanvasBounds()
                      : Engine::RectF{};
    };
    const struct { int Width, Height; } screens[] = {{1280, 720}, {2520, 1080}, {2048, 1536}};
    for (const auto& screen : screens) {
        ui.SetScreenSize(screen.Width, screen.Height);
        ui.Layout();
        // CanvasBounds is compared in canvas units, so the far corner of the screen is converted
        // to them first.
        const Engine::Vector2 canvas = ui.ScreenToCanvas(
            {static_cast<float>(screen.Width), static_cast<float>(screen.Height)});
        const Engine::RectF whole{0, 0, canvas.x, canvas.y};
        const Engine::RectF panel = bounds("Canvas/Tasks");
        // Cutting a rectangle with the whole canvas leaves its size unchanged only if no part
        // sticks out.
        EXPECT_EQ(panel.Intersect(whole).Width, panel.Width) << screen.Width;
        EXPECT_EQ(panel.Intersect(whole).Height, panel.Height) << screen.Width;
        for (const std::string& path : controls) {
            const Engine::RectF control = bounds(path);
            EXPECT_FLOAT_EQ(control.Intersect(whole).Width, control.Width)
                << path << " " << screen.Width;
            EXPECT_FLOAT_EQ(control.Intersect(whole).Height, control.Height)
                << path << " " << screen.Width;
            const Engine::RectF overlap = control.Intersect(panel);
            // Two rectangles overlap only where both sizes of the cut are positive, so touching
            // edges pass.
            EXPECT_TRUE(overlap.Width <= 0 || overlap.Height <= 0) << path << " " << screen.Width;
        }
    }
}

}  // namespace
}  // namespace Gravlen
