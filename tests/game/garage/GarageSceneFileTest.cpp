#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneFile.h"
#include "tests/support/ShippedText.h"

namespace Gravlen {
namespace {

// The JSON path of the fields of the first component of that type, or "" when none.
std::string FieldsOf(nlohmann::json& node, const std::string& type, const std::string& path,
                     nlohmann::json*& fields) {
    if (node.is_object()) {
        if (node.value("type", "") == type && node.contains("fields")) {
            fields = &node["fields"];
            return path + "/fields";
        }
        for (auto it = node.begin(); it != node.end(); ++it)
            if (auto found = FieldsOf(it.value(), type, path + "/" + it.key(), fields);
                !found.empty())
                return found;
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            if (auto found = FieldsOf(node[i], type, path + "/" + std::to_string(i), fields);
                !found.empty())
                return found;
    }
    return "";
}

// Each part, left out of the first component of that type in the shipped scene, fails the
// scene's load at that field; as shipped, the scene loads.
void ExpectEachPartRequired(const std::string& sceneName, const std::string& type,
                            std::initializer_list<const char*> parts) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    Testing::ReadShippedScenes(world);
    const std::string file =
        (std::filesystem::path(GRAVLEN_ASSETS_DIR) / "scenes" / (sceneName + ".json")).string();
    for (const char* part : parts) {
        SCOPED_TRACE(type + " " + part);
        nlohmann::json scene = Engine::SceneFileLoader::ParseFile(file);
        nlohmann::json* fields = nullptr;
        const std::string path = FieldsOf(scene, type, "", fields);
        ASSERT_NE(fields, nullptr);
        EXPECT_NO_THROW(Engine::SceneFileLoader(world.World).BuildScene(scene, file));
        ASSERT_EQ(fields->erase(part), 1u);
        try {
            Engine::SceneFileLoader(world.World).BuildScene(scene, file);
            ADD_FAILURE() << "loaded";
        } catch (const Engine::SceneLoadError& error) {
            EXPECT_EQ(error.File(), file);
            EXPECT_EQ(error.JsonPath(), path + "/" + part);
            EXPECT_NE(error.Message().find("missing required"), std::string::npos) << error.what();
        }
    }
}

// The garage scene with one part left out no longer loads to a button that does nothing.
TEST(GarageSceneFile, APartLeftOutOfTheShippedGarageFailsItsLoad) {
    ExpectEachPartRequired("GarageScene", "GarageManager",
                           {"ChooseButton", "ConfirmerScript", "Trucks"});
}

// Nor the cab's dash, the route map or its task panel.
TEST(ShippedSceneFile, APartLeftOutOfTheShippedCabOrMapFailsItsLoad) {
    ExpectEachPartRequired("TripSetupScene", "TruckControl", {"EngineButton", "Labels"});
    ExpectEachPartRequired("MapScene", "NodeManager", {"MapManagerScript", "Nodes"});
    ExpectEachPartRequired("MapScene", "TaskManager", {"TaskPanel", "ImportPanels"});
}

}  // namespace
}  // namespace Gravlen
