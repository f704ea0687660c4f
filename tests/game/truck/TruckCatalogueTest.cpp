#include "game/src/truck/TruckCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace Gravlen {
namespace {

using Json = nlohmann::json;

Json Shipped() {
    std::ifstream in(std::filesystem::path(GRAVLEN_ASSETS_DIR) / TruckCatalogue::DefaultPath);
    return Json::parse(in);
}

TEST(TruckCatalogueTest, ShippedCatalogueLoadsWithTenTrucksInProgression) {
    const TruckCatalogue catalogue = TruckCatalogue::Load(
        std::filesystem::path(GRAVLEN_ASSETS_DIR) / TruckCatalogue::DefaultPath);
    ASSERT_EQ(catalogue.Trucks().size(), 10u);
    EXPECT_TRUE(catalogue.Truck(0).Data.IsGranted);
    for (std::size_t i = 1; i < catalogue.Trucks().size(); ++i) {
        const TruckData& previous = catalogue.Trucks()[i - 1].Data;
        const TruckData& d = catalogue.Trucks()[i].Data;
        EXPECT_GT(d.Price, previous.Price) << i;
        EXPECT_GT(d.TruckMass + d.WorkMass, previous.TruckMass + previous.WorkMass) << i;
        EXPECT_GE(d.Fuelbox, previous.Fuelbox) << i;
    }
    ASSERT_NE(catalogue.Trailer(1), nullptr);
    EXPECT_EQ(catalogue.Trailer(1)->CouplerIndex, catalogue.Truck(0).CouplerIndex);
}

TEST(TruckCatalogueTest, IndexesFromSavedDataComeBackInRange) {
    const TruckCatalogue catalogue = TruckCatalogue::Parse(Shipped().dump());
    EXPECT_EQ(catalogue.Truck(-4).Data.TruckIndex, 0);
    EXPECT_EQ(catalogue.Truck(99).Data.TruckIndex, 9);
    EXPECT_EQ(catalogue.Trailer(0), nullptr);
    EXPECT_EQ(catalogue.Trailer(99), nullptr);
    EXPECT_EQ(TruckData::ClampStage(5), 2);
    EXPECT_EQ(TruckData::ClampStage(-1), 0);
}

TEST(TruckCatalogueTest, InconsistentCataloguesAreRefused) {
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
    };
    const Case cases[] = {
        {"truck index out of place", [](Json& j) { j["Trucks"][3]["TruckIndex"] = 4; }},
        {"two stages of names", [](Json& j) { j["Trucks"][1]["TireName"].erase(2); }},
        {"four stages of wheels", [](Json& j) { j["Trucks"][1]["RearWheel"].push_back("x"); }},
        {"no wheel materials", [](Json& j) { j["Trucks"][0].erase("WheelPhysics"); }},
        {"gap in trailer numbers", [](Json& j) { j["Trailers"][1]["TrailerIndex"] = 3; }},
        {"first trailer does not fit truck 0",
         [](Json& j) { j["Trailers"][0]["CouplerIndex"] = 7; }},
        {"zero mass", [](Json& j) { j["Trucks"][2]["TruckMass"] = 0; }},
        {"no gears", [](Json& j) { j["Trucks"][2]["Gearbox"] = 0; }},
        {"text for a number", [](Json& j) { j["Trucks"][2]["Price"] = "cheap"; }},
        {"no trucks", [](Json& j) { j["Trucks"] = Json::array(); }},
    };
    for (const Case& c : cases) {
        Json json = Shipped();
        c.damage(json);
        EXPECT_THROW(TruckCatalogue::Parse(json.dump()), TruckCatalogueError) << c.name;
    }
    EXPECT_THROW(TruckCatalogue::Parse("{not json"), TruckCatalogueError);
}

}  // namespace
}  // namespace Gravlen
