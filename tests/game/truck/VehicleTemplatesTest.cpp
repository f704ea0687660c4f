/*
 * Builds the vehicles of the catalogue from their templates under a hidden parent and compares the
 * stored values with what VehicleAuthoring works out from the same objects. A template whose
 * masses or node list were not brought up to date after an edit fails here. The last test checks
 * the truck authoring step itself, through its log and the smoke it finds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/src/truck/Reposition.h"
#include "game/src/truck/Trailer.h"
#include "game/src/truck/Truck.h"
#include "game/src/truck/TruckCatalogue.h"
#include "game/testsupport/HeadlessDrive.h"
#include "game/testsupport/VehicleAuthoring.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

// Every truck and trailer of the catalogue, made from its template while hidden (nothing
// wakes), checked against what the authoring steps derive.
class VehicleTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shelf must be hidden before Make() puts a vehicle under it. It belongs to the world
        // in Drive, as do the vehicles.
        Shelf = &Drive.World().CreateObject("Shelf");
        Shelf->SetActive(false);
    }

    Engine::GameObject& Make(const std::string& name) {
        return Drive.World().Instantiate(name, Shelf);
    }

    static std::vector<Engine::GameObject*> Nodes(const Reposition& reposition) {
        std::vector<Engine::GameObject*> nodes;
        for (const auto& node : reposition.PositionList) {
            nodes.push_back(node.Get());
        }
        return nodes;
    }

    // The authored list must be what the authoring step would list.
    static void ExpectFullPositionList(Engine::GameObject& vehicle, Reposition& authored) {
        vehicle.Attach(std::make_unique<Reposition>());
        auto* derived =
            dynamic_cast<Reposition*>(&vehicle.ComponentAt(vehicle.ComponentCount() - 1));
        ASSERT_NE(derived, nullptr);
        VehicleAuthoring::AuthorReposition(*derived);
        EXPECT_EQ(Nodes(authored), Nodes(*derived)) << vehicle.Name();
    }

    HeadlessDrive Drive{GRAVLEN_ASSETS_DIR, 1, std::make_unique<Engine::NullRenderTarget>(8, 8)};
    TruckCatalogue Catalogue = TruckCatalogue::Load(std::filesystem::path(GRAVLEN_ASSETS_DIR) /
                                                    TruckCatalogue::DefaultPath);
    Engine::GameObject* Shelf = nullptr;
};

TEST_F(VehicleTemplatesTest, TrucksWeighTheirRecordAndCarryTheirParts) {
    for (const TruckModel& model : Catalogue.Trucks()) {
        Engine::GameObject& vehicle = Make(model.Template);
        Truck* truck = vehicle.GetComponent<Truck>();
        ASSERT_NE(truck, nullptr) << model.Template;
        EXPECT_EQ(vehicle.Tag(), "Player");
        EXPECT_TRUE(truck->Coupler && truck->TowHook && truck->Smoke) << model.Template;
        // The parts may differ from the catalogue mass by 1 percent, so a truck of 10 may sum to
        // between 9.9 and 10.1.
        EXPECT_NEAR(VehicleAuthoring::SummedMass(vehicle), model.Data.TruckMass,
                    0.01f * model.Data.TruckMass)
            << model.Template;
        std::vector<TruckWheel*> wheels;
        for (std::size_t i = 0; i < vehicle.ChildCount(); ++i) {
            vehicle.Child(i).GetComponents(wheels);
        }
        // DriveTrain refuses a layout without a rear wheel, so such a template could not drive.
        // Only wheels on direct children are looked at.
        EXPECT_TRUE(std::any_of(wheels.begin(), wheels.end(), [](auto* w) { return !w->IsFront; }))
            << model.Template << " needs a rear wheel";
        ExpectFullPositionList(vehicle, *vehicle.GetComponent<Reposition>());
    }
}

TEST_F(VehicleTemplatesTest, TrailersCarryTheirSummedMass) {
    for (const TrailerModel& model : Catalogue.Trailers()) {
        Engine::GameObject& vehicle = Make(model.Template);
        Trailer* trailer = vehicle.GetComponent<Trailer>();
        ASSERT_NE(trailer, nullptr) << model.Template;
        EXPECT_FALSE(trailer->Wheels.empty());
        // Must be read before AuthorTrailer(), which works out TotalMass anew in the same field.
        const float authored = trailer->TotalMass;
        VehicleAuthoring::AuthorTrailer(*trailer);
        EXPECT_NEAR(authored, trailer->TotalMass, 1e-3f) << model.Template;
        ExpectFullPositionList(vehicle, *vehicle.GetComponent<Reposition>());
    }
}

TEST_F(VehicleTemplatesTest, TruckAuthoringLogsMassAndFindsTheSmoke) {
    Engine::GameObject& vehicle = Make(Catalogue.Truck(0).Template);
    Truck& truck = *vehicle.GetComponent<Truck>();
    // Cleared so that the check at the end proves the authoring step found the smoke again.
    truck.Smoke = nullptr;
    Platform::LogCapture log;
    VehicleAuthoring::AuthorTruck(truck);
    EXPECT_TRUE(log.Contains("[Truck] Truck0 mass: 10"));
    EXPECT_TRUE(log.Contains("[Truck] Smoke: Smoke"));
    EXPECT_TRUE(truck.Smoke);
}

}  // namespace
}  // namespace Gravlen
