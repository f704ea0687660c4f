// Shots of the list on the shapes of a 16:9 screen, a 19.5:9 phone and a 4:3 tablet, checked
// region by region where the screen's objects lie (left in the build folder for a look).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlHandles.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/src/camera/Cameras.h"
#include "game/src/state/GameData.h"
#include "game/src/trip/TowTruck.h"
#include "platform/Log.h"
#include "tools/screenshots/Shots.h"

namespace Gravlen::Screenshots {
namespace {

namespace fs = std::filesystem;

struct Screen {
    int Width, Height;
    std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};
const Screen Screens[] = {{1280, 720}, {2340, 1080}, {2048, 1536}};

bool Near(SDL_Color c, int r, int g, int b, int tolerance) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

// A pixel rectangle, top left origin.
struct Box {
    int Left, Top, Right, Bottom;
};

class ShotShapes : public ::testing::TestWithParam<Screen> {
protected:
    void TearDown() override { CloseHost(_host); }

    // Runs the shot of that name on this test's screen; the world stays for a look.
    void Run(const std::string& name) {
        // A folder per test and shape: ctest runs them at the same time, and two tests may
        // take the same shot.
        const fs::path out = fs::path(GRAVLEN_BINARY_DIR) / "shot-shapes" /
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (Shot shot :
             ReadShots(fs::path(GRAVLEN_SOURCE_DIR) / "tools" / "screenshots" / "shots.json"))
            if (shot.Name == name) {
                shot.Width = GetParam().Width;
                shot.Height = GetParam().Height;
                Platform::LogCapture quiet;
                ASSERT_EQ(RunShot(shot, out, out / "work", _host), 0) << name;
                Engine::SurfacePtr loaded(IMG_Load((out / (name + ".png")).string().c_str()));
                ASSERT_TRUE(loaded) << IMG_GetError();
                _pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
                return;
            }
        FAIL() << "no shot " << name;
    }
    Engine::GameObject* Find(const std::string& path) const {
        return _host->GetWorld().FindObject(path);
    }
    // Where an object's rectangle lies in the picture.
    Box PixelsOf(const std::string& path) const {
        Engine::GameObject* object = Find(path);
        EXPECT_TRUE(object && object->ActiveInHierarchy()) << path << " is not shown";
        if (!object)
            return {};
        const Engine::RectF r =
            object->GetComponent<Engine::RectTransform>()->Current().CanvasBounds();
        const float s = Scale();
        return {static_cast<int>(std::lround(r.X * s)),
                _pixels->h - static_cast<int>(std::lround(r.YMax() * s)),
                static_cast<int>(std::lround(r.XMax() * s)),
                _pixels->h - static_cast<int>(std::lround(r.Y * s))};
    }
    float Scale() const {
        return Engine::CanvasScale::ScaleFor(GetParam().Width, GetParam().Height);
    }
    SDL_Color At(int x, int y) const {
        x = std::clamp(x, 0, _pixels->w - 1);
        y = std::clamp(y, 0, _pixels->h - 1);
        const auto* p = static_cast<const Uint8*>(_pixels->pixels) + y * _pixels->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // A panel drawn from a picture whose rounded corner has an outer radius of `radius`
    // reference units and a stroke of `stroke`: along its bottom and left edges, in the
    // middle of the stroke, the stroke starts as far from the bottom left corner both ways,
    // as far as a round corner of that radius puts it.
    void ExpectRoundCorner(const std::string& path, float radius, float stroke, SDL_Color colour) {
        const Box box = PixelsOf(path);
        const float s = Scale();
        auto isStroke = [&](int x, int y) {
            return Near(At(x, y), colour.r, colour.g, colour.b, 40);
        };
        const int inset = static_cast<int>(stroke / 2 * s);
        int dx = -1, dy = -1;
        for (int x = box.Left; x < (box.Left + box.Right) / 2 && dx < 0; ++x)
            if (isStroke(x, box.Bottom - 1 - inset))
                dx = x - box.Left;
        for (int y = box.Bottom - 1; y > (box.Top + box.Bottom) / 2 && dy < 0; --y)
            if (isStroke(box.Left + inset, y))
                dy = box.Bottom - 1 - y;
        const float r = radius * s, o = stroke / 2 * s;
        const float expected = r - std::sqrt(r * r - (r - o) * (r - o));
        EXPECT_NEAR(dx, expected, std::max(3.0f, 0.25f * expected)) << path << " along the bottom";
        EXPECT_NEAR(dy, expected, std::max(3.0f, 0.25f * expected)) << path << " up the side";
    }

    std::unique_ptr<Engine::AppHost> _host;
    Engine::SurfacePtr _pixels;
};

bool Overlap(const Box& a, const Box& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The tutorial offer's and the pause panel's corners are round at every shape, not squashed.
TEST_P(ShotShapes, PanelCornersStayRound) {
    const SDL_Color frame{0xff, 0xca, 0x28, 255};
    Run("tutorial-panel");
    ExpectRoundCorner("Canvas/TutorialPanel/Frame", 40.0f, 8.0f, frame);
    Run("drive-pause");
    ExpectRoundCorner("TruckManager/ControllerlPack/Canvas/MapPanel/Frame", 40.0f, 8.0f, frame);
}

// A disabled "Go!" is opaque grey: nothing of the map (lakes, routes) shows through it.
TEST_P(ShotShapes, DisabledGoIsOpaqueGrey) {
    Run("map");
    const Box go = PixelsOf("Canvas/Start");
    int grey = 0, all = 0;
    const int w = go.Right - go.Left, h = go.Bottom - go.Top;
    for (int y = go.Top + h / 5; y < go.Bottom - h / 5; y += 2)
        for (int x = go.Left + w / 8; x < go.Right - w / 8; x += 2) {
            const SDL_Color c = At(x, y);
            ++all;
            // The fill, or the white caption on it (with its blended edge).
            grey += (std::abs(c.r - c.g) <= 6 && std::abs(c.g - c.b) <= 6);
        }
    EXPECT_GT(grey, all * 97 / 100) << grey << " grey of " << all;
}

// No map node (its circle or its name plate) lies under the top bar or the buttons at the
// start of the map at any shape.
TEST_P(ShotShapes, MapNodesClearOfTheHud) {
    Run("map");
    std::vector<std::string> hud = {"Canvas/Garage", "Canvas/Level", "Canvas/Cash", "Canvas/Route",
                                    "Canvas/Start"};
    if (Find("Canvas/QuickMove")->ActiveInHierarchy())
        hud.push_back("Canvas/QuickMove");
    for (int n = 0; n < 6; ++n) {
        const std::string node = "Canvas/DragArea/Map/Node" + std::to_string(n);
        for (const std::string& part : {node, node + "/Plate"}) {
            const Box a = PixelsOf(part);
            for (const std::string& control : hud) {
                EXPECT_FALSE(Overlap(a, PixelsOf(control))) << part << " under " << control;
            }
        }
    }
}

// The map's HUD as it stands and where a node lies among it, in canvas units.
class MapView {
public:
    explicit MapView(Engine::World& world) : _world(world) {}

    Engine::RectF Bounds(const std::string& path) const {
        Engine::GameObject* object = _world.FindObject(path);
        return object ? object->GetComponent<Engine::RectTransform>()->Current().CanvasBounds()
                      : Engine::RectF{};
    }
    static std::string Node(int n) { return "Canvas/DragArea/Map/Node" + std::to_string(n); }
    bool IsPanelOpen() const {
        return _world.FindObject("Canvas/Tasks/TaskPanel")->ActiveInHierarchy();
    }
    // A node's circle and its name plate together.
    Engine::RectF NodeBox(int n) const {
        const Engine::RectF a = Bounds(Node(n)), b = Bounds(Node(n) + "/Plate");
        const float x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
        return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
    }
    // What covers node n (its circle or its plate) or that it lies off screen; empty when
    // it shows whole and clear.
    std::string Cover(int n, Engine::Vector2 canvas) const {
        std::vector<std::string> hud = {"Canvas/Garage", "Canvas/Level", "Canvas/Cash",
                                        "Canvas/Route", "Canvas/Start"};
        if (_world.FindObject("Canvas/QuickMove")->ActiveInHierarchy())
            hud.push_back("Canvas/QuickMove");
        if (IsPanelOpen())
            hud.push_back("Canvas/Tasks");
        const Engine::RectF screen{0, 0, canvas.x, canvas.y};
        for (const std::string& part : {Node(n), Node(n) + "/Plate"}) {
            const Engine::RectF box = Bounds(part);
            const Engine::RectF shown = box.Intersect(screen);
            if (shown.Width < box.Width - 0.5f || shown.Height < box.Height - 0.5f)
                return part + " off screen";
            for (const std::string& control : hud) {
                const Engine::RectF over = box.Intersect(Bounds(control));
                if (over.Width > 0 && over.Height > 0)
                    return part + " under " + control;
            }
        }
        return {};
    }
    // The middle of the room the HUD leaves: left of an open panel, between the bars.
    Engine::Vector2 Room(Engine::Vector2 canvas) const {
        const float right = IsPanelOpen() ? Bounds("Canvas/Tasks").X : canvas.x;
        const float bottom = Bounds("Canvas/Route").YMax(), top = Bounds("Canvas/Level").Y;
        return {right / 2, (bottom + top) / 2};
    }

private:
    Engine::World& _world;
};

// Whichever node the truck stands at, the map opens with it and its name clear of the top
// bar, the buttons and the task panel that opens on it on the way back from loading; from
// there every node can be dragged clear of them, within the map's drag range.
TEST_P(ShotShapes, EveryCurrentNodeOpensClearAndEveryNodeDragsClear) {
    Run("map");
    Engine::World& world = _host->GetWorld();
    auto* ui = world.GetSystem<Engine::UiSystem>();
    ASSERT_NE(ui, nullptr);
    const float s = Scale();
    const Engine::Vector2 canvas{GetParam().Width / s, GetParam().Height / s};
    const MapView view(world);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            _host->Step();
    };
    // A finger drag by `by` canvas units from a point of the map itself, held still at its
    // end so that nothing glides on.
    auto drag = [&](Engine::Vector2 by) {
        Engine::Vector2 from{-1, -1};
        for (float y = 0.3f; y <= 0.7f && from.x < 0; y += 0.05f)
            for (float x = 0.1f; x <= 0.9f && from.x < 0; x += 0.05f) {
                const Engine::Vector2 at{x * canvas.x, y * canvas.y}, to = at + by;
                Engine::GameObject* hit = ui->Raycast(at * s);
                const bool onMap = hit && (hit->Path().rfind("Canvas/DragArea", 0) == 0);
                if (onMap && to.x > 0 && to.x < canvas.x && to.y > 0 && to.y < canvas.y)
                    from = at;
            }
        ASSERT_GE(from.x, 0) << "no room to drag by " << by.x << ", " << by.y;
        ui->PointerDown(0, from * s);
        frames(1);
        for (int k = 1; k <= 20; ++k) {
            ui->PointerMove(0, (from + by * (k / 20.0f)) * s);
            frames(1);
        }
        ui->PointerMove(0, (from + by) * s);
        frames(1);
        ui->PointerUp(0, (from + by) * s);
        frames(30);
    };
    for (const bool fromLoading : {false, true})
        for (int current = 0; current < 6; ++current) {
            const std::string entry =
                std::string(fromLoading ? "back from loading" : "from the garage") + " at node " +
                std::to_string(current);
            // The map again (the shot's scene alone, build index 0), entered as the game enters it.
            GameData::NodeIndex = current;
            GameData::PresceneIndex = fromLoading ? 3 : 0;
            GameData::SceneIndex = 1;
            world.Scenes().LoadScene(0);
            frames(3);
            ASSERT_NE(world.FindObject(MapView::Node(current)), nullptr);
            EXPECT_EQ(view.IsPanelOpen(), fromLoading) << entry;
            EXPECT_EQ(view.Cover(current, canvas), "") << entry;
            for (int n = 0; n < 6; ++n) {
                // Short strokes, as a thumb makes them, until the node sits in the room.
                for (int stroke = 0; stroke < 8; ++stroke) {
                    const Engine::RectF box = view.NodeBox(n);
                    const Engine::Vector2 room = view.Room(canvas);
                    Engine::Vector2 by{room.x - (box.X + box.Width / 2),
                                       room.y - (box.Y + box.Height / 2)};
                    if (by.Length() < 20)
                        break;
                    if (by.Length() > 300)
                        by = by * (300 / by.Length());
                    drag(by);
                }
                EXPECT_EQ(view.Cover(n, canvas), "") << entry << ", node " << n << " dragged";
            }
        }
}

// The garage's page dot shows whole: off the road plate and the buttons below it.
TEST_P(ShotShapes, GaragePageDotClearOfTheRoad) {
    Run("garage-trucks");
    const Box dot = PixelsOf("Canvas/Indicator/Marker");
    for (const char* other : {"Canvas/Floor", "Canvas/PricePanel", "Canvas/Choose"})
        if (Find(other)->ActiveInHierarchy()) {
            EXPECT_FALSE(Overlap(dot, PixelsOf(other))) << "under " << other;
        }
    int yellow = 0, all = 0;
    for (int y = dot.Top; y < dot.Bottom; ++y)
        for (int x = dot.Left; x < dot.Right; ++x, ++all)
            yellow += Near(At(x, y), 0xff, 0xca, 0x28, 24);
    EXPECT_GT(yellow, all / 3);
}

// The story's tutorial hint is no button: a plain arrow right beside "Next", pointing at it.
TEST_P(ShotShapes, StoryHintPointsAtNext) {
    Run("story-page");
    Engine::GameObject* hint = Find("StoryPanel/Frame/TutorialHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<Engine::Button>(), nullptr);
    const Box arrow = PixelsOf("StoryPanel/Frame/TutorialHint");
    const Box next = PixelsOf("StoryPanel/Frame/Next");
    EXPECT_FALSE(Overlap(arrow, next));
    EXPECT_GE(arrow.Left, next.Right);
    EXPECT_LT(arrow.Left - next.Right, 30 * Scale());
    EXPECT_NEAR((arrow.Top + arrow.Bottom) / 2, (next.Top + next.Bottom) / 2, 6 * Scale());
    // An arrow, not a disc: the corners of its box show the panel behind it.
    const SDL_Color panel = At(arrow.Right - 2, arrow.Top + 2);
    EXPECT_TRUE(Near(panel, 0x37, 0x47, 0x4f, 8));
}

// The tow truck, hooked and pulling, stands in view beside the truck: whole on a wide phone,
// most of it on a 16:9 screen. (The drive camera keeps the truck in the middle at a fixed
// width, so a 4:3 tablet shows only its back; dragging the road looks ahead.)
TEST_P(ShotShapes, TowTruckInViewWhileItPulls) {
    Run("drive-tow");
    auto* tow = GameData::GetObject<TowTruck>();
    ASSERT_NE(tow, nullptr);
    EXPECT_EQ(tow->TowStatus, 2) << "not hooked";
    auto* view = _host->GetWorld().FindFirstObjectByType<TruckCamera>();
    ASSERT_NE(view, nullptr);
    const auto* camera = view->GetComponent<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3 at = tow->Object().Position();
    constexpr float HalfLength = 2.2f;  // the tow truck's picture
    const float left = camera->WorldToScreenPoint({at.x - HalfLength, at.y, 0}).x;
    const float right = camera->WorldToScreenPoint({at.x + HalfLength, at.y, 0}).x;
    const float shown = std::clamp(right, 0.0f, float(GetParam().Width)) -
                        std::clamp(left, 0.0f, float(GetParam().Width));
    const float aspect = float(GetParam().Width) / GetParam().Height;
    if (aspect > 2.0f) {
        EXPECT_GE(shown / (right - left), 0.98f);
    } else if (aspect > 1.7f) {
        EXPECT_GE(shown / (right - left), 0.7f);
    }
}

// The speedometer and the rev counter carry their numbers, light on the dark dial.
TEST_P(ShotShapes, DialsCarryTheirNumbers) {
    Run("drive-dashboard");
    const std::string dash = "TruckManager/ControllerlPack/Canvas/Dash/";
    std::vector<std::string> numbers;
    for (int v = 0; v <= 12; v += 2)
        numbers.push_back(dash + "Speed/Number" + std::to_string(v));
    for (int v = 0; v <= 8; ++v)
        numbers.push_back(dash + "Rpm/Number" + std::to_string(v));
    const float s = Scale();
    for (const std::string& number : numbers) {
        const Box box = PixelsOf(number);
        int light = 0;
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x)
                light += Near(At(x, y), 0xec, 0xef, 0xf1, 30);
        EXPECT_GT(light, 12 * s * s) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShotShapes, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return "_" + info.param.Name();
                         });

}  // namespace
}  // namespace Gravlen::Screenshots
