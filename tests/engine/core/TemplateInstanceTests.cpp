/*
 * Expands templates placed in scenes and in other templates, and checks that each instance's
 * changes are laid over the template without losing the rest. ui/Pad places ui/Key twice, so a
 * value can come from the key, the pad or the scene, and the tests follow it through these layers.
 * One test builds a scene with instances and the same scene written in full, then compares the two
 * through FullDump. The fault test checks which file is blamed, the path inside it and the chain
 * of placements that led there.
 */
#include <gtest/gtest.h>

#include "engine/app/TreeDump.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneFile.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace Engine::Testing {
namespace {

using nlohmann::json;

class Part : public Component {
public:
    float Speed = 0.0f;
    std::string Label;
    Handle<GameObject> Target;
    Handle<Part> Partner;

    void Read(FieldReader& f) override {
        f.Field("speed", Speed);
        f.Field("label", Label);
        f.Reference("target", Target);
        f.Reference("partner", Partner);
    }
    // Handles are written as object paths, because two trees built separately never share pointers
    // but must give equal dumps. An unbound handle gives an empty text.
    void Describe(json& out) const override {
        out["speed"] = Speed;
        out["label"] = Label;
        out["target"] = Target ? Target->Path() : "";
        out["partner"] = Partner ? Partner->Object().Path() : "";
    }
};

// The dump plus what it leaves out, for comparing whole trees.
json FullDump(const GameObject& object) {
    json out = DumpObject(object);
    out["tag"] = object.Tag();
    out["layer"] = object.Layer();
    out["localRotation"] = object.LocalRotation();
    out["localScale"] = object.LocalScale();
    // Starting from an explicit array makes a leaf give [] and not null. Children are added in
    // order, so a different child order counts as a difference.
    json children = json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        children.push_back(FullDump(object.Child(i)));
    out["children"] = children;
    return out;
}

// A key: a part on the root that points at its digit, a second part, and the digit.
const char* KeyTemplate = R"({"name": "Key", "layer": 5, "transform": {"scale": [2, 2]},
    "components": [{"type": "Part", "fields": {"speed": 1, "label": "key", "target": "Key/Digit"}},
                   {"type": "Part", "fields": {"speed": 2}}],
    "children": [{"name": "Digit", "components": [{"type": "Part", "fields": {"label": "0"}}]}]})";

// Two keys, the second with its own digit.
const char* PadTemplate = R"({"name": "Pad", "children": [
    {"template": "ui/Key", "name": "Key1", "transform": {"position": [-1, 0]}},
    {"template": "ui/Key", "name": "Key2", "transform": {"position": [1, 0]},
     "overrides": {"Digit": {"components": [{"type": "Part", "fields": {"label": "2"}}]}}}]})";

class TemplateInstances : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override {
        W().Registry().Register<Part>("Part");
        AddTemplate("ui/Key", KeyTemplate);
        AddTemplate("ui/Pad", PadTemplate);
    }
    // Adding a template checks no more than that its text is valid JSON. Unknown fields, bad
    // references and templates that place themselves come to light when something builds it, which
    // the fault test relies on.
    void AddTemplate(const std::string& name, const char* text) {
        W().Assets().AddTemplate(name, json::parse(text));
    }
    std::vector<std::unique_ptr<GameObject>> Build(const std::string& text) {
        return SceneFileLoader(W()).BuildScene(SceneFileLoader::Parse(text, "scene.json"),
                                               "scene.json");
    }
    // The index counts all components of the object, not just parts. A component of another type
    // makes the reference cast throw std::bad_cast, which fails the test.
    static Part& PartAt(const GameObject& object, std::size_t index = 0) {
        return dynamic_cast<Part&>(object.ComponentAt(index));
    }
};

TEST_F(TemplateInstances, AnInstanceChangesEachKindOfThingAndKeepsTheRest) {
    // In an instance, a component entry changes an existing component, found by type and by
    // "index" among those of that type, with 0 as the default. Here the first entry sets the label
    // of part 0, whose speed stays 1, and the second gives part 1 speed 5 and disables it. The
    // keys of "overrides" are paths below the instance's root, so they do not include its name.
    auto roots = Build(R"({"objects": [{"template": "ui/Key", "name": "Key7", "tag": "Player",
        "layer": 9, "active": false, "transform": {"position": [3, 4], "rotation": 30},
        "components": [{"type": "Part", "fields": {"label": "seven"}},
                       {"type": "Part", "index": 1, "enabled": false, "fields": {"speed": 5}}],
        "overrides": {"Digit": {"tag": "Finish", "transform": {"position": [0, 1]},
            "components": [{"type": "Part", "fields": {"label": "7"}}],
            "children": [{"name": "Shadow"}]}},
        "children": [{"name": "Glow"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    GameObject& key = *roots[0];
    EXPECT_EQ(key.Name(), "Key7");
    EXPECT_EQ(key.Tag(), "Player");
    EXPECT_EQ(key.Layer(), 9);
    EXPECT_FALSE(key.ActiveSelf());
    EXPECT_EQ(key.LocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(key.LocalRotation(), 30.0f);
    EXPECT_EQ(key.LocalScale(), Vector2(2, 2)) << "a transform keeps the parts it does not give";

    EXPECT_EQ(PartAt(key, 0).Label, "seven");
    EXPECT_EQ(PartAt(key, 0).Speed, 1.0f) << "fields not given keep the template's values";
    EXPECT_TRUE(PartAt(key, 0).Enabled());
    EXPECT_EQ(PartAt(key, 1).Speed, 5.0f);
    EXPECT_FALSE(PartAt(key, 1).Enabled());

    GameObject* digit = key.Find("Digit");
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->Tag(), "Finish");
    EXPECT_EQ(digit->LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(PartAt(*digit).Label, "7");
    EXPECT_NE(digit->Find("Shadow"), nullptr);
    ASSERT_EQ(key.ChildCount(), 2u);
    EXPECT_EQ(key.Child(1).Name(), "Glow") << "added children come after the template's";
}

TEST_F(TemplateInstances, NestedInstancesLayerTheirChangesOutermostLast) {
    // The key's values come first, then the pad's, then the scene's, and each layer writes only
    // the fields it gives. Key2's digit goes from "0" to the pad's "2", and Key2's own label from
    // "key" to the scene's "two". An override path may reach through a nested instance, as
    // "Key1/Digit" does.
    auto roots = Build(R"({"objects": [{"template": "ui/Pad",
        "overrides": {"Key1/Digit": {"components": [{"type": "Part", "fields": {"speed": 9}}]},
                      "Key2": {"components": [{"type": "Part", "fields": {"label": "two"}}]}}}]})");
    GameObject& pad = *roots[0];
    EXPECT_EQ(pad.Name(), "Pad");
    GameObject* key1 = pad.Find("Key1");
    GameObject* key2 = pad.Find("Key2");
    ASSERT_TRUE(key1 && key2);
    EXPECT_EQ(key1->Position(), Vector3(-1, 0, 0));
    EXPECT_EQ(PartAt(*key1->Find("Digit")).Label, "0");   // the key's own
    EXPECT_EQ(PartAt(*key1->Find("Digit")).Speed, 9.0f);  // the scene's
    EXPECT_EQ(PartAt(*key2->Find("Digit")).Label, "2");   // the pad's
    EXPECT_EQ(PartAt(*key2).Label, "two");                // the scene's
    EXPECT_EQ(PartAt(*key2).Speed, 1.0f);                 // the key's
}

TEST_F(TemplateInstances, ReferencesStayInsideTheirInstanceAndScenesReachIn) {
    // The key template writes its reference as "Key/Digit", yet no instance here is called Key:
    // inside a template the first name stands for the instance's root. Scene paths use the names
    // that the instances were given, as in "Keypad/Key2/Digit".
    auto roots = Build(R"({"objects": [
        {"template": "ui/Pad", "name": "Keypad"},
        {"name": "Panel", "components": [
            {"type": "Part", "fields": {"target": "Keypad/Key2/Digit", "partner": "Keypad/Key1"}}]},
        {"template": "ui/Key", "name": "Loose",
         "components": [{"type": "Part", "index": 1, "fields": {"target": "Panel"}}]}]})");
    GameObject& pad = *roots[0];
    // Each key's part points at its own digit, whatever the instance is called.
    EXPECT_EQ(PartAt(*pad.Find("Key1")).Target.Get(), pad.Find("Key1/Digit"));
    EXPECT_EQ(PartAt(*pad.Find("Key2")).Target.Get(), pad.Find("Key2/Digit"));
    // The scene changes only the second part of Loose, so the first keeps the reference from the
    // template.
    EXPECT_EQ(PartAt(*roots[2]).Target.Get(), roots[2]->Find("Digit"));
    // The scene reaches into instances by the built path; an instance entry's own fields
    // resolve in the file that writes them.
    EXPECT_EQ(PartAt(*roots[1]).Target.Get(), pad.Find("Key2/Digit"));
    EXPECT_EQ(PartAt(*roots[1]).Partner.Get(), &PartAt(*pad.Find("Key1")));
    // Panel is not in the key template. The path resolves because it is written in the scene's own
    // entry; the same path inside the template would be a bad reference, as the BadRef case below
    // shows.
    EXPECT_EQ(PartAt(*roots[2], 1).Target.Get(), roots[1].get());
}

TEST_F(TemplateInstances, AnInstanceSceneEqualsTheSameSceneWrittenInFull) {
    auto instances = Build(R"({"objects": [
        {"template": "ui/Pad", "name": "Keypad", "transform": {"position": [0, -2]},
         "overrides": {"Key1": {"active": false}}},
        {"template": "ui/Key", "name": "Solo", "tag": "Player",
         "components": [{"type": "Part", "fields": {"label": "solo", "target": "Keypad/Key2"}}]}]})");
    // Each key spells out the merged result: position from the pad, scale and layer from the key,
    // and references as full paths from the scene's root. Digit has no layer, because the template
    // sets layer 5 on the key's root and children do not take it over. A change to KeyTemplate or
    // PadTemplate has to be repeated here.
    auto full = Build(R"({"objects": [
        {"name": "Keypad", "transform": {"position": [0, -2]}, "children": [
            {"name": "Key1", "active": false, "layer": 5,
             "transform": {"position": [-1, 0], "scale": [2, 2]},
             "components": [
                {"type": "Part", "fields": {"speed": 1, "label": "key", "target": "Keypad/Key1/Digit"}},
                {"type": "Part", "fields": {"speed": 2}}],
             "children": [{"name": "Digit", "components": [{"type": "Part", "fields": {"label": "0"}}]}]},
            {"name": "Key2", "layer": 5, "transform": {"position": [1, 0], "scale": [2, 2]},
             "components": [
                {"type": "Part", "fields": {"speed": 1, "label": "key", "target": "Keypad/Key2/Digit"}},
                {"type": "Part", "fields": {"speed": 2}}],
             "children": [{"name": "Digit", "components": [{"type": "Part", "fields": {"label": "2"}}]}]}]},
        {"name": "Solo", "tag": "Player", "layer": 5, "transform": {"scale": [2, 2]},
         "components": [
            {"type": "Part", "fields": {"speed": 1, "label": "solo", "target": "Keypad/Key2"}},
            {"type": "Part", "fields": {"speed": 2}}],
         "children": [{"name": "Digit", "components": [{"type": "Part", "fields": {"label": "0"}}]}]}]})");
    ASSERT_EQ(instances.size(), full.size());
    // Comparing indented text makes a failure show the lines that differ. Keys come out sorted, so
    // the order in which FullDump sets them does not matter.
    for (std::size_t i = 0; i < full.size(); ++i)
        EXPECT_EQ(FullDump(*instances[i]).dump(2), FullDump(*full[i]).dump(2));
}

TEST_F(TemplateInstances, InstantiatingATemplateExpandsTheInstancesInIt) {
    // The pad stands at x = 5 and Key2 at local x = 1, so its digit, with no offset of its own,
    // ends up at x = 6.
    GameObject& pad = W().Instantiate("ui/Pad", nullptr, {5, 0, 0});
    GameObject* digit = pad.Find("Key2/Digit");
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->Position(), Vector3(6, 0, 0));
    EXPECT_EQ(PartAt(*pad.Find("Key2")).Target.Get(), digit);
    EXPECT_TRUE(PartAt(*digit).IsAwake());
}

TEST_F(TemplateInstances, FaultsNameTheFileThePathAndEveryPlacement) {
    // Loop places itself directly. Ping and Pong do so through each other, with Pong's placement
    // one level deeper, so its path has two "children" steps.
    AddTemplate("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    AddTemplate("Ping", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    AddTemplate("Pong", R"({"name": "Pong", "children": [{"children": [{"template": "Ping"}]}]})");
    AddTemplate("BadField",
                R"({"name": "B", "components": [{"type": "Part", "fields": {"sped": 1}}]})");
    // A scene below has an object called Outside next to this template's instance. The reference
    // must still fail, because a template may not depend on what surrounds it.
    AddTemplate(
        "BadRef",
        R"({"name": "R", "components": [{"type": "Part", "fields": {"target": "Outside"}}]})");
    AddTemplate("Holder", R"({"name": "H", "children": [{"template": "BadField"}]})");
    // The path is relative to the file that holds the fault, and the last member lists the
    // placements from the innermost outwards: BadField is child 0 of Holder, which the scene
    // places as object 1. For a cycle, the fault lies at the placement that repeats a name, so
    // Ping > Pong > Ping is reported in Pong. In a JSON pointer a slash within a key is written
    // ~1, hence "Digit~1Dot". That case fails because overrides reach the template's objects, not
    // those the instance adds. Index 2 fails because the key has parts 0 and 1.
    const LoadFaultCase cases[] = {
        {"missing template",
         R"([{"template": "ui/Nope"}])",
         "scene.json",
         "/objects/0/template",
         "no template \"ui/Nope\"",
         {}},
        {"template name not a string",
         R"([{"template": 5}])",
         "scene.json",
         "/objects/0/template",
         "",
         {}},
        {"unknown field in an instance entry",
         R"([{"template": "ui/Key", "components": [{"type": "Part", "fields": {"sped": 1}}]}])",
         "scene.json",
         "/objects/0/components/0/fields/sped",
         "unknown field",
         {}},
        {"mistyped field in an instance entry",
         R"([{"template": "ui/Key", "overrides": {"Digit": {"components": [{"type": "Part", "fields": {"speed": "x"}}]}}}])",
         "scene.json",
         "/objects/0/overrides/Digit/components/0/fields/speed",
         "expected a number",
         {}},
        {"component the template lacks",
         R"([{"template": "ui/Key", "components": [{"type": "Camera"}]}])",
         "scene.json",
         "/objects/0/components/0/type",
         "no component \"Camera\"",
         {}},
        {"index past the components of that type",
         R"([{"template": "ui/Key", "components": [{"type": "Part", "index": 2}]}])",
         "scene.json",
         "/objects/0/components/0/index",
         "no component \"Part\" number 2",
         {}},
        {"part that the instance itself adds",
         R"([{"template": "ui/Key", "overrides": {"Digit": {"children": [{"name": "Dot"}]}, "Digit/Dot": {}}}])",
         "scene.json",
         "/objects/0/overrides/Digit~1Dot",
         "no object \"Digit/Dot\"",
         {}},
        {"part the template lacks",
         R"([{"template": "ui/Pad", "overrides": {"Key3/Digit": {}}}])",
         "scene.json",
         "/objects/0/overrides/Key3~1Digit",
         "no object \"Key3/Digit\"",
         {}},
        {"renaming a part",
         R"([{"template": "ui/Key", "overrides": {"Digit": {"name": "D"}}}])",
         "scene.json",
         "/objects/0/overrides/Digit/name",
         "unknown key",
         {}},
        {"unknown key in an instance entry",
         R"([{"template": "ui/Key", "fields": {}}])",
         "scene.json",
         "/objects/0/fields",
         "unknown key",
         {}},
        {"template placing itself",
         R"([{"name": "A", "children": [{"template": "Loop"}]}])",
         "template Loop",
         "/children/0/template",
         "template \"Loop\" places itself (Loop > Loop)",
         {"scene.json: /objects/0/children/0"}},
        {"templates placing each other",
         R"([{"template": "Ping"}])",
         "template Pong",
         "/children/0/children/0/template",
         "template \"Ping\" places itself (Ping > Pong > Ping)",
         {"template Ping: /children/0", "scene.json: /objects/0"}},
        {"fault inside a nested template",
         R"([{}, {"template": "Holder"}])",
         "template BadField",
         "/components/0/fields/sped",
         "unknown field",
         {"template Holder: /children/0", "scene.json: /objects/1"}},
        {"template reference reaching outside its instance",
         R"([{"name": "Outside"}, {"template": "BadRef"}])",
         "template BadRef",
         "/components/0/fields/target",
         "bad reference",
         {"scene.json: /objects/1"}},
    };
    for (const auto& c : cases)
        ExpectLoadFault(c, [this](const std::string& objects) {
            // The cases give just the object list; wrapping it here makes the scene's paths start
            // with /objects.
            Build(std::string(R"({"objects": )") + objects + "}");
        });

    // The cycle has to be caught on this way in too, where no scene file is involved; otherwise
    // the expansion would never end.
    EXPECT_THROW(W().Instantiate("Loop"), SceneLoadError);
}

}  // namespace
}  // namespace Engine::Testing
