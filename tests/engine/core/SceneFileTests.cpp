/*
 * Turns scene JSON into objects with bound references, and checks that a failed load says where it
 * went wrong. The SceneFiles fixture registers Mover, a component that uses each kind of reader
 * call seen here, plus a text asset and a template that the JSON can name. Two tests go through
 * Build, without the scene manager; one loads a file from disk through W().Scenes(), and one
 * expands a template through W().Instantiate.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneFile.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace Engine::Testing {
namespace {

// Scene JSON gives an enum as its number, so the order matters: "kind": 1 must read as Fast.
enum class Mode { Slow, Fast };

class Mover : public Component {
public:
    float Speed = 1.0f;
    int Count = 0;
    std::string Label = "none";
    Vector2 Offset;
    Mode Kind = Mode::Slow;
    Handle<GameObject> Target;
    Handle<Mover> Partner;
    std::vector<Handle<GameObject>> Stops;
    TemplateRef Spawn;
    std::shared_ptr<const TextAsset> Table;
    bool AwakeSawTarget = false;

    // A key that is not listed here, such as "sped", fails the load as an unknown field. A key
    // that the JSON leaves out does not touch its member, so the initialisers above serve as the
    // defaults.
    void Read(FieldReader& f) override {
        f.Field("speed", Speed);
        f.Field("count", Count);
        f.Field("label", Label);
        f.Field("offset", Offset);
        f.Field("kind", Kind);
        // Paths start at a root object's name, as in "Truck/Wheel". A handle to a component also
        // needs the named object to have one: "partner": "B" is a bad reference when B has no
        // Mover.
        f.Reference("target", Target);
        f.Reference("partner", Partner);
        f.References("stops", Stops);
        f.Template("spawn", Spawn);
        f.Text("table", Table);
    }

protected:
    // A check after the load could not tell whether Target was bound before or after Awake, so the
    // answer is recorded here.
    void Awake() override { AwakeSawTarget = static_cast<bool>(Target); }
};

class SceneFiles : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override {
        W().Registry().Register<Mover>("Mover");
        W().Assets().AddText("Content_0", "hello");
        W().Assets().AddTemplate("Crate", nlohmann::json::parse(R"({"name": "Crate"})"));
    }
    // The caller owns the returned roots; keep the vector alive while using pointers or references
    // into it.
    std::vector<std::unique_ptr<GameObject>> Build(const std::string& text) {
        return SceneFileLoader(W()).BuildScene(SceneFileLoader::Parse(text, "test.json"),
                                               "test.json");
    }
};

TEST_F(SceneFiles, ReadsObjectsFieldsAndReferences) {
    // "partner" names an object later in the list and "target" a child of the holder itself, so
    // references can be bound only once the objects they name exist.
    auto roots = Build(R"({"objects": [
        {"name": "Truck", "tag": "Player", "layer": 8, "active": false,
         "transform": {"position": [1, 2, 3], "rotation": 90, "scale": [-1, 1]},
         "components": [{"type": "Mover", "enabled": false, "fields": {
             "speed": 2.5, "count": 3, "label": "x", "offset": [4, 5], "kind": 1,
             "target": "Truck/Wheel", "partner": "Other", "stops": ["Other", "Truck"],
             "spawn": "Crate", "table": "Content_0"}}],
         "children": [{"name": "Wheel"}]},
        {"name": "Other", "components": [{"type": "Mover"}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    GameObject& truck = *roots[0];
    EXPECT_EQ(truck.Tag(), "Player");
    EXPECT_EQ(truck.Layer(), 8);
    EXPECT_FALSE(truck.ActiveSelf());
    EXPECT_EQ(truck.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(truck.LocalRotation(), 90.0f);
    EXPECT_EQ(truck.LocalScale(), Vector2(-1, 1));
    auto* mover = truck.GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FALSE(mover->Enabled());
    EXPECT_EQ(mover->Speed, 2.5f);
    EXPECT_EQ(mover->Count, 3);
    EXPECT_EQ(mover->Label, "x");
    EXPECT_EQ(mover->Offset, Vector2(4, 5));
    EXPECT_EQ(mover->Kind, Mode::Fast);
    EXPECT_EQ(mover->Target.Get(), truck.Find("Wheel"));
    EXPECT_EQ(mover->Partner.Get(), roots[1]->GetComponent<Mover>());
    ASSERT_EQ(mover->Stops.size(), 2u);
    EXPECT_EQ(mover->Stops[1].Get(), &truck);
    EXPECT_EQ(mover->Spawn.Name, "Crate");
    EXPECT_EQ(mover->Table->Text, "hello");
    EXPECT_EQ(mover->TypeName(), "Mover");
    // Missing fields keep their defaults.
    EXPECT_EQ(roots[1]->GetComponent<Mover>()->Speed, 1.0f);
}

TEST_F(SceneFiles, ErrorsNameTheFileAndThePathInside) {
    // Path is the exact JSON pointer to the fault, empty when the text does not parse; Message is
    // a piece of the error text.
    struct Case {
        const char* Name;
        const char* Text;
        const char* Path;
        const char* Message;
    };
    // Pointers count from 0 and go down to the item for a list of references (stops/1), but stop
    // at the whole array for a vector. The number cases need a range check before the conversion:
    // 4294967299 is 2^32 + 3 and would pass as 3 if cut to 32 bits, 1e308 fits a double but no
    // int, and 1e300 is past the largest float, about 3.4e38. Layer 32 is one past the highest
    // allowed.
    const Case cases[] = {
        {"malformed JSON", R"({"objects": [)", "", "malformed JSON"},
        {"unknown component", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type", "unknown component \"Nope\""},
        {"unknown field",
         R"({"objects": [{"children": [{"components": [{"type": "Mover", "fields": {"sped": 1}}]}]}]})",
         "/objects/0/children/0/components/0/fields/sped", "unknown field"},
        {"mistyped field",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
         "/objects/0/components/0/fields/speed", "expected a number"},
        {"fraction for a whole number",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"count": 1.5}}]}]})",
         "/objects/0/components/0/fields/count", "expected a whole number"},
        {"bad object reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"target": "A/Missing"}}]}]})",
         "/objects/0/components/0/fields/target", "bad reference"},
        {"reference to an object without the component",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"partner": "B"}}]}, {"name": "B"}]})",
         "/objects/0/components/0/fields/partner", "bad reference"},
        {"bad path in a list",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"stops": ["A", "Z"]}}]}]})",
         "/objects/0/components/0/fields/stops/1", "bad reference"},
        {"missing template",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"spawn": "Ghost"}}]}]})",
         "/objects/0/components/0/fields/spawn", "no template"},
        {"missing text asset",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"table": "Content_9"}}]}]})",
         "/objects/0/components/0/fields/table", "no text asset"},
        {"unknown object key", R"({"objects": [{"nmae": "A"}]})", "/objects/0/nmae", "unknown key"},
        {"layer out of range", R"({"objects": [{"layer": 32}]})", "/objects/0/layer", "0..31"},
        {"layer beyond any int", R"({"objects": [{"layer": 1e308}]})", "/objects/0/layer",
         "outside"},
        {"rotation beyond any float", R"({"objects": [{"transform": {"rotation": 1e300}}]})",
         "/objects/0/transform/rotation", "outside"},
        {"position beyond any float", R"({"objects": [{"transform": {"position": [0, 1e300]}}]})",
         "/objects/0/transform/position", "outside"},
        {"count beyond any int",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"count": 1e308}}]}]})",
         "/objects/0/components/0/fields/count", "outside"},
        {"count wrapping round",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"count": 4294967299}}]}]})",
         "/objects/0/components/0/fields/count", "outside"},
        {"speed beyond any float",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"speed": -1e300}}]}]})",
         "/objects/0/components/0/fields/speed", "outside"},
        {"offset beyond any float",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"offset": [1e300, 0]}}]}]})",
         "/objects/0/components/0/fields/offset", "outside"},
        {"enum beyond its type",
         R"({"objects": [{"components": [{"type": "Mover", "fields": {"kind": 1e308}}]}]})",
         "/objects/0/components/0/fields/kind", "outside"},
        {"bad vector", R"({"objects": [{"transform": {"position": [1]}}]})",
         "/objects/0/transform/position", "expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            Build(c.Text);
            ADD_FAILURE() << "loaded";
        } catch (const SceneLoadError& error) {
            EXPECT_EQ(error.File(), "test.json");
            EXPECT_EQ(error.JsonPath(), c.Path);
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind("test.json: ", 0), 0u);
        }
    }
}

TEST_F(SceneFiles, ABadSceneFileFailsTheLoadAndKeepsNothing) {
    auto dir = std::filesystem::path(GRAVLEN_BINARY_DIR) / "scene-file-test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before the load opens the file.
    std::ofstream(dir / "Broken.json")
        << R"({"objects": [{"name": "Half", "components": [{"type": "Mover"}, {"type": "Nope"}]}]})";
    W().Scenes().AddScene({"Broken", dir / "Broken.json", {}});
    W().Scenes().LoadScene(0);
    try {
        // LoadScene above only asks for the switch; the fault surfaces here, so this is the call
        // inside the try.
        W().EndOfFrame();
        ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& error) {
        EXPECT_NE(error.File().find("Broken.json"), std::string::npos);
        EXPECT_EQ(error.JsonPath(), "/objects/0/components/1/type");
    }
    EXPECT_EQ(W().FindObject("Half"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(SceneFiles, ReferencesAreBoundBeforeAwake) {
    W().Assets().AddTemplate("Rig", nlohmann::json::parse(R"(
        {"name": "Rig", "transform": {"scale": [2, 2]},
         "components": [{"type": "Mover", "fields": {"target": "Rig/Arm"}}],
         "children": [{"name": "Arm", "transform": {"position": [1, 0]}}]})"));
    GameObject& parent = W().CreateObject("Parent");
    parent.SetPosition({10, 0, 0});
    // The position is in world space: Position() gives back (10, 5, 0) although the parent stands
    // at x = 10. The scale argument multiplies the template's, (2, 2) times (-1, 1) being (-2, 2).
    // Arm's local x of 1 becomes -2 under it, which puts Arm at 10 - 2 = 8.
    GameObject& rig = W().Instantiate("Rig", &parent, {10, 5, 0}, 0.0f, {-1, 1});
    auto* mover = rig.GetComponent<Mover>();
    EXPECT_TRUE(mover->AwakeSawTarget);
    EXPECT_EQ(rig.Parent(), &parent);
    EXPECT_EQ(rig.Position(), Vector3(10, 5, 0));
    EXPECT_EQ(rig.LocalScale(), Vector2(-2, 2));  // the template's scale, mirrored
    EXPECT_EQ(rig.Find("Arm")->Position(), Vector3(8, 5, 0));
    // Asked for from code, a missing template is an AssetError; named in a scene field, it is a
    // SceneLoadError with a path.
    EXPECT_THROW(W().Instantiate("Ghost"), AssetError);
}

}  // namespace
}  // namespace Engine::Testing
