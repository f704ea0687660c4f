/*
 * Loads UI components from JSON templates and checks how field values are converted: enums by name
 * or number, with a SceneLoadError for values that do not fit, and fill amounts clamped. The
 * component types are registered before a template is instantiated.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

TEST(UiFieldsTest, EnumFieldsTakeNumbersOrNamesAndFillIsClamped) {
    World world;
    RegisterUiComponents(world.Registry());
    world.AddSystem(std::make_unique<UiSystem>());
    // Registers a one-component template and instantiates it at once; a bad value throws out of
    // this lambda. Each call uses its own template name.
    auto label = [&](const char* name, nlohmann::json fields) {
        world.Assets().AddTemplate(
            name, {{"name", name}, {"components", {{{"type", "TextLabel"}, {"fields", fields}}}}});
        return world.Instantiate(name).GetComponent<TextLabel>()->Alignment;
    };
    EXPECT_EQ(label("ByName", {{"Alignment", "LowerRight"}}), TextAnchor::LowerRight);
    EXPECT_EQ(label("ByNumber", {{"Alignment", 3}}), TextAnchor::MiddleLeft);
    EXPECT_THROW(label("BadName", {{"Alignment", "Sideways"}}), SceneLoadError);
    EXPECT_THROW(label("BadNumber", {{"Alignment", 9}}), SceneLoadError);
    // 2^32 + 3 must not wrap around to 3.
    EXPECT_THROW(label("HugeNumber", {{"Alignment", 4294967299LL}}), SceneLoadError);

    world.Assets().AddTemplate(
        "Gauge",
        {{"name", "Gauge"},
         {"components",
          {{{"type", "Image"},
            {"fields", {{"IsFilled", true}, {"FillMethod", "Radial360"}, {"FillAmount", 1.5}}}}}}});
    auto* gauge = world.Instantiate("Gauge").GetComponent<Image>();
    EXPECT_EQ(gauge->Method, FillMethod::Radial360);
    // The clamp holds on both ways in: 1.5 from the JSON field becomes 1, and -2 through the
    // setter becomes 0.
    EXPECT_EQ(gauge->FillAmount(), 1.0f);
    gauge->SetFillAmount(-2.0f);
    EXPECT_EQ(gauge->FillAmount(), 0.0f);
}

}  // namespace
}  // namespace Engine
