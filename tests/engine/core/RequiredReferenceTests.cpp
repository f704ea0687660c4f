/*
 * Checks how loading a scene binds references between objects and how it reports the ones it
 * cannot bind. A small component reads its references through FieldReader, the fixture registers
 * it together with a template that uses it, and Build turns a JSON array of objects into live root
 * objects. One test looks at the bound handles; the other feeds a table of broken scenes to
 * ExpectLoadFault. Registration has to come before any build, because the scene text names the
 * component by its type string.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneFile.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace Engine::Testing {
namespace {

// Needs a panel and a list of stops; the partner is optional.
class Gate : public Component {
public:
    Handle<GameObject> Panel;
    // Holds a component, not an object: the JSON gives an object's path, and the load fails if
    // that object has no Gate.
    Handle<Gate> Partner;
    std::vector<Handle<GameObject>> Stops;

    // The order of the reads decides which fault is reported when several fields are wrong, since
    // the first one throws. Leaving "partner" out is allowed, but a path that is given must still
    // lead to a Gate.
    void Read(FieldReader& f) override {
        f.Required("panel", Panel);
        f.RequiredReferences("stops", Stops);
        f.Reference("partner", Partner);
    }
};

class RequiredReferences : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override {
        // The name must match the "type" strings in the scenes below.
        W().Registry().Register<Gate>("Gate");
        // The template gives its own panel and leaves the stops to each instance.
        W().Assets().AddTemplate("ui/Door", nlohmann::json::parse(R"(
            {"name": "Door", "components": [{"type": "Gate", "fields": {"panel": "Door/Leaf"}}],
             "children": [{"name": "Leaf"}]})"));
    }
    // Wraps the array in a whole scene document, which is why fault paths start with /objects. No
    // file is read: "scene.json" is just the name that errors carry. The caller owns the returned
    // roots, so the handles into them are good only while that vector lives.
    std::vector<std::unique_ptr<GameObject>> Build(const std::string& objects) {
        const std::string text = R"({"objects": )" + objects + "}";
        return SceneFileLoader(W()).BuildScene(SceneFileLoader::Parse(text, "scene.json"),
                                               "scene.json");
    }
};

TEST_F(RequiredReferences, GivenOnesBindAndOptionalOnesMayStayAway) {
    // A refers to B, which is listed after it, so references must be bound once all objects exist.
    // The third entry takes its panel from the template and adds the stops through its own Gate
    // entry.
    auto roots = Build(R"([
        {"name": "A", "components": [{"type": "Gate", "fields": {"panel": "B", "stops": ["A", "B"]}}]},
        {"name": "B"},
        {"template": "ui/Door", "components": [{"type": "Gate", "fields": {"stops": ["B"]}}]}])");
    auto* gate = roots[0]->GetComponent<Gate>();
    EXPECT_EQ(gate->Panel.Get(), roots[1].get());
    ASSERT_EQ(gate->Stops.size(), 2u);
    EXPECT_EQ(gate->Stops[0].Get(), roots[0].get());
    EXPECT_FALSE(gate->Partner);
    auto* door = roots[2]->GetComponent<Gate>();
    // The template's path "Door/Leaf" starts at the template's own root, so it binds to the Leaf
    // inside this instance.
    EXPECT_EQ(door->Panel.Get(), roots[2]->Find("Leaf"));
    // The instance's Gate entry fills in the template's component, and its path "B" is looked up
    // in the scene around it.
    ASSERT_EQ(door->Stops.size(), 1u);
    EXPECT_EQ(door->Stops[0].Get(), roots[1].get());
}

// The expected path points at where the key belongs even when it is absent, and faults in a list
// add the entry's index, as in /stops/1 for the second stop.
TEST_F(RequiredReferences, AFaultNamesTheFileAndTheFieldsPathPlusTheKey) {
    // With no fields at all both required ones are missing, yet the error names "panel", because
    // it is read first. The last two cases differ in whose text is at fault: stops that nobody
    // gave are charged to the template, with the instance at /objects/1 as its placement, while a
    // bad path written by the instance is charged to the scene file and needs no placement.
    const LoadFaultCase cases[] = {
        {"absent",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"stops": ["A"]}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/panel",
         "missing required reference",
         {}},
        {"absent with no fields at all",
         R"([{"name": "A", "components": [{"type": "Gate"}]}])",
         "scene.json",
         "/objects/0/components/0/fields/panel",
         "missing required reference",
         {}},
        {"empty path",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"panel": "", "stops": ["A"]}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/panel",
         "empty reference path",
         {}},
        {"unresolved path",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"panel": "A/Nope", "stops": ["A"]}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/panel",
         "no object \"A/Nope\"",
         {}},
        {"not a path",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"panel": 3, "stops": ["A"]}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/panel",
         "expected a path",
         {}},
        {"wrong component type",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"panel": "A", "stops": ["A"], "partner": "B"}}]}, {"name": "B"}])",
         "scene.json",
         "/objects/0/components/0/fields/partner",
         "no component of the wanted type",
         {}},
        {"list absent",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"panel": "A"}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/stops",
         "missing required references",
         {}},
        {"list empty",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"panel": "A", "stops": []}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/stops",
         "at least one",
         {}},
        {"empty path in a list",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"panel": "A", "stops": ["A", ""]}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/stops/1",
         "empty reference path",
         {}},
        {"unresolved path in a list",
         R"([{"name": "A", "components": [{"type": "Gate", "fields": {"panel": "A", "stops": ["Z"]}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/stops/0",
         "no object \"Z\"",
         {}},
        {"inside a template instance that leaves one out",
         R"([{"name": "A"}, {"template": "ui/Door"}])",
         "template ui/Door",
         "/components/0/fields/stops",
         "missing required references",
         {"scene.json: /objects/1"}},
        {"inside a template instance that gives a bad one",
         R"([{"name": "A"}, {"template": "ui/Door", "components": [{"type": "Gate", "fields": {"stops": ["A/Nope"]}}]}])",
         "scene.json",
         "/objects/1/components/0/fields/stops/0",
         "no object \"A/Nope\"",
         {}},
    };
    for (const auto& c : cases)
        ExpectLoadFault(c, [this](const std::string& objects) { Build(objects); });
}

}  // namespace
}  // namespace Engine::Testing
