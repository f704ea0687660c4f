#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/src/preset/DragPanel.h"
#include "tests/support/ShippedText.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// The first screen as shipped, with its language list open.
class LanguageList : public ::testing::Test {
protected:
    void SetUp() override {
        ui = &Testing::ReadShippedScenes(world);
        input = &world.World.AddSystem(std::make_unique<Engine::InputSystem>());
        world.Load(0, 0);
        Engine::GameObject* panel = world.World.FindObject("Canvas/LanguagePanel");
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        world.Frame();
        list = panel->GetComponentInChildren<DragPanel>();
        ASSERT_NE(list, nullptr);
        ui->Layout();
    }
    float Y() const { return list->PanelTransform->Object().LocalPosition().y; }
    Engine::RectF Bounds(const Engine::RectTransform& rect) const {
        return rect.Current().CanvasBounds();
    }
    Engine::RectF Viewport() const { return Bounds(*list->GetComponent<Engine::RectTransform>()); }

    Testing::TestWorld world{GRAVLEN_ASSETS_DIR};
    Engine::UiSystem* ui = nullptr;
    Engine::InputSystem* input = nullptr;
    DragPanel* list = nullptr;
};

// Closed, the list shows that it goes on: a row below the last whole one is cut by the
// viewport. At its bottom end its last row sits on the viewport's bottom, not the top.
TEST_F(LanguageList, ShowsThereIsMoreAndEndsWithTheLastRowAtTheBottom) {
    const Engine::RectF viewport = Viewport();
    bool cut = false;
    for (const auto& row : list->ButtonList) {
        const Engine::RectF r = Bounds(*row);
        cut = cut || (r.Y < viewport.Y && r.YMax() > viewport.Y);
    }
    EXPECT_TRUE(cut);
    list->ScrollRows(100.0f);
    EXPECT_NEAR(Bounds(*list->ButtonList.back()).Y, viewport.Y, 0.5f);
    list->ScrollRows(-100.0f);
    // The top end: the first row right under the viewport's top, within the rows' margin.
    EXPECT_LE(Bounds(*list->ButtonList.front()).YMax(), viewport.YMax());
    EXPECT_GT(Bounds(*list->ButtonList.front()).YMax(), viewport.YMax() - 8.0f);
}

// Dragged past either end, the list eases back to the end once let go, over a few frames.
TEST_F(LanguageList, OverscrollSpringsBack) {
    for (const float pull : {-1.0f, 1.0f}) {
        list->ScrollRows(pull * 100.0f);
        const float end = Y();
        Engine::PointerEventData event;
        event.Position = {640.0f, 300.0f};
        list->OnBeginDrag(event);
        event.Position.y += pull * 80.0f / ui->PointerUnit();
        list->OnDrag(event);
        EXPECT_NEAR(Y(), end + pull * 80.0f, 0.5f);
        list->OnEndDrag(event);
        world.Frame();
        const float first = Y();
        EXPECT_GT(pull * (first - end), 1.0f) << "eases, no jump";
        EXPECT_LT(pull * (first - end), 80.0f);
        world.Run(1.0);
        EXPECT_FLOAT_EQ(Y(), end);
    }
}

// The mouse wheel over the list and the arrow keys move it a row at a time.
TEST_F(LanguageList, WheelAndArrowKeysScrollByRows) {
    const float start = Y();
    const float row = std::abs(list->ButtonList[0]->Object().LocalPosition().y -
                               list->ButtonList[1]->Object().LocalPosition().y);
    const Engine::RectF viewport = Viewport();
    const Engine::Vector2 over =
        ui->CanvasToScreen({viewport.X + viewport.Width / 2, viewport.Y + viewport.Height / 2});
    ui->Scroll(over, {0.0f, -2.0f});  // towards the user: further down the list
    EXPECT_FLOAT_EQ(Y(), start + 2 * row);
    ui->Scroll(over, {0.0f, 1.0f});
    EXPECT_FLOAT_EQ(Y(), start + row);
    ui->Scroll(ui->CanvasToScreen({5.0f, 5.0f}), {0.0f, -1.0f});  // not over the list
    EXPECT_FLOAT_EQ(Y(), start + row);
    input->Press("Keyboard/Down");
    input->Release("Keyboard/Down");
    EXPECT_FLOAT_EQ(Y(), start + 2 * row);
    input->Press("Keyboard/Up");
    input->Release("Keyboard/Up");
    input->Press("Keyboard/Up");
    input->Release("Keyboard/Up");
    input->Press("Keyboard/Up");
    EXPECT_FLOAT_EQ(Y(), start);  // not past the top
}

}  // namespace
}  // namespace Gravlen
