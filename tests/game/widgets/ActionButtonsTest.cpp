/*
 * Checks that buttons bound by an "Action" name reach the right operation, and that a bad name
 * stops the scene from loading. The first tests go through ActionButtons: ButtonScene writes a
 * one-button scene for a component type, Build loads it, and a failure has to arrive as a
 * SceneLoadError with the file and the JSON path. CollectActions then gathers the names used in
 * the shipped JSON, and each goes through the same two helpers. The later tests work the shipped
 * scenes and prefabs by taps or direct events, and read the outcome from GameData, the cab, the
 * crane or the world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRegistration.h"
#include "game/src/GameComponents.h"
#include "game/src/cargo/Loader.h"
#include "game/src/cargo/LoaderButton.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/event/EventGift.h"
#include "game/src/event/EventManager.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/state/SceneTable.h"
#include "game/testsupport/HeadlessTrip.h"
#include "tests/game/cargo/LoadingWorld.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// Every component that binds its button to an operation by an "Action" field, with one name
// its table knows.
const std::map<std::string, std::string> ActionButtons = {
    {"DriveButton", "AllWheelDrive"}, {"PedalButton", "Brake"},      {"PresetButton", "InputAge"},
    {"ConfirmerButton", "Revert"},    {"GarageButton", "BuyWheels"}, {"MapButton", "QuickMove"},
    {"LoaderButton", "Grip"},         {"StoryButton", "Skip"},       {"EventButton", "Hide"}};

// Builds a scene file's text as the game's loader reads it (fields read, references bound).
void Build(Engine::World& world, const std::string& text) {
    // The same file name goes to parsing and to building, so an error from either step can be
    // compared with "buttons.json".
    Engine::SceneFileLoader(world).BuildScene(Engine::SceneFileLoader::Parse(text, "buttons.json"),
                                              "buttons.json");
}

// What a loading button reaches: a crane and a loading scene, their parts on one object.
const char* LoadingTargets = R"(, {"name": "Crane", "components": [
    {"type": "Rigidbody2D"}, {"type": "SliderJoint2D"}, {"type": "HingeJoint2D"},
    {"type": "AudioSource"}, {"type": "SpriteRenderer"}, {"type": "Image"},
    {"type": "BoxCollider2D"}, {"type": "SurfaceEffector2D"},
    {"type": "Loader", "fields": {"HorizontalSlider": "Crane", "VerticalSlider": "Crane",
        "GripHinge": "Crane", "HorizontalRigidbody": "Crane", "VerticalRigidbody": "Crane",
        "GripRigidbody": "Crane", "HorizontalSound": "Crane", "VerticalSound": "Crane",
        "GripSound": "Crane", "FixSound": "Crane", "GripRenderer": "Crane",
        "ButtonRenderer": "Crane", "CheckCollider": "Crane"}},
    {"type": "LoaderManager", "fields": {"BackgroundRenderer": "Crane", "Surface": "Crane"}}]})";

// A scene of one button, under a canvas, bound by a component of that type with those fields
// (and, for a loading button, the crane and the scene it needs).
std::string ButtonScene(const std::string& type, nlohmann::json fields) {
    // Both targets are filled in whatever the action is, so a test that wants one absent has to
    // erase it. The fields come by value, which leaves the caller's JSON unchanged.
    const bool loading = type == "LoaderButton";
    if (loading)
        fields.update({{"Loader", "Crane"}, {"Manager", "Crane"}});
    // The layout fixes the paths the tests expect: the canvas is object 0, the button its child 0,
    // the plain Button component 0 and the tested type component 1. LoadingTargets begins with a
    // comma because it continues the "objects" array after the canvas.
    return R"({"objects": [{"name": "Canvas", "children": [{"name": "Button",
        "components": [{"type": "Button"}, {"type": ")" +
           type + R"(", "fields": )" + fields.dump() + "}]}]}" + (loading ? LoadingTargets : "") +
           "]}";
}

// Each type is tried with a name outside its table and with no Action at all; both must fail at
// the field's own path, even when the field is absent.
TEST(ActionButtons, AnUnknownOrMissingActionFailsTheLoadAtItsField) {
    Testing::FreshGameState state;
    HeadlessTrip game(GRAVLEN_ASSETS_DIR, false);
    const std::string field = "/objects/0/children/0/components/1/fields/Action";
    for (const auto& [type, known] : ActionButtons) {
        for (const nlohmann::json& fields :
             {nlohmann::json{{"Action", "Launch"}}, nlohmann::json::object()}) {
            SCOPED_TRACE(type + " " + fields.dump());
            try {
                Build(game.World(), ButtonScene(type, fields));
                // Reached only when no error was thrown. ADD_FAILURE does not leave the test, so
                // the remaining types are still tried.
                ADD_FAILURE() << "loaded";
            } catch (const Engine::SceneLoadError& error) {
                EXPECT_EQ(error.File(), "buttons.json");
                EXPECT_EQ(error.JsonPath(), field);
                // The fallback lets one check serve the absent field too. The quotes are part of
                // the search, so the message has to set the rejected name in quotes.
                const std::string named = "\"" + fields.value("Action", "") + "\"";
                EXPECT_NE(error.Message().find(named), std::string::npos) << error.what();
                // The message must also offer a name that would have worked, which tells whoever
                // edits the scene what the table holds.
                EXPECT_NE(error.Message().find(known), std::string::npos) << error.what();
            }
        }
        // The same scene with a known name loads, so the failures above come from the name and not
        // from the scene around it.
        EXPECT_NO_THROW(Build(game.World(), ButtonScene(type, {{"Action", known}}))) << type;
    }
    // Named in an instance of a shipped template: the fault is the instance entry's.
    try {
        // The instance is object 0 itself and its override is component 0, so the expected path
        // has no "children" part and does not point into the template.
        Build(game.World(), R"({"objects": [{"template": "story/StoryButton", "name": "Next",
            "components": [{"type": "StoryButton", "fields": {"Action": "Launch"}}]}]})");
        ADD_FAILURE() << "loaded";
    } catch (const Engine::SceneLoadError& error) {
        EXPECT_EQ(error.File(), "buttons.json");
        EXPECT_EQ(error.JsonPath(), "/objects/0/components/0/fields/Action");
    }
}

// A loading button needs the target its action works on, and only that one.
TEST(ActionButtons, ALoadingButtonNeedsTheTargetOfItsActionOnly) {
    Testing::FreshGameState state;
    HeadlessTrip game(GRAVLEN_ASSETS_DIR, false);
    const std::string fields = "/objects/0/children/0/components/1/fields";
    // Each row holds an action, the field it needs and the field it can do without. For "Map",
    // erasing "Loader" still loads, while erasing "Manager" fails at ".../fields/Manager".
    for (const auto& [action, needed, other] :
         {std::tuple{"Grip", "Loader", "Manager"}, std::tuple{"Fix", "Loader", "Manager"},
          std::tuple{"Map", "Manager", "Loader"}}) {
        SCOPED_TRACE(action);
        // Only the reference is erased. The crane object stays in the scene, so the error is about
        // the field and not about a target that cannot be found.
        auto without = [&](const char* key) {
            auto scene = nlohmann::json::parse(ButtonScene("LoaderButton", {{"Action", action}}));
            scene["objects"][0]["children"][0]["components"][1]["fields"].erase(key);
            return scene.dump();
        };
        EXPECT_NO_THROW(Build(game.World(), without(other)));
        try {
            Build(game.World(), without(needed));
            ADD_FAILURE() << "loaded";
        } catch (const Engine::SceneLoadError& error) {
            EXPECT_EQ(error.JsonPath(), fields + "/" + needed);
            EXPECT_NE(error.Message().find("missing required"), std::string::npos) << error.what();
        }
    }
}

// Every component entry of an action button in a JSON document, wherever it stands (objects,
// instance entries, overrides), as its type and its Action.
void CollectActions(const nlohmann::json& node,
                    std::vector<std::pair<std::string, std::string>>& out) {
    // The tests before each lookup matter: on a const JSON object, operator[] must not be given an
    // absent key, and "type" may hold something other than a string. An entry without an Action is
    // passed over.
    if (node.is_object()) {
        if (node.contains("type") && node["type"].is_string() &&
            ActionButtons.count(node["type"].get<std::string>()) && node.contains("fields") &&
            node["fields"].contains("Action"))
            out.emplace_back(node["type"], node["fields"]["Action"]);
        // The walk goes on below a match as well, so entries nested at any depth are found; plain
        // values end it.
        for (const auto& [key, value] : node.items())
            CollectActions(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectActions(value, out);
    }
}

TEST(ActionButtons, EveryActionTheShippedScenesAndTemplatesNameIsInItsTable) {
    Testing::FreshGameState state;
    HeadlessTrip game(GRAVLEN_ASSETS_DIR, false);
    std::set<std::string> typesSeen;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(GRAVLEN_ASSETS_DIR) / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            std::vector<std::pair<std::string, std::string>> actions;
            // A file that is not valid JSON throws here and fails the test.
            CollectActions(nlohmann::json::parse(std::ifstream(entry.path())), actions);
            for (const auto& [type, action] : actions) {
                typesSeen.insert(type);
                // The name is tried in a scene of its own, apart from the shipped scene's other
                // objects, so a failure points at the name. The file is printed because the scene
                // built here does not show where the name came from.
                EXPECT_NO_THROW(Build(game.World(), ButtonScene(type, {{"Action", action}})))
                    << entry.path() << ": " << type << " " << action;
            }
        }
    }
    // The search found each kind of button, so an empty search cannot pass.
    for (const auto& [type, known] : ActionButtons)
        EXPECT_TRUE(typesSeen.count(type)) << type;
}

// The shipped scenes played as a player would, for the actions no other test takes a button
// to: each tap reaches its operation.
class ShippedButtons : public ::testing::Test {
protected:
    // Runs before each test, ahead of any scene load, so the scenes start from this state. The
    // 5000 in cash is also the figure the refused offer is checked against.
    void SetUp() override {
        LoadContent(Game.World().Assets(), 0, GameData::ContentList);
        GameData::SetValue(SaveKeys::Cash, 5000);
        GameData::SetValue(SaveKeys::TruckBought(0), 1);
        GameData::TutorialIndex(1);
        GameData::Story(1);
        GameData::TruckIndex = 0;
        GameData::TrailerIndex = 1;
    }
    std::string Scene() { return Game.World().Scenes().ActiveScene().Name(); }
    // A drive on a one-leg route, as the map's start button begins it.
    void Drive() {
        // The route is written between the two loads: trip setup gets time to run first, and the
        // nodes and tracks are in place before the drive scene starts. Two nodes make the single
        // leg.
        GameData::LoadScene(BuildIndex::TripSetup, SceneIndex::Map);
        Game.Run(0.2);
        GameData::Nodes = {0, 1};
        GameData::Tracks = {0, 0};
        GameData::TrackIndex = 0;
        GameData::LoadScene(BuildIndex::Drive, SceneIndex::Drive);
        Game.Run(0.2);
        ASSERT_EQ(Scene(), "DriveScene");
    }

    // Members are built in this order and destroyed in reverse, so the fresh state is there before
    // the game and outlasts it.
    Testing::FreshGameState State;
    HeadlessTrip Game{GRAVLEN_ASSETS_DIR, false};
};

// The chassis stage is saved before Drive(), so it is already set when the cab is built. Two taps
// on one button take AwdStatus from 0 to 1 and back.
TEST_F(ShippedButtons, TheDashboardSwitchesAllWheelDriveClosesTheOfferAndLeavesForTheMap) {
    GameData::SetValue(SaveKeys::Stage(0, SaveKeys::ChassisStage), 1);
    Drive();
    const std::string canvas = "TruckManager/ControllerlPack/Canvas/";
    TruckControl& cab = *GameData::GetObject<TruckControl>();
    ASSERT_TRUE(Game.Tap(canvas + "Dash/Awd"));
    EXPECT_EQ(cab.AwdStatus, 1);
    ASSERT_TRUE(Game.Tap(canvas + "Dash/Awd"));
    EXPECT_EQ(cab.AwdStatus, 0);

    // The roadside offer turned down: closed, nothing paid, nothing filled.
    const float fuel = cab.Fuel;
    // Opens the offer directly, without driving to a station.
    cab.RefuelStation(true);
    ASSERT_TRUE(Game.Tap(canvas + "RefuelPanel/Close"));
    EXPECT_FALSE(Game.World().FindObject(canvas + "RefuelPanel")->ActiveSelf());
    EXPECT_EQ(GameData::Cash(), 5000);
    EXPECT_FLOAT_EQ(cab.Fuel, fuel);

    ASSERT_TRUE(Game.Tap(canvas + "Pause"));
    ASSERT_TRUE(Game.Tap(canvas + "MapPanel/Frame/Map"));
    Game.Run(0.2);
    EXPECT_EQ(Scene(), "MapScene");
    // Leaving by way of the pause must not carry a changed time scale over to the map.
    EXPECT_FLOAT_EQ(Game.World().Time().TimeScale(), 1.0f);
}

TEST_F(ShippedButtons, EachUpgradeRowBuysItsOwnStage) {
    GameData::LoadScene(BuildIndex::Garage, SceneIndex::Garage);
    Game.Run(0.5);
    ASSERT_EQ(Scene(), "GarageScene");
    const struct {
        const char* Row;
        const char* Stage;
    } rows[] = {{"Engine", SaveKeys::EngineStage},
                {"Gearbox", SaveKeys::GearboxStage},
                {"Chassis", SaveKeys::ChassisStage},
                {"Fuelbox", SaveKeys::FuelboxStage},
                {"Wheels", SaveKeys::WheelsStage}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Row);
        // A purchase takes two taps, the row's Buy and then the dialog's Yes, with game time after
        // each.
        ASSERT_TRUE(Game.Tap(std::string("Canvas/Upgrades/") + row.Row + "/Buy"));
        Game.Run(0.2);
        ASSERT_TRUE(Game.Tap("Canvas/Dialog/Panel/Window/Yes"));
        Game.Run(0.2);
        // The addresses lie in one array, so comparing them compares positions: rows up to the one
        // just bought are at stage 1, later ones at 0. After "Chassis" that gives 1, 1, 1, 0, 0,
        // so a button wired to another row's stage shows at once.
        for (const auto& other : rows)
            EXPECT_EQ(GameData::GetValue(SaveKeys::Stage(0, other.Stage)), &other <= &row ? 1 : 0)
                << other.Row;
    }
}

TEST_F(ShippedButtons, TheFirstScreensQuitButtonEndsTheGame) {
    Game.World().Scenes().LoadScene(BuildIndex::Preset);
    Game.Run(0.2);
    ASSERT_EQ(Scene(), "PresetScene");
    // Checked before the tap, so the request seen afterwards comes from the button.
    EXPECT_FALSE(Game.World().QuitRequested());
    ASSERT_TRUE(Game.Tap("Canvas/Quit"));
    EXPECT_TRUE(Game.World().QuitRequested());
}

TEST(ShippedLoadingButtons, TheTurnButtonsHoldTheGripMotorEachItsWay) {
    Testing::LoadingWorld w;
    w.StartExport(1, 10);
    const Loader& crane = w.Find<Loader>();
    for (const auto& [control, speed] : {std::pair{"Canvas/TurnLeft", -Loader::GripSpeed},
                                         std::pair{"Canvas/TurnRight", Loader::GripSpeed}}) {
        SCOPED_TRACE(control);
        auto& button = *w.World.FindObject(control)->GetComponent<LoaderButton>();
        // The events go straight to the component, and the motor is read with no frame between, so
        // the speed must change within the call. Letting go has to bring it back to 0 before the
        // other direction is tried.
        button.OnPointerDown({});
        EXPECT_FLOAT_EQ(crane.GripHinge->GetMotor().MotorSpeed, speed);
        button.OnPointerUp({});
        EXPECT_FLOAT_EQ(crane.GripHinge->GetMotor().MotorSpeed, 0.0f);
    }
}

TEST(ShippedGiftButtons, TheStoreButtonOpensTheStorePage) {
    Testing::TestWorld run(GRAVLEN_ASSETS_DIR);
    Engine::RegisterUiComponents(run.World.Registry());
    Engine::RegisterSpriteLoader(run.World.Assets());
    RegisterGameComponents(run.World.Registry());
    // The tutorial index and play time are set before the manager exists, so its first frame
    // already sees them.
    GameData::TutorialIndex(2);
    GameData::PlayTime = 601.0f;
    run.World.CreateObject("EventManager").AddComponent<EventManager>().EventTemplate = {
        {"event/GiftPanel"}};
    run.Frame();
    run.Frame();
    EventGift* gift = run.World.FindFirstObjectByType<EventGift>();
    ASSERT_NE(gift, nullptr);
    gift->StoreUrl = "https://store.example/gravlen";
    // Invoking the click skips the pointer, and IsGift is the sign that the handler ran.
    gift->StoreButton->OnClick().Invoke();
    EXPECT_TRUE(gift->IsGift);
}

}  // namespace
}  // namespace Gravlen
