/*
 * Buys upgrade stages for the truck on show and checks the row of each part: its stage, picture,
 * value and next price. A Buy call opens the dialog, Confirm pays and stores the stage under a key
 * that starts with the truck's number, and the row is then drawn again. Manager->Next changes the
 * truck, after which the rows must show that truck's own stages. Cash and stages live in GameData,
 * so Open sets them before the first frame.
 */
#include "game/src/garage/UpgradeManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/garage/GarageFixture.h"

namespace Gravlen {
namespace {

using Testing::GarageFixture;
using Sounds = std::vector<int>;

// Truck 0 (granted, service price 1000) and truck 1 (owned, 500); the labels read truck
// masses 10 + 4, gearbox 3, tank 60.
class Upgrades : public ::testing::Test {
protected:
    void Open(const std::function<void()>& before = {}) {
        garage.reset();
        garage = std::make_unique<GarageFixture>(
            std::vector<Testing::TruckEntry>{{0, 0, true, 1000}, {0, 0, false, 500}},
            std::vector<Testing::TrailerEntry>{{0, 0}});
        // Stored ahead of before, so that a test can take the ownership away again by writing 0.
        GameData::SetValue("1bv", 1);
        if (before)
            before();
        garage->World.Frame();
        garage->Sounds();
    }
    UpgradeManager& U() { return *garage->Upgrades; }
    GarageFixture& G() { return *garage; }
    // Gives the stage whose button picture the image shows, or -1 when it shows none of them,
    // which no expected stage can match.
    int Picture(const Engine::Handle<Engine::Image>& image) {
        for (std::size_t s = 0; s < U().ButtonSprite.size(); ++s)
            if (image->Picture == U().ButtonSprite[s])
                return static_cast<int>(s);
        return -1;
    }

    std::unique_ptr<GarageFixture> garage;
};

TEST_F(Upgrades, EachRowShowsItsStagePictureValueAndNextPrice) {
    Open([] {
        GameData::SetValue("0en", 1);
        GameData::SetValue("0gx", 2);
        GameData::SetValue("0cs", -3);  // an edited save: shown as stage 0
        GameData::SetValue("0fx", 2);
        GameData::SetValue("0wl", 7);  // shown as the top stage
    });
    EXPECT_EQ(U().EngineStage, 1);
    EXPECT_EQ(U().ChassisStage, 0);
    EXPECT_EQ(U().WheelsStage, 2);
    EXPECT_EQ(U().EngineName->Text(), "67.2 KW");  // 14 x 1.2 x 4
    // The gearbox label adds the stage to the base value: 3 + 2 = 5.
    EXPECT_EQ(U().GearboxName->Text(), "SP 5");
    EXPECT_EQ(U().ChassisName->Text(), "Plain frame");
    // Stage 2 multiplies the tank by 1.4: 60 * 1.4 = 84.
    EXPECT_EQ(U().FuelboxName->Text(), "84 L");
    EXPECT_EQ(U().WheelName->Text(), "Heavy frame");
    // The price is for the next stage, 1000 * (1 + 1); a row at stage 2 has no next stage and
    // shows an empty price.
    EXPECT_EQ(U().EnginePrice->Text(), "2000$");
    EXPECT_EQ(U().GearboxPrice->Text(), "");
    EXPECT_EQ(U().ChassisPrice->Text(), "1000$");
    EXPECT_EQ(U().WheelsPrice->Text(), "");
    EXPECT_EQ(Picture(U().EngineImage), 1);
    EXPECT_EQ(Picture(U().GearboxImage), 2);
    EXPECT_EQ(Picture(U().ChassisImage), 0);
    EXPECT_EQ(Picture(U().WheelsImage), 2);
}

TEST_F(Upgrades, FrameAndTyreNamesThatAreNoTextKeysAreShownAsWritten) {
    Open([] { GameData::SetValue("0cs", 1); });
    // The record is copied and the copy put in TruckInfo, so the names are changed for this test
    // without touching the original record.
    auto truck = std::make_shared<TruckData>(*GameData::TruckInfo);
    truck->ChassisName = {"frame0", "C0a", "frame2"};
    truck->TireName = {"W0b", "frame1", "frame2"};
    GameData::TruckInfo = truck;
    // The stage picks the name: the chassis is at stage 1 and reads "C0a", while the wheels have
    // no stored stage and read the first name, "W0b".
    U().Chassis();
    U().Wheels();
    EXPECT_EQ(U().ChassisName->Text(), "C0a");
    EXPECT_EQ(U().WheelName->Text(), "W0b");
    // TruckInfo shares this record, so the next redraw sees the change. "frame0" is a text key and
    // is shown as its text.
    truck->ChassisName[1] = "frame0";
    U().Chassis();
    EXPECT_EQ(U().ChassisName->Text(), "Plain frame");
}

TEST_F(Upgrades, AStageIsBoughtAtTheCashEdgeAndRefusedOneUnitLess) {
    const struct {
        int Cash;
        bool Bought;
    } cases[] = {{1000, true}, {999, false}};
    for (const auto& c : cases) {
        Open([&] { GameData::SetValue(GameData::SecureKey, c.Cash); });
        U().BuyEngine();
        EXPECT_EQ(G().DialogText(), "Engine -1000$");  // what the amount buys
        // Empties the list of what opening the dialog added, leaving only the answer to be
        // checked.
        G().Sounds();
        G().Dialog->Confirm();
        EXPECT_EQ(GameData::Cash(), c.Bought ? 0 : c.Cash);
        EXPECT_EQ(GameData::GetValue("0en"), c.Bought ? 1 : 0);
        EXPECT_EQ(U().EngineStage, c.Bought ? 1 : 0);
        EXPECT_EQ(G().UpgradeSounded(), c.Bought);
        EXPECT_EQ(G().Sounds(), c.Bought ? Sounds() : Sounds({1}));
        EXPECT_EQ(U().EnginePrice->Text(), c.Bought ? "2000$" : "1000$");
        // (10 + 4) * 4 = 56 at stage 0, and 56 * 1.2 = 67.2 at stage 1.
        EXPECT_EQ(U().EngineName->Text(), c.Bought ? "67.2 KW" : "56 KW");
    }
}

TEST_F(Upgrades, TwoStagesCostThreeTimesTheServicePriceAndTheTopRefusesAnother) {
    Open([] { GameData::SetValue(GameData::SecureKey, 5000); });
    for (int i = 0; i < 2; ++i) {
        U().BuyGearbox();
        G().Dialog->Confirm();
    }
    // The stages cost 1000 and 2000, so 5000 - 3000 = 2000 is left.
    EXPECT_EQ(GameData::Cash(), 2000);
    EXPECT_EQ(U().GearboxName->Text(), "SP 5");
    EXPECT_EQ(U().GearboxPrice->Text(), "");
    EXPECT_EQ(Picture(U().GearboxImage), 2);
    G().Sounds();
    // Reading this flag clears it, so the check at the end covers only what happens from here on.
    G().UpgradeSounded();
    U().BuyGearbox();
    EXPECT_FALSE(G().Dialog->IsOpen());
    EXPECT_EQ(G().Sounds(), Sounds({1}));
    // The dialog no longer opens at the top stage, so the purchase is called directly. It has to
    // check the stage again itself, and it changes nothing and makes no sound.
    U().GetGearbox();  // a confirmation that arrives at the top stage
    EXPECT_EQ(GameData::Cash(), 2000);
    EXPECT_EQ(GameData::GetValue("0gx"), 2);
    EXPECT_EQ(G().Sounds(), Sounds());
    EXPECT_FALSE(G().UpgradeSounded());
}

TEST_F(Upgrades, ADialogConfirmedTwiceBuysOneStage) {
    Open([] { GameData::SetValue(GameData::SecureKey, 5000); });
    U().BuyFuelbox();
    G().Dialog->Confirm();
    G().Dialog->Confirm();
    // A second purchase would have been stage 2 for 2000, leaving 2000 instead of 4000.
    EXPECT_EQ(GameData::Cash(), 4000);
    EXPECT_EQ(GameData::GetValue("0fx"), 1);
}

TEST_F(Upgrades, StagesBelongToTheirTruckAndWheelsChangeOnlyTheModelOnShow) {
    Open([] { GameData::SetValue(GameData::SecureKey, 5000); });
    // There are two trucks, so two steps lead back to truck 0.
    G().Manager->Next(1);
    G().Manager->Next(1);  // both models have been shown once, with stage 0 wheels
    U().BuyWheels();
    G().Dialog->Confirm();
    U().BuyEngine();
    G().Dialog->Confirm();
    EXPECT_EQ(G().WheelOf(0, false)->Name, "sprites/trucks/wheel_small_1");
    EXPECT_EQ(G().WheelOf(0, true)->Name, "sprites/trucks/wheel_small_1");
    // Truck 1's model was already dressed when the wheels were bought, and must keep its stage 0
    // sprite.
    EXPECT_EQ(G().WheelOf(1, false)->Name, "sprites/trucks/wheel_small_0");

    G().Manager->Next(1);
    EXPECT_EQ(U().WheelsStage, 0);
    EXPECT_EQ(U().EngineStage, 0);
    // Truck 1 has its own service price: 500 * (0 + 1) = 500.
    EXPECT_EQ(U().EnginePrice->Text(), "500$");
    EXPECT_EQ(GameData::GetValue("1wl"), 0);
    EXPECT_EQ(GameData::GetValue("1en"), 0);
    G().Manager->Next(1);
    EXPECT_EQ(U().WheelsStage, 1);
    EXPECT_EQ(U().EngineStage, 1);
}

TEST_F(Upgrades, ATruckNotOwnedCannotBeUpgraded) {
    Open([] {
        GameData::SetValue("1bv", 0);
        GameData::SetValue(GameData::SecureKey, 5000);
    });
    G().Manager->Next(1);
    // Stage 1 costs 500 here and 5000 is at hand, so only the missing ownership can keep the
    // dialog shut.
    U().BuyEngine();
    EXPECT_FALSE(G().Dialog->IsOpen());
    EXPECT_EQ(GameData::Cash(), 5000);
}

}  // namespace
}  // namespace Gravlen
