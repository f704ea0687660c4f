/*
 * Applies layout switches to a small scene tree held as JSON and checks what is rounded, renamed
 * or restyled. ApplyLayout edits the tree in place and returns a number that is 0 when nothing
 * changed. Results are often compared as dumped text, which also shows whether a number was
 * written as a whole number or a decimal.
 */
#include "game/src/layout/SceneLayout.h"

#include <gtest/gtest.h>

#include "game/src/layout/LayoutRounding.h"

namespace Gravlen::Layout {
namespace {

using Json = nlohmann::ordered_json;

TEST(LayoutRounding, RoundsInSinglePrecisionWithHalvesToEven) {
    const struct {
        float In, Out;
    } cases[] = {{1.005f, 1.0f}, {1.015f, 1.02f}, {2.4999f, 2.5f}, {-0.125f, -0.12f}, {3.0f, 3.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RoundToHundredths(c.In), c.Out) << c.In;
    EXPECT_FLOAT_EQ(RoundToWhole(2.5f), 2.0f);
    EXPECT_FLOAT_EQ(RoundToWhole(3.5f), 4.0f);
}

// The children differ on purpose: Title is a screen rectangle, Body has a polygon and a position
// without z, and Note has no transform at all.
Json Panel() {
    return Json::parse(R"({
      "name": "Panel",
      "transform": {"position": [1.015, 2.4999, 3.3]},
      "components": [{"type": "TextLabel", "fields": {"FontSize": 30}}],
      "children": [
        {"name": "Title", "transform": {"position": [10.6, -3.5, 7]},
         "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]},
        {"name": "Body", "transform": {"position": [1.005, 0]},
         "components": [{"type": "PolygonCollider2D",
                         "fields": {"Points": [[0.126, 1.0049], [2, 3]]}}]},
        {"name": "Note", "components": [{"type": "TextLabel"}]}
      ]})");
}

TEST(SceneLayout, RoundsPositionsRectanglesAndPolygonPoints) {
    Json panel = Panel();
    LayoutSwitches switches;
    switches.IsCorrectPosition = true;
    // With both position switches on, Title's 10.6 becomes 11 and -3.5 goes to the even -4.
    switches.IsCorrectRectPosition = true;
    switches.IsCorrectPolygon = true;
    ApplyLayout(panel, switches);
    EXPECT_EQ(panel["transform"]["position"].dump(), "[1.02,2.5,3.3]");  // z stays
    // A screen rectangle: two decimals first, then whole units and z 0.
    EXPECT_EQ(panel["children"][0]["transform"]["position"].dump(), "[11.0,-4.0,0]");
    // Whole numbers stay as written, and no z is added to a position that has two entries.
    EXPECT_EQ(panel["children"][1]["transform"]["position"].dump(), "[1.0,0]");
    EXPECT_EQ(panel["children"][1]["components"][0]["fields"]["Points"].dump(),
              "[[0.13,1.0],[2,3]]");
}

TEST(SceneLayout, RenamesAndRestylesLabelsButNotTheRootsOwn) {
    Json panel = Panel();
    LayoutSwitches switches;
    switches.ObjectName = "Label";
    switches.TextColor = std::array<int, 4>{255, 0, 51, 255};
    switches.FontSize = 28.0f;
    ApplyLayout(panel, switches);
    EXPECT_EQ(panel["name"], "Panel");
    EXPECT_EQ(panel["children"][0]["name"], "Label (1)");  // the root's label counts as 0
    // Body has no label and so uses up no number.
    EXPECT_EQ(panel["children"][2]["name"], "Label (2)");
    // Note's label came without fields, so restyling has to create them. Each colour channel is
    // divided by 255: 51 / 255 = 0.2.
    const Json& fields = panel["children"][2]["components"][0]["fields"];
    EXPECT_EQ(fields["Color"].dump(), "[1.0,0.0,0.2,1.0]");
    EXPECT_EQ(fields["FontSize"], 28.0);
    // Restyling also turns this off, though no switch set here names it.
    EXPECT_EQ(fields["RaycastTarget"], false);
}

TEST(SceneLayout, AllSwitchesOffChangesNothing) {
    Json panel = Panel();
    EXPECT_EQ(ApplyLayout(panel, {}), 0);
    EXPECT_EQ(panel, Panel());
}

}  // namespace
}  // namespace Gravlen::Layout
