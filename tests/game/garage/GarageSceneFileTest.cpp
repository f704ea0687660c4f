#include <filesystem>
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

// The garage scene with one part left out no longer loads to a button that does nothing.
TEST(GarageSceneFile, APartLeftOutOfTheShippedGarageFailsItsLoad) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    Testing::ReadShippedScenes(world);
    const std::string file =
        (std::filesystem::path(GRAVLEN_ASSETS_DIR) / "scenes" / "GarageScene.json").string();
    for (const char* part : {"ChooseButton", "ConfirmerScript", "Trucks"}) {
        SCOPED_TRACE(part);
        nlohmann::json scene = Engine::SceneFileLoader::ParseFile(file);
        nlohmann::json* fields = nullptr;
        const std::string path = FieldsOf(scene, "GarageManager", "", fields);
        ASSERT_NE(fields, nullptr);
        // As shipped, it loads.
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

}  // namespace
}  // namespace Gravlen
