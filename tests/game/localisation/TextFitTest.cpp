/*
 * Measures the shipped texts in the shipped layouts with the real fonts, at three screen shapes.
 * The first test walks whole scenes and panels and asks whether each keyed text fits its box. The
 * second takes a list of chosen labels and also checks margin, icon overlap and text size. Both
 * follow the same order: load or instantiate, set the screen size, lay out, read the rectangles,
 * then fit the texts of all tables. Layout works in reference units and fitting in pixels, so
 * sizes are multiplied by the UI scale in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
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
#include "tests/support/ShippedText.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// A label with a text key: what it shows is the table's text of the key.
struct KeyedLabel {
    // The object's path, used in failure messages.
    std::string Where;
    // Label and Rect are borrowed from the scene and are valid only while their object lives.
    const Engine::TextLabel* Label;
    const Engine::RectTransform* Rect;
    // One key for an ordinary label; a story label has one per page, as the same box shows them in
    // turn.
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
        // The search resumes after the inserted value. Starting again at the same place would loop
        // forever if a value contained its own mark.
        for (auto at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// Activates an object and its whole subtree, so that parts which normally appear one at a time can
// be measured together.
void ShowAll(Engine::GameObject& object) {
    object.SetActive(true);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ShowAll(object.Child(i));
}

// Gathers the labels below an object, itself included. A label needs a rectangle and a TextContent
// to count; one without a key has no table text to measure.
void CollectLabels(Engine::GameObject& object, std::vector<KeyedLabel>& out) {
    const auto* label = object.GetComponent<Engine::TextLabel>();
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (label && rect) {
        if (const auto* content = object.GetComponent<TextContent>())
            out.push_back(
                {object.Path(), label, rect, {content->ContentKey}, content->ArgumentKeys});
    }
    // The story's text label carries its keys in the Story component's page list, so it is added
    // separately, through the reference the story holds.
    if (const auto* story = object.GetComponent<Story>(); story && story->StoryText) {
        KeyedLabel pages{object.Path() + " pages",
                         story->StoryText.Get(),
                         story->StoryText->GetComponent<Engine::RectTransform>(),
                         {},
                         {}};
        // One key per page picture: three pictures give sr0, sr1 and sr2.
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
    auto& ui = Testing::ReadShippedScenes(world);

    const auto tables = Testing::ShippedTables();
    const Engine::TextRasterizer text(std::make_shared<Engine::FontChain>(
        Engine::FontChain::FromListFile(std::string(GRAVLEN_ASSETS_DIR) + "/fonts.json")));

    const struct { int Width, Height; } screens[] = {{1280, 720}, {2340, 1080}, {2048, 1536}};
    int checked = 0;
    for (const int scene : {0, 1}) {
        world.Load(scene, 0);
        // The story panel is made in both scenes, so it is measured inside each one's canvas
        // setup.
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
        // Lets the new objects start before they are laid out and measured.
        world.Frame();
        for (const auto& screen : screens) {
            // The size must be set before Layout, and Layout must run before any rectangle is
            // read; otherwise the boxes belong to the previous screen.
            ui.SetScreenSize(screen.Width, screen.Height);
            ui.Layout();
            std::vector<KeyedLabel> labels;
            const Engine::Scene& active = world.World.Scenes().ActiveScene();
            for (std::size_t i = 0; i < active.RootCount(); ++i)
                CollectLabels(active.Root(i), labels);
            for (const KeyedLabel& keyed : labels) {
                // The box in pixels: 300 by 40 units at scale 1.5 is 450 by 60.
                const Engine::Vector2 box = keyed.Rect->Size() * ui.Scale();
                for (int t = 0; t < ContentTableCount; ++t) {
                    // Line breaking depends on the language, so each table gets a breaker with its
                    // own tag.
                    const Engine::LineBreaker breaker{std::string(ContentLanguageTag(t))};
                    const auto& table = tables[static_cast<std::size_t>(t)];
                    for (const std::string& key : keyed.Keys) {
                        const auto found = table.find(key);
                        if (found == table.end())
                            continue;  // "..." fits anywhere
                        // Measured with its arguments filled in, because the finished text can be
                        // much longer than one with bare {0} marks.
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
        // The panels go before the next scene is loaded. The collected label pointers went out of
        // scope with the screen loop, so none is left dangling.
        for (Engine::GameObject* panel : panels)
            world.World.Destroy(*panel);
    }
    // Fails if no label or key was found, when the loops would otherwise pass without testing
    // anything.
    EXPECT_GT(checked, 0);
}

// A label on a control or in a bubble: its text keeps Margin reference units inside the
// frame, clear of the icon beside it, at no less than the readable size (it wraps first).
struct Framed {
    int Scene;                          // build index the objects live in; -1: a template
    std::string Template;               // instantiated for Scene -1
    std::string Frame, Label;           // object paths
    std::vector<std::string> Keys;      // the texts it shows; none: its TextContent's key
    std::string Icon;                   // an icon object beside the text, if any
    // Shares from 0 to 1: 0.11 and 0.29 of a frame 200 pixels wide cover pixels 22 to 58.
    // IconRight at 0 means there is no drawn icon.
    float IconLeft = 0, IconRight = 0;  // else an icon drawn in the frame's own picture, as
                                        // shares of its width
    float Margin = 12.0f;
};

constexpr float ReadableSize = 18.0f;  // reference units

// The rectangle a label's fitted text takes, in pixels, set as its alignment says.
Engine::RectF TextRect(const Engine::TextLabel& label, const Engine::RectF& box, int width,
                       int height) {
    // The alignment value counts row by row in threes, from the upper left: 5 gives column 2 and
    // row 1, which is right-aligned and vertically centred.
    const int column = static_cast<int>(label.Alignment) % 3,
              row = static_cast<int>(label.Alignment) / 3;
    const float x = column == 0   ? box.X
                    : column == 1 ? box.X + (box.Width - width) / 2.0f
                                  : box.XMax() - width;
    // Y grows upwards here, so the top row is placed down from YMax and the bottom row starts at
    // Y.
    const float y = row == 2   ? box.Y
                    : row == 1 ? box.Y + (box.Height - height) / 2.0f
                               : box.YMax() - height;
    return {x, y, static_cast<float>(width), static_cast<float>(height)};
}

// The map's buttons, the offer's refusal, the tow button and every tutorial hint, in all
// eighteen tables at the three shapes: each text keeps its margin inside its button or bubble,
// stays clear of the icon beside it and is set at a readable size.
TEST(TextFitTest, LabelsKeepAMarginClearOfTheirIconsAtAReadableSize) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    auto& ui = Testing::ReadShippedScenes(world);
    // Scene changes requested through this hook do nothing, so the loaded scene stays in place
    // while its labels are measured.
    GameData::SceneLoader = [](int) {};

    const auto tables = Testing::ShippedTables();
    const Engine::TextRasterizer text(std::make_shared<Engine::FontChain>(
        Engine::FontChain::FromListFile(std::string(GRAVLEN_ASSETS_DIR) + "/fonts.json")));

    // The fields are filled by position, so a new member of Framed must keep this order. Cases of
    // one scene stand together, which avoids loading it again, and the template cases come last.
    std::vector<Framed> cases = {
        {3, "", "Canvas/Garage", "Canvas/Garage/Label", {}, "", 0.11f, 0.29f, 10.0f},
        {3, "", "Canvas/Route", "Canvas/Route/Label", {}, "", 0, 0, 10.0f},
        {3, "", "Canvas/Start", "Canvas/Start/Label", {}, "", 0, 0, 10.0f},
        {3,
         "",
         "Canvas/QuickMove",
         "Canvas/QuickMove/Label",
         {},
         "Canvas/QuickMove/Play",
         0,
         0,
         10.0f},
        {3,
         "",
         "Canvas/Bonus",
         "Canvas/Bonus/Refusal",
         {"ui_offer_no_ad", "ui_offer_over"},
         "",
         0,
         0,
         16.0f},
        {2,
         "",
         "TruckManager/ControllerlPack/Canvas/Tow",
         "TruckManager/ControllerlPack/Canvas/Tow/Caption",
         {"wd18", "wd19"},
         "",
         0.1f,
         0.33f,
         10.0f},
    };
    for (int n = 0; n < 8; ++n) {
        const std::string name = "Tutorial" + std::to_string(n);
        const nlohmann::json hints = nlohmann::json::parse(Platform::Files::ReadAllText(
            fs::path(GRAVLEN_ASSETS_DIR) / "templates" / "tutorial" / (name + ".json")));
        // Only direct children built from the hint template have the Bubble and Text parts that
        // the paths below rely on.
        for (const auto& child : hints.at("children")) {
            const std::string hint = name + "/" + child.at("name").get<std::string>();
            if (child.value("template", "") == "tutorial/Hint")
                cases.push_back({-1,
                                 "tutorial/" + name,
                                 hint + "/Bubble",
                                 hint + "/Text",
                                 {},
                                 "",
                                 0,
                                 0,
                                 16.0f});
        }
    }
    const struct { int Width, Height; } screens[] = {{1280, 720}, {2340, 1080}, {2048, 1536}};
    // -2 matches neither a scene index nor the -1 of a template, so the first scene case does load
    // its scene.
    int loaded = -2, checked = 0;
    std::vector<Engine::GameObject*> made;
    for (const Framed& framed : cases) {
        if (framed.Scene >= 0 && framed.Scene != loaded) {
            world.Load(framed.Scene, framed.Scene == 2 ? 2 : 1);
            loaded = framed.Scene;
        }
        // Several hints share one template. The first one instantiates it and the others find
        // their label already there, which avoids duplicates with the same path.
        if (framed.Scene < 0 && !world.World.FindObject(framed.Label)) {
            Engine::GameObject& hints = world.World.Instantiate(framed.Template);
            ShowAll(hints);
            // Kept until the end, because later cases may measure other hints of the same
            // instance. No scene load follows the first of these.
            made.push_back(&hints);
        }
        Engine::GameObject* frame = world.World.FindObject(framed.Frame);
        Engine::GameObject* object = world.World.FindObject(framed.Label);
        ASSERT_TRUE(frame && object) << framed.Frame << ", " << framed.Label;
        frame->SetActive(true);  // measured as shown (the offer's refusal waits hidden)
        object->SetActive(true);
        const auto* label = object->GetComponent<Engine::TextLabel>();
        ASSERT_NE(label, nullptr) << framed.Label;
        // Listed keys take the place of the label's own, for labels that show different texts in
        // turn.
        std::vector<std::string> keys = framed.Keys;
        if (keys.empty()) {
            const auto* content = object->GetComponent<TextContent>();
            ASSERT_NE(content, nullptr) << framed.Label;
            keys.push_back(content->ContentKey);
        }
        Engine::GameObject* icon =
            framed.Icon.empty() ? nullptr : world.World.FindObject(framed.Icon);
        for (const auto& screen : screens) {
            ui.SetScreenSize(screen.Width, screen.Height);
            ui.Layout();
            const float scale = ui.Scale();
            // Turns an object's canvas bounds into screen pixels. It reads the current layout, so
            // it must be called after Layout for this screen.
            auto pixels = [&](const Engine::GameObject& o) {
                const Engine::RectF r =
                    o.GetComponent<Engine::RectTransform>()->Current().CanvasBounds();
                return Engine::RectF{r.X * scale, r.Y * scale, r.Width * scale, r.Height * scale};
            };
            const Engine::RectF box = pixels(*object), outer = pixels(*frame);
            Engine::RectF inner = outer;
            const float margin = framed.Margin * scale;
            // The area the text may use: a frame of 200 by 60 with a margin of 10 leaves 180 by
            // 40.
            inner = {outer.X + margin, outer.Y + margin, outer.Width - 2 * margin,
                     outer.Height - 2 * margin};
            // A zero width stands for no icon and skips the overlap check below. A drawn icon is
            // taken to fill the frame's full height.
            Engine::RectF iconRect{};
            if (icon)
                iconRect = pixels(*icon);
            else if (framed.IconRight > 0)
                iconRect = {outer.X + framed.IconLeft * outer.Width, outer.Y,
                            (framed.IconRight - framed.IconLeft) * outer.Width, outer.Height};
            for (int t = 0; t < ContentTableCount; ++t) {
                const Engine::LineBreaker breaker{std::string(ContentLanguageTag(t))};
                const auto& table = tables[static_cast<std::size_t>(t)];
                for (const std::string& key : keys) {
                    const auto found = table.find(key);
                    if (found == table.end())
                        continue;
                    // Fitted to the label's own box, not to the inner area, so a label box that is
                    // set too wide shows up in the margin check.
                    const auto fitted =
                        label->Fit(found->second, text, breaker, scale, box.Width, box.Height);
                    // The box may be larger than its text, so the margin and icon checks use the
                    // rectangle the text really occupies.
                    const Engine::RectF shown = TextRect(*label, box, fitted.Width, fitted.Height);
                    const std::string where =
                        framed.Label + " \"" + key + "\" of " + ContentName(t) + " at " +
                        std::to_string(screen.Width) + "x" + std::to_string(screen.Height);
                    ++checked;
                    EXPECT_TRUE(fitted.Fits) << where << ": does not fit";
                    // The limit grows with the screen: at scale 1.25 it is 22.5, which lround
                    // takes to 23 points.
                    EXPECT_GE(fitted.Points, std::lround(ReadableSize * scale))
                        << where << ": shrunk to " << fitted.Points << " points";
                    // Half a pixel of slack on each side absorbs rounding, since the fitted size
                    // is in whole pixels and the frame is not.
                    EXPECT_TRUE(shown.X >= inner.X - 0.5f && shown.XMax() <= inner.XMax() + 0.5f &&
                                shown.Y >= inner.Y - 0.5f && shown.YMax() <= inner.YMax() + 0.5f)
                        << where << ": " << fitted.Width << "x" << fitted.Height
                        << " runs into the margin of " << outer.Width << "x" << outer.Height;
                    if (iconRect.Width > 0) {
                        // Two rectangles overlap when they do so on both axes. The comparisons are
                        // strict, so a text that just touches the icon passes.
                        EXPECT_FALSE(shown.X < iconRect.XMax() && iconRect.X < shown.XMax() &&
                                     shown.Y < iconRect.YMax() && iconRect.Y < shown.YMax())
                            << where << ": under the icon";
                    }
                }
            }
        }
    }
    for (Engine::GameObject* hints : made)
        world.World.Destroy(*hints);
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Gravlen
