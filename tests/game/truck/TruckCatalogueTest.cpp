/*
 * Checks that the shipped truck catalogue loads, that lookups cope with bad indexes and that
 * inconsistent data is refused with a useful error. The refusal tests start from the shipped JSON,
 * change one thing and feed the text back through Parse, so an error can only come from that
 * change. They therefore depend on the shipped file being valid and having the entries they edit.
 */
#include "game/src/truck/TruckCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace Gravlen {
namespace {

using Json = nlohmann::json;

// Parses the file anew on each call, so a caller may damage its copy without affecting the next
// one.
Json Shipped() {
    std::ifstream in(std::filesystem::path(GRAVLEN_ASSETS_DIR) / TruckCatalogue::DefaultPath);
    return Json::parse(in);
}

TEST(TruckCatalogueTest, ShippedCatalogueLoadsWithTenTrucksInProgression) {
    const TruckCatalogue catalogue = TruckCatalogue::Load(
        std::filesystem::path(GRAVLEN_ASSETS_DIR) / TruckCatalogue::DefaultPath);
    ASSERT_EQ(catalogue.Trucks().size(), 10u);
    EXPECT_TRUE(catalogue.Truck(0).Data.IsGranted);
    // Price and total mass must rise strictly from one truck to the next; the fuel box may stay
    // the same.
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

// Trucks and trailers treat a bad index differently. A truck index is moved to the nearest valid
// one, so there is always a truck, while a trailer index outside the list gives null, with 0
// meaning no trailer as numbering starts at 1.
TEST(TruckCatalogueTest, IndexesFromSavedDataComeBackInRange) {
    const TruckCatalogue catalogue = TruckCatalogue::Parse(Shipped().dump());
    EXPECT_EQ(catalogue.Truck(-4).Data.TruckIndex, 0);
    EXPECT_EQ(catalogue.Truck(99).Data.TruckIndex, 9);
    EXPECT_EQ(catalogue.Trailer(0), nullptr);
    EXPECT_EQ(catalogue.Trailer(99), nullptr);
    EXPECT_EQ(TruckData::ClampStage(5), 2);
    EXPECT_EQ(TruckData::ClampStage(-1), 0);
}

TEST(TruckCatalogueTest, InconsistentCataloguesAreRefusedNamingFileAndPath) {
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        const char* path;
        const char* message;
    };
    // The path names the exact spot of the damage, and the message is only a fragment that must
    // occur in the text. In the stages case, erase(2) drops the third entry and leaves two.
    // 2147483648 is the first whole number past the int range, so it tests the limit itself, where
    // 1e308 lies far beyond it.
    const Case cases[] = {
        {"truck index out of place", [](Json& j) { j["Trucks"][3]["TruckIndex"] = 4; },
         "/Trucks/3/TruckIndex", "found 4"},
        {"two stages of names", [](Json& j) { j["Trucks"][1]["TireName"].erase(2); },
         "/Trucks/1/TireName", "three stages"},
        {"four stages of wheels", [](Json& j) { j["Trucks"][1]["RearWheel"].push_back("x"); },
         "/Trucks/1/RearWheel", "three stages"},
        {"empty wheel name", [](Json& j) { j["Trucks"][7]["RearWheel"][1] = ""; },
         "/Trucks/7/RearWheel/1", "non-empty name"},
        {"no wheel materials", [](Json& j) { j["Trucks"][0].erase("WheelPhysics"); },
         "/Trucks/0/WheelPhysics", "missing"},
        {"gap in trailer numbers", [](Json& j) { j["Trailers"][1]["TrailerIndex"] = 3; },
         "/Trailers/1/TrailerIndex", "found 3"},
        {"first trailer does not fit truck 0",
         [](Json& j) { j["Trailers"][0]["CouplerIndex"] = 7; }, "/Trailers/0/CouplerIndex",
         "does not fit"},
        {"zero mass", [](Json& j) { j["Trucks"][2]["TruckMass"] = 0; }, "/Trucks/2/TruckMass",
         "above 0"},
        {"no gears", [](Json& j) { j["Trucks"][2]["Gearbox"] = 0; }, "/Trucks/2/Gearbox",
         "at least 1"},
        {"text for a number", [](Json& j) { j["Trucks"][2]["Price"] = "cheap"; }, "/Trucks/2/Price",
         "expected a whole number"},
        {"text for a flag", [](Json& j) { j["Trucks"][2]["IsGranted"] = "yes"; },
         "/Trucks/2/IsGranted", "expected true or false"},
        {"price beyond any int", [](Json& j) { j["Trucks"][2]["Price"] = 1e308; },
         "/Trucks/2/Price", "outside -2147483648..2147483647"},
        {"price just past int", [](Json& j) { j["Trucks"][2]["Price"] = 2147483648LL; },
         "/Trucks/2/Price", "outside"},
        {"mass beyond any float", [](Json& j) { j["Trucks"][2]["TruckMass"] = 1e300; },
         "/Trucks/2/TruckMass", "outside"},
        {"bounciness beyond any float",
         [](Json& j) { j["Trucks"][4]["WheelPhysics"][2]["Bounciness"] = -1e300; },
         "/Trucks/4/WheelPhysics/2/Bounciness", "outside"},
        {"truck not an object", [](Json& j) { j["Trucks"][5] = 5; }, "/Trucks/5",
         "expected an object"},
        {"trailers not a list", [](Json& j) { j["Trailers"] = 1; }, "/Trailers", "expected a list"},
        {"no trucks", [](Json& j) { j["Trucks"] = Json::array(); }, "/Trucks", "no trucks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = Shipped();
        c.damage(json);
        try {
            TruckCatalogue::Parse(json.dump(), "dir/trucks.json");
            // Reached only if Parse did not throw. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const TruckCatalogueError& error) {
            EXPECT_EQ(error.File(), "dir/trucks.json");
            EXPECT_EQ(error.JsonPath(), c.path);
            const std::string what = error.what();
            // Searching backward from position 0 can match only at the very start, so this checks
            // that the text begins with file and path.
            EXPECT_EQ(what.rfind(std::string("dir/trucks.json: ") + c.path + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    // Broken JSON must also arrive as the catalogue's own error type, not as the JSON library's.
    EXPECT_THROW(TruckCatalogue::Parse("{not json"), TruckCatalogueError);
}

// JSON reads 2.5e4 as a floating-point number, yet it is the whole number 25000 and must be taken.
// 2.5 must be refused, not cut down to 2.
TEST(TruckCatalogueTest, WholeNumbersWrittenAsFloatsAreTaken) {
    Json json = Shipped();
    json["Trucks"][2]["Price"] = 2.5e4;
    EXPECT_EQ(TruckCatalogue::Parse(json.dump()).Truck(2).Data.Price, 25000);
    json["Trucks"][2]["Price"] = 2.5;
    EXPECT_THROW(TruckCatalogue::Parse(json.dump()), TruckCatalogueError);
}

}  // namespace
}  // namespace Gravlen
