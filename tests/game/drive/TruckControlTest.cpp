/*
 * Drives the whole cab through its public calls inside a CabFixture, which supplies the world, the
 * truck and, on request, ads. Upgrade stages are stored first, because the cab reads them when it
 * is created; the tests then work the pedals, lever and refuel panel and compare fuel, gear, cash
 * and display. Distance and TotalDistance are static, so they outlast a single cab. Leaving a leg
 * runs through GameData::LoadScene, which reaches the cab by a subscription.
 */
#include "game/src/drive/TruckControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "tests/game/drive/CabFixture.h"

namespace Gravlen {
namespace {

using Testing::CabFixture;

// Station and roadside offers are built from the first two texts around the count and price; a
// free offer shows the third by itself. The assignment replaces the whole content list.
void LoadOfferTexts() {
    GameData::ContentList = {{"wd16", "Fill up"}, {"wd36", "litres for"}, {"wd35", "Free fuel!"}};
}

TEST(TruckControlTest, CreatedWithAFullTankOfTheUpgradedSize) {
    CabFixture f;
    // Fuel stage 2 turns the tank of 100 into 140, and gearbox stage 1 adds a fifth gear to the
    // basic four.
    GameData::SetValue("0fx", 2);
    GameData::SetValue("0gx", 1);
    GameData::SetValue("0cs", 1);
    TruckControl& cab = f.Cab();
    EXPECT_FLOAT_EQ(cab.Fuelbox, 140.0f);
    EXPECT_FLOAT_EQ(cab.Fuel, 140.0f);
    EXPECT_EQ(cab.GearboxStage, 5);
    EXPECT_EQ(cab.GearboxRange, 5);
    EXPECT_TRUE(cab.AwdButton->Interactable);
    EXPECT_EQ(GameData::GetObject<TruckControl>(), &cab);
    EXPECT_EQ(cab.GearboxText->Text(), "D1");
}

TEST(TruckControlTest, StationOfferRoundsHalvesToEvenAndChargesOnePerUnit) {
    CabFixture f;
    LoadOfferTexts();
    TruckControl& cab = f.Cab();
    GameData::SetValue("mn", 500);
    cab.Fuel = 37.5f;
    // The truck's status 2 makes this a station offer, which the cab numbers 1. The tank lacks
    // 62.5 units, rounded to the even 62, so 0.5 stays missing and 500 in cash becomes 438.
    f.TheTruck->StationStatus = 2;
    cab.RefuelStation(true);
    EXPECT_TRUE(cab.RefuelPanel->ActiveSelf());
    EXPECT_EQ(cab.StationStatus, 1);
    EXPECT_EQ(cab.RefuelCount, 62);
    EXPECT_EQ(cab.RefuelText->Text(), "Fill up 62 litres for 62$");
    EXPECT_EQ(cab.RefuelPanel->GetComponent<Engine::Image>()->Picture, cab.RefuelPanelYellow);
    cab.Refuel();
    EXPECT_FALSE(cab.RefuelPanel->ActiveSelf());
    EXPECT_EQ(GameData::Cash(), 438);
    EXPECT_FLOAT_EQ(cab.Fuel, 99.5f);
    EXPECT_FLOAT_EQ(cab.FuelLevel->FillAmount(), 0.995f);
}

TEST(TruckControlTest, RoadsideOfferIsPaidWithoutACashCheckAndFillsPastTheTank) {
    CabFixture f;
    LoadOfferTexts();
    TruckControl& cab = f.Cab();
    GameData::SetValue("mn", 20);
    cab.Fuel = 70.0f;
    // With no station and no ads the offer is the roadside one, 50 units at 4 each. 20 in cash
    // minus 200 leaves -180, and 70 units of fuel become 120 in a tank of 100.
    cab.RefuelStation(true);
    EXPECT_EQ(cab.StationStatus, 4);
    EXPECT_EQ(cab.RefuelText->Text(), "Fill up 50 litres for 200$");
    cab.Refuel();
    EXPECT_EQ(GameData::Cash(), -180);
    EXPECT_FLOAT_EQ(cab.Fuel, 120.0f);

    // After that overfill a station has nothing to sell: the offer never pays the player.
    f.TheTruck->StationStatus = 2;
    // 100 minus 120 would be a count of -20; it is held at 0, so neither cash nor fuel moves.
    cab.RefuelStation(true);
    EXPECT_EQ(cab.RefuelCount, 0);
    EXPECT_EQ(cab.RefuelText->Text(), "Fill up 0 litres for 0$");
    cab.Refuel();
    EXPECT_EQ(GameData::Cash(), -180);
    EXPECT_FLOAT_EQ(cab.Fuel, 120.0f);
}

TEST(TruckControlTest, RefuelChargedAtTheLowestCashDoesNotWrap) {
    CabFixture f;
    TruckControl& cab = f.Cab();
    // The roadside price of 200 is more than the 10 left above the lowest int, so the subtraction
    // has to stop at the limit.
    GameData::SetValue("mn", std::numeric_limits<int>::min() + 10);
    cab.RefuelStation(true);
    cab.Refuel();
    EXPECT_EQ(GameData::Cash(), std::numeric_limits<int>::min());
}

TEST(TruckControlTest, FreeOfferShowsAnAdAndFuelsOnlyOnTheReward) {
    CabFixture f;
    LoadOfferTexts();
    f.WithAds();
    f.Ads->Ready = true;
    TruckControl& cab = f.Cab();
    GameData::SetValue("mn", 20);
    cab.Fuel = 10.0f;
    cab.RefuelStation(true);
    EXPECT_EQ(cab.StationStatus, 3);
    EXPECT_EQ(cab.RefuelText->Text(), "Free fuel!");
    EXPECT_EQ(cab.RefuelPanel->GetComponent<Engine::Image>()->Picture, cab.RefuelPanelPurple);
    // Refuel asks for the ad and adds no fuel yet; that comes from the callback that Watch runs.
    cab.Refuel();
    ASSERT_EQ(f.Ads->Shown, std::vector<std::string>{"refuel"});
    EXPECT_FLOAT_EQ(cab.Fuel, 10.0f);
    // The callback is copied first so that it can be called again after Watch has used it.
    auto reward = f.Ads->Pending;
    f.Ads->Watch();
    EXPECT_FLOAT_EQ(cab.Fuel, 60.0f);
    reward(std::string("refuel"));  // one reward, one refuel
    EXPECT_FLOAT_EQ(cab.Fuel, 60.0f);
    EXPECT_EQ(GameData::Cash(), 20);

    // An ad that does not show gives nothing.
    f.Ads->Accepts = false;
    cab.RefuelStation(true);
    cab.Refuel();
    EXPECT_FLOAT_EQ(cab.Fuel, 60.0f);
}

TEST(TruckControlTest, AFreeRefuelRewardedOnAnotherThreadFuelsOnTheMainThread) {
    CabFixture f;
    f.WithAds();
    TruckControl& cab = f.Cab();
    cab.Fuel = 10.0f;
    cab.RefuelStation(true);
    ASSERT_EQ(cab.StationStatus, 3);
    cab.Refuel();
    // Joining before the check guarantees that the reward has already arrived, so a tank still at
    // 10 shows that it was held back for the next frame.
    std::thread([&f] { f.Ads->Watch(); }).join();
    EXPECT_FLOAT_EQ(cab.Fuel, 10.0f);  // not from the ad network's thread
    f.W.Frame();
    EXPECT_FLOAT_EQ(cab.Fuel, 60.0f);
}

TEST(TruckControlTest, EngineWillNotStartDryAndADryTankStopsIt) {
    CabFixture f;
    TruckControl& cab = f.Cab();
    cab.Fuel = 0.0f;
    cab.Engine();
    EXPECT_FALSE(cab.IsEngine);
    EXPECT_TRUE(cab.RefuelPanel->ActiveSelf());
    // The panel is closed again so that the last panel check proves the dry tank opened it.
    cab.RefuelStation(false);

    cab.Fuel = 1.5f;
    cab.Engine();
    ASSERT_TRUE(cab.IsEngine);
    cab.Drive(true);
    cab.SetFuel();  // 1.5 - 1.0 = 0.5 left, below 20 %: the lamp blinks on
    EXPECT_TRUE(cab.FuelIndicator->Enabled());
    // The 0.5 left is less than the 1.0 this step needs: the tank goes to 0, the engine stops and
    // the order turns Loose, though the accelerator was not released.
    cab.SetFuel();
    EXPECT_FALSE(cab.IsEngine);
    EXPECT_FLOAT_EQ(cab.Fuel, 0.0f);
    EXPECT_TRUE(cab.FuelIndicator->Enabled());
    EXPECT_TRUE(cab.RefuelPanel->ActiveSelf());
    EXPECT_EQ(cab.Order().Command, DriveOrder::Kind::Loose);
}

TEST(TruckControlTest, FuelIsUsedAtFullRateDrivingAndHalfIdlingOrBraking) {
    CabFixture f;
    TruckControl& cab = f.Cab();
    cab.Engine();
    cab.SetFuel();
    EXPECT_FLOAT_EQ(cab.Fuel, 99.5f);  // idling
    cab.Drive(true);
    cab.SetFuel();
    EXPECT_FLOAT_EQ(cab.Fuel, 98.5f);
    cab.Brake(true);  // the brake wins over the accelerator
    EXPECT_EQ(cab.Order().Command, DriveOrder::Kind::Brake);
    cab.SetFuel();
    EXPECT_FLOAT_EQ(cab.Fuel, 98.0f);
}

// Shifting up from 2 to 3 takes a speed above 2.0, but shifting back from 3 takes 1.8 or less,
// because 0.2 is added before rounding up. The gap keeps the gears from flipping back and forth
// around an edge.
TEST(TruckControlTest, AutomaticShiftingMovesOneGearAtTheEdges) {
    const struct {
        float Speed;
        int Gear;
        int Range;
        bool Slip;
        int Expected;
    } cases[] = {
        {0.9f, 2, 4, false, 2},                          // ceil(1.1) = 2 is not below 2
        {0.7f, 2, 4, false, 1}, {0.7f, 1, 4, false, 1},  // never below first
        {2.5f, 2, 4, false, 3}, {2.0f, 2, 4, false, 2},  // ceil(2) is not above 2
        {4.5f, 2, 4, false, 3},                          // one gear per step
        {2.5f, 2, 2, false, 2},                          // the range caps it
        {2.5f, 2, 4, true, 2},                           // a slipping truck never shifts up
    };
    for (const auto& c : cases) {
        CabFixture f;
        TruckControl& cab = f.Cab();
        f.Rolling(c.Speed);
        cab.GearboxIndex = c.Gear;
        cab.GearboxRange = c.Range;
        if (c.Slip) {
            Engine::GameObject& wheel = f.W.World.CreateObject("Wheel", &f.TheTruck->Object());
            auto& slipping = wheel.AddComponent<TruckWheel>();
            slipping.IsSlip = true;
            f.TheTruck->WheelList.push_back(&slipping);
        }
        cab.SetGearbox();
        EXPECT_EQ(cab.GearboxIndex, c.Expected) << c.Speed << " in " << c.Gear;
        // The gear was written straight into the field, which does not refresh the display, so the
        // text is compared only after a real shift.
        if (c.Expected != c.Gear) {
            EXPECT_EQ(cab.GearboxText->Text(), "D" + std::to_string(c.Expected));
        }
    }
}

TEST(TruckControlTest, StepsComeEveryPointFourSecondsOfGameTimeWithTheEngineOn) {
    CabFixture f;
    TruckControl& cab = f.Cab();
    f.W.Run(1.0);
    EXPECT_FLOAT_EQ(cab.Fuel, 100.0f);  // engine off
    cab.Engine();
    f.W.Run(1.0);  // steps at once, then every 0.4 s: 3 in this second
    EXPECT_NEAR(cab.Fuel, 100.0f - 3 * 0.5f, 1e-4f);
    f.W.World.Time().SetTimeScale(0.0f);
    f.W.Run(2.0);
    EXPECT_NEAR(cab.Fuel, 100.0f - 3 * 0.5f, 1e-4f);
}

TEST(TruckControlTest, LeverSelectsGearsAndTheDisplay) {
    const struct {
        float Speed;
        int Range;
        int Selector;
        int Gear;
        const char* Text;
        bool Beeps;
    } cases[] = {
        {2.3f, 4, 0, 3, "D3", false}, {2.3f, 2, 0, 2, "D2", false}, {0.0f, 4, 0, 1, "D1", false},
        {2.3f, 4, 1, 1, "M1", false}, {2.3f, 4, 2, 2, "M2", false}, {2.3f, 4, 3, 1, "R", true},
    };
    for (const auto& c : cases) {
        CabFixture f;
        TruckControl& cab = f.Cab();
        auto& beeper = f.W.World.CreateObject("Beeper").AddComponent<Engine::AudioSource>();
        beeper.SetClip(Testing::SilentClip("beep", 1.0));
        cab.ReverseSound = &beeper;
        f.Rolling(c.Speed);
        cab.GearboxRange = c.Range;
        cab.Engine();
        cab.Drive(true);
        cab.SetSelector(c.Selector);
        EXPECT_EQ(cab.GearboxIndex, c.Gear) << c.Text;
        EXPECT_EQ(cab.GearboxText->Text(), c.Text);
        EXPECT_EQ(beeper.IsPlaying(), c.Beeps) << c.Text;
        // Reverse sets the gear index to 1, as first does, so the direction shows up in the order,
        // which carries -2.
        EXPECT_FLOAT_EQ(cab.Order().Gear, c.Selector == 3 ? -2.0f : static_cast<float>(c.Gear));
    }
}

// Stage 2 leaves the range alone and takes all-wheel drive out of the order above third gear;
// stage 1 instead holds D to third.
TEST(TruckControlTest, AllWheelDriveCapsGearsByChassisStage) {
    {
        CabFixture f;
        GameData::SetValue("0cs", 2);
        TruckControl& cab = f.Cab();
        cab.Engine();
        cab.Drive(true);
        cab.AllWheelDrive();
        EXPECT_EQ(cab.AwdStatus, 2);
        cab.GearboxIndex = 3;
        EXPECT_EQ(cab.Order(), (DriveOrder{DriveOrder::Kind::Drive, 3.0f, 2}));
        cab.GearboxIndex = 4;  // above third: rear wheels only
        EXPECT_EQ(cab.Order(), (DriveOrder{DriveOrder::Kind::Drive, 4.0f, 0}));
        cab.SetSelector(3);
        EXPECT_EQ(cab.Order(), (DriveOrder{DriveOrder::Kind::Drive, -2.0f, 2}));
        EXPECT_EQ(cab.GearboxRange, 4);
    }
    {
        CabFixture f;
        GameData::SetValue("0cs", 1);
        GameData::SetValue("0gx", 1);
        TruckControl& cab = f.Cab();
        // Switching on in D pulls a truck in fifth down to third at once and lights the lock lamp;
        // switching off gives back the range of 5.
        cab.GearboxIndex = 5;
        cab.AllWheelDrive();
        EXPECT_EQ(cab.AwdStatus, 1);
        EXPECT_EQ(cab.GearboxIndex, 3);
        EXPECT_EQ(cab.GearboxRange, 3);
        EXPECT_EQ(cab.GearboxText->Text(), "D3");
        EXPECT_TRUE(cab.LockIndicator->Enabled());
        cab.AllWheelDrive();
        EXPECT_EQ(cab.AwdStatus, 0);
        EXPECT_EQ(cab.GearboxRange, 5);
        EXPECT_FALSE(cab.LockIndicator->Enabled());

        // Switched on in a manual gate the range stays; D then clamps to the range in force.
        cab.SetSelector(1);
        cab.AllWheelDrive();
        EXPECT_EQ(cab.GearboxRange, 5);
        f.Rolling(4.5f);
        cab.SetSelector(0);
        EXPECT_EQ(cab.GearboxIndex, 5);
    }
}

TEST(TruckControlTest, ProgressMarkersStandAtTheirNodesShare) {
    {
        // The list holds one entry per node: two nodes are one leg of 200, with no node in between
        // to mark.
        CabFixture f(CabFixture::Default(), {0, 0});
        TruckControl& cab = f.Cab();
        EXPECT_FLOAT_EQ(TruckControl::TotalDistance, 200.0f);
        for (const auto& marker : cab.Labels)
            EXPECT_FALSE(marker->ActiveSelf());
    }
    {
        CabFixture f(CabFixture::Default(), {0, 0, 1, 1, 1});
        TruckControl& cab = f.Cab();
        EXPECT_FLOAT_EQ(TruckControl::TotalDistance, 800.0f);
        const float expected[] = {-93.0f, 0.0f, 93.0f};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(cab.Labels[i]->ActiveSelf()) << i;
            EXPECT_NEAR(cab.Labels[i]->LocalPosition().x, expected[i], 1e-3f) << i;
        }
        EXPECT_FALSE(cab.Labels[3]->ActiveSelf());
        // 200 of 800 units, with no earlier legs counted, fill a quarter of the bar.
        f.TheTruck->Object().SetPosition({200.0f, 0.0f, 0.0f});
        f.W.Frame();
        EXPECT_FLOAT_EQ(cab.DistanceImage->FillAmount(), 0.25f);
    }
    {
        // A one-node route has no length: its bar is full.
        CabFixture f(CabFixture::Default(), {0});
        TruckControl& cab = f.Cab();
        f.W.Frame();
        EXPECT_FLOAT_EQ(TruckControl::TotalDistance, 0.0f);
        EXPECT_FLOAT_EQ(cab.DistanceImage->FillAmount(), 1.0f);
    }
}

TEST(TruckControlTest, LeavingALegAccountsTheNodeReachedAndTheDistance) {
    // The route starts at node 10 here. 170 is within 30 units of the next node at 200 and counts
    // as reached, 169 does not, and 5000 stops at the last node, 12.
    const struct {
        float X;
        int Node;
    } cases[] = {{170.0f, 11}, {169.0f, 10}, {5000.0f, 12}};
    for (const auto& c : cases) {
        CabFixture f;
        TruckControl& cab = f.Cab();
        GameData::SetValue("ml", 7);
        GameData::TrackLength = 400.0f;
        f.TheTruck->Object().SetPosition({c.X, 3.0f, 0.0f});
        cab.Engine();
        cab.Drive(true);
        cab.GearboxIndex = 3;
        GameData::LoadScene(3, 1);
        EXPECT_EQ(GameData::NodeIndex, c.Node) << c.X;
        EXPECT_EQ(GameData::GetValue("nd"), c.Node);
        // The stored distance grows by the truck's x, rounded, while the route's Distance grows by
        // the full track length of 400.
        EXPECT_EQ(GameData::GetValue("ml"), 7 + static_cast<int>(std::nearbyint(c.X)));
        EXPECT_FLOAT_EQ(TruckControl::Distance, 400.0f);
        EXPECT_FLOAT_EQ(GameData::TrackLength, 0.0f);
        EXPECT_FALSE(cab.IsEngine);
        EXPECT_FALSE(cab.IsDrive);
        EXPECT_EQ(cab.GearboxText->Text(), "D1");
        EXPECT_FLOAT_EQ(cab.SpeedArrow->LocalRotation(), 150.0f);
        EXPECT_FALSE(cab.IsCallback);
        // Accounted once: the next scene change is not this leg's.
        GameData::LoadScene(4, 1);
        EXPECT_FLOAT_EQ(TruckControl::Distance, 400.0f);
    }
}

TEST(TruckControlTest, AStoredDistanceAtTheIntLimitStaysThere) {
    CabFixture f;
    f.Cab();
    // Adding 170 to a value 10 below the limit would overflow; the sum saturates.
    GameData::SetValue("ml", std::numeric_limits<int>::max() - 10);
    f.TheTruck->Object().SetPosition({170.0f, 3.0f, 0.0f});
    GameData::LoadScene(3, 1);
    EXPECT_EQ(GameData::GetValue("ml"), std::numeric_limits<int>::max());
}

TEST(TruckControlTest, EachShowSubscribesAgainAndTheFirstLegStartsTheRouteAtZero) {
    CabFixture f;
    TruckControl& cab = f.Cab();
    GameData::TrackLength = 400.0f;
    GameData::LoadScene(4, 1);
    // A Distance other than 0 is required here, or the later reset to 0 would prove nothing.
    ASSERT_FLOAT_EQ(TruckControl::Distance, 400.0f);
    GameData::TrackIndex = 1;  // the leg after the boat
    // Hiding and showing the cab makes it subscribe anew, since the scene change ended the
    // subscription, and look at TrackIndex, where 0 starts a new route. TrackIndex therefore has
    // to be set before the cab is shown.
    cab.Object().SetActive(false);
    cab.Object().SetActive(true);
    EXPECT_TRUE(cab.IsCallback);
    EXPECT_FLOAT_EQ(TruckControl::Distance, 400.0f);
    GameData::TrackIndex = 0;  // a new route
    cab.Object().SetActive(false);
    cab.Object().SetActive(true);
    EXPECT_FLOAT_EQ(TruckControl::Distance, 0.0f);
}

}  // namespace
}  // namespace Gravlen
