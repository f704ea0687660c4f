/*
 * Tests the trip session: a TruckManager that lives across scene loads, shows or hides its packs
 * by GameData::SceneIndex, and charges for towing. The fixture builds it in a setup scene, and its
 * first frame moves on to the map. Tests then load scenes directly with Enter, while switches
 * asked for through GameData land in Requested and load only when Switch is set. Help calls the
 * tow truck or lets it go, and W.Run advances the time that drives the ten-second fee countdown.
 */
#include "game/src/trip/TruckManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/DeviceSystem.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/state/GameData.h"
#include "game/src/trip/TowTruck.h"
#include "game/src/truck/Truck.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

TEST(TruckManagerTest, TowPriceGrowsByFortyPercentPerTruckCutTowardZero) {
    // The cut applies to the final price only: 20 * 1.4^4 is 76.83, so 76, whereas going on from
    // the already cut 54 would give 75.
    const int expected[] = {20, 28, 39, 54, 76, 107, 150, 210, 295, 413};
    for (int truck = 0; truck < 10; ++truck)
        EXPECT_EQ(TruckManager::TowPriceFor(truck), expected[truck]) << "truck " << truck;
}

// The trip session made in a setup scene of a seven-scene build list, with a wheel-less
// truck of its own; scene switches through GameData are recorded unless Switch is set.
class TripFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Device = &W.World
                      .AddSystem(std::make_unique<Engine::DeviceSystem>(
                          std::make_unique<Engine::HeadlessDeviceServices>()))
                      .Services();
        // The order sets the build indices used below: 1 garage, 3 map, 4 boat, 5 drive, 6
        // loading.
        for (const char* name :
             {"Preset", "Garage", "TripSetup", "Map", "Boat", "Drive", "Loading"})
            W.AddScene(name);
        GameData::TruckInfo = std::make_shared<const TruckData>();
        GameData::ContentList = {{"wd18", "Call"}, {"wd19", "Release"}};
        GameData::SceneLoader = [this](int buildIndex) {
            Requested.push_back(buildIndex);
            if (Switch)
                W.World.Scenes().LoadScene(buildIndex);
        };
        // Set before the session wakes: truck 2 gives the tow price of 39, and "nd" becomes the
        // node index.
        GameData::TruckIndex = 2;
        GameData::SetValue("nd", 4);
        W.Load(2, 1);
        Engine::GameObject& root = W.World.CreateObject("TruckManager");
        // Inactive while its fields are wired, so the manager wakes with its packs, labels and
        // truck in place.
        root.SetActive(false);
        Manager = &root.AddComponent<TruckManager>();
        Manager->VehiclePack = &W.World.CreateObject("VehiclePack", &root);
        Manager->ControllerlPack = &W.World.CreateObject("ControllerlPack", &root);
        Manager->PricePanel = &W.World.CreateObject("PricePanel", &root);
        Manager->MapPanel = &W.World.CreateObject("MapPanel", &root);
        Manager->PriceImage = &Manager->PricePanel->AddComponent<Engine::Image>();
        Manager->ButtonText =
            &W.World.CreateObject("Caption", &root).AddComponent<Engine::TextLabel>();
        Manager->PriceText = &W.World.CreateObject("Price", Manager->PricePanel.Get())
                                  .AddComponent<Engine::TextLabel>();
        Engine::GameObject& truck = W.World.CreateObject("Truck", Manager->VehiclePack.Get());
        TheTruck = &truck.AddComponent<Truck>();
        Manager->VehicleCache = &truck;
        root.SetActive(true);
        W.Frame();  // on to the map
        GameData::SetObject<Truck>(TheTruck);
        GameData::TrackLength = 400.0f;
    }

    void Enter(int buildIndex, int sceneIndex) {
        // Set before the load because the manager goes by this index, which differs from the build
        // index: the drive is build 5 but index 2.
        GameData::SceneIndex = sceneIndex;
        W.World.Scenes().LoadScene(buildIndex);
        W.Frame();
    }

    Testing::TestWorld W;
    Engine::IDeviceServices* Device = nullptr;
    TruckManager* Manager = nullptr;
    Truck* TheTruck = nullptr;
    std::vector<int> Requested;
    bool Switch = false;
};

TEST_F(TripFixture, StartsOnTheMapWithItsPacksHiddenAndKeptAcrossLoads) {
    EXPECT_EQ(W.World.Scenes().ActiveScene().Name(), "Map");
    EXPECT_EQ(GameData::SceneIndex, 1);  // the direct switch keeps the garage's index
    EXPECT_TRUE(Requested.empty());
    EXPECT_EQ(GameData::NodeIndex, 4);
    EXPECT_EQ(Manager->TowPrice, 39);
    EXPECT_EQ(Manager->ButtonText->Text(), "Call");
    EXPECT_EQ(GameData::GetObject<TruckManager>(), Manager);
    EXPECT_FALSE(Manager->VehiclePack->ActiveSelf());
    EXPECT_FALSE(Manager->ControllerlPack->ActiveSelf());
}

TEST_F(TripFixture, PacksAndScreenSleepFollowTheSceneIndex) {
    const struct {
        int Build;
        int Index;
        bool Vehicle;
        bool Controls;
        bool KeepAwake;
    } steps[] = {
        {5, 2, true, true, true},     // drive
        {6, 3, true, false, true},    // loading: sleep rule left as it was
        {3, 1, false, false, false},  // map
        {6, 4, true, false, false},  {4, 1, false, false, false},  // boat
        {5, 2, true, true, true},
    };
    // Row order matters: loading leaves the sleep setting alone, so it stays on after the drive
    // and off after the map.
    for (const auto& s : steps) {
        Enter(s.Build, s.Index);
        EXPECT_EQ(Manager->VehiclePack->ActiveSelf(), s.Vehicle) << s.Build << "/" << s.Index;
        EXPECT_EQ(Manager->ControllerlPack->ActiveSelf(), s.Controls) << s.Build;
        EXPECT_EQ(Device->KeepAwake(), s.KeepAwake) << s.Build;
    }
    Engine::Handle<TruckManager> session(Manager);
    // From here on a request really loads its scene, which the end of the session depends on.
    Switch = true;
    GameData::LoadScene(1, 0);  // the garage ends the trip
    W.Frame();
    W.Frame();
    EXPECT_FALSE(session);
    EXPECT_FALSE(GameData::GetObject<Truck>());
}

TEST_F(TripFixture, TowFeeFallsEveryTenSecondsOfGameTime) {
    Enter(5, 2);
    GameData::SetValue("mn", 100);
    Manager->Help();
    EXPECT_TRUE(Manager->IsTow);
    EXPECT_TRUE(Manager->PricePanel->ActiveSelf());
    EXPECT_EQ(Manager->ButtonText->Text(), "Release");
    // 25 s hold two full periods, costing 78, and the third is 5 s in, so the bar stands at half.
    W.Run(25.0);
    EXPECT_EQ(GameData::Cash(), 100 - 2 * 39);
    EXPECT_NEAR(Manager->PriceImage->FillAmount(), 0.5f, 0.02f);

    // Paused, neither the fee nor its bar moves.
    Manager->Pause(true);
    EXPECT_TRUE(Manager->MapPanel->ActiveSelf());
    W.Run(30.0);
    EXPECT_EQ(GameData::Cash(), 100 - 2 * 39);
    Manager->Pause(false);
    EXPECT_FALSE(Manager->MapPanel->ActiveSelf());
    // 25 s before the pause plus 5.5 make 30.5, so the third fee falls and takes the cash below
    // zero, to -17.
    W.Run(5.5);
    EXPECT_EQ(GameData::Cash(), 100 - 3 * 39);
}

TEST_F(TripFixture, RecallingTheTowTruckGoesOnWithTheCountdownAndOneFeeRoutine) {
    Enter(5, 2);
    GameData::SetValue("mn", 0);
    Manager->Help();
    // A tow truck with no arm: it never reaches the truck, so only the manager moves it.
    Engine::GameObject& towObject = W.World.CreateObject("Tow");
    towObject.SetActive(false);
    TowTruck& tow = towObject.AddComponent<TowTruck>();
    tow.TowHook = &W.World.CreateObject("Hook");
    tow.HookImage = &W.World.CreateObject("Line", &towObject);
    tow.BeepSound = &W.World.CreateObject("Beep", &towObject).AddComponent<Engine::AudioSource>();
    towObject.SetActive(true);
    GameData::SetObject<TowTruck>(&tow);
    // Uses up 7 s of the period. Letting go holds the countdown there, so the next 20 s cost
    // nothing; after the recall 9.9 s is still too early and 10.1 s brings the fee.
    W.Run(7.0);
    Manager->Help();  // let go
    EXPECT_FALSE(Manager->IsTow);
    EXPECT_FALSE(Manager->IsFeeRunning());
    EXPECT_EQ(tow.TowStatus, 0);
    EXPECT_EQ(Manager->ButtonText->Text(), "Call");
    W.Run(20.0);
    EXPECT_EQ(GameData::Cash(), 0);
    Manager->Help();  // the same tow truck comes back
    EXPECT_EQ(tow.TowStatus, 1);
    W.Run(2.9);
    EXPECT_EQ(GameData::Cash(), 0);
    W.Run(0.2);
    EXPECT_EQ(GameData::Cash(), -39);
    // Toggled quickly, only one routine charges.
    Manager->Help();
    Manager->Help();
    // The count reaches 20.2 s, past the second fee at 20. Two routines charging side by side
    // would give -117.
    W.Run(10.1);
    EXPECT_EQ(GameData::Cash(), -78);
}

TEST_F(TripFixture, ATowFeeAtTheLowestCashDoesNotWrap) {
    Enter(5, 2);
    // Taking 39 from five above the lowest int would overflow, so the cash has to stop at the
    // limit.
    GameData::SetValue("mn", std::numeric_limits<int>::min() + 5);
    Manager->Help();
    W.Run(10.5);
    EXPECT_EQ(GameData::Cash(), std::numeric_limits<int>::min());
}

TEST_F(TripFixture, ASceneChangeEndsTheTowService) {
    Enter(5, 2);
    Manager->Help();
    // Help is not called again: the scene change alone must clear the flag, the fee, the panel and
    // the caption.
    Enter(3, 1);
    EXPECT_FALSE(Manager->IsTow);
    EXPECT_FALSE(Manager->IsFeeRunning());
    EXPECT_FALSE(Manager->PricePanel->ActiveSelf());
    EXPECT_EQ(Manager->ButtonText->Text(), "Call");
}

TEST_F(TripFixture, CallingTheTowRightBeforeTheEndSkipsToTheNextScene) {
    const struct {
        float Distance;
        float Total;
        int Scene;
    } cases[] = {{400.0f, 800.0f, 3}, {0.0f, 800.0f, 4}};
    // At 375 of 400 the leg counts as finished. 400 + 400 reaches the total of 800, so the map, 3,
    // comes next; 0 + 400 does not, so the boat, 4, does.
    for (const auto& c : cases) {
        Enter(5, 2);
        GameData::TrackLength = 400.0f;
        TruckControl::Distance = c.Distance;
        TruckControl::TotalDistance = c.Total;
        TheTruck->Object().SetPosition({375.0f, 0.0f, 0.0f});
        Requested.clear();
        Manager->Help();
        EXPECT_EQ(Requested, std::vector<int>{c.Scene});
        EXPECT_EQ(GameData::SceneIndex, 1);
        EXPECT_FALSE(Manager->IsFeeRunning());
        // Help is a toggle, so each pass has to begin with no tow under way.
        Manager->IsTow = false;
    }
    // Further from the end the tow comes.
    Enter(5, 2);
    GameData::TrackLength = 400.0f;
    // This is 31 before the end, against 25 above; the cutoff lies between them.
    TheTruck->Object().SetPosition({369.0f, 0.0f, 0.0f});
    Requested.clear();
    Manager->Help();
    EXPECT_TRUE(Requested.empty());
    EXPECT_TRUE(Manager->IsFeeRunning());
}

TEST_F(TripFixture, AbandoningTheLegRunsTimeAgainAndGoesToTheMap) {
    Enter(5, 2);
    // Pausing stops game time, so Map has to start it again or the next scene would stand still.
    Manager->Pause(true);
    Manager->Map();
    EXPECT_FLOAT_EQ(W.World.Time().TimeScale(), 1.0f);
    EXPECT_EQ(Requested, std::vector<int>{3});
    EXPECT_EQ(GameData::SceneIndex, 1);
}

}  // namespace
}  // namespace Gravlen
