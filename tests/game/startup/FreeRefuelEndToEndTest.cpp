#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/startup/Bootstrap.h"
#include "game/src/startup/RewardedAds.h"
#include "game/src/state/GameData.h"
#include "game/testsupport/HeadlessTrip.h"
#include "platform/Log.h"
#include "sdk/firebase/FirebaseStandIn.h"
#include "tests/game/startup/StartUpWorld.h"
#include "tests/support/ImpressionChecks.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestWorld.h"
#include "tools/services/ServiceStandIn.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;
const char* const AppSecret = "0123456789abcdef0123456789abcdef";
const std::string Canvas = "TruckManager/ControllerlPack/Canvas/";
const std::string AdCard = "[Sdk] AppLovin Stand-in Ads/Ad Card";

// The game's start-up against the local country lookup and metrics stand-in, then a drive
// whose tank runs dry: the refuel panel offers free fuel for a rewarded ad, the ad card
// stops game time and sound until the player closes it after its countdown, the reward
// fills 50 units, and the metrics service and the analytics stand-in count the impression.
TEST(FreeRefuelEndToEnd, ARewardedAdFillsTheTankAndIsCounted) {
    Tools::ServiceStandIn services({"DE", R"({"difficulty_level":2})", "Test0001", AppSecret});
    ASSERT_GT(services.Start(), 0);
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "free-refuel-end-to-end";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Testing::LanguageOverride language("English");
    Testing::ScopedEnvironment lookup("GRAVLEN_COUNTRY_LOOKUP_URL", services.Address());
    Testing::ScopedEnvironment metrics("GRAVLEN_METRICS_URL", services.Address());
    Testing::ScopedEnvironment id("GRAVLEN_METRICS_APP_ID", "Test0001");
    Testing::ScopedEnvironment secret("GRAVLEN_METRICS_APP_SECRET", AppSecret);
    Testing::FreshGameState state;
    Testing::StartUpWorld::ResetLibraries();
    // Analytics as JSON lines in the test's folder (the trip keeps its settings in memory).
    struct FirebaseScope {
        std::shared_ptr<Orvina::Integrator::FirebaseSdk> Previous;
        ~FirebaseScope() {
            Orvina::Integrator::FirebaseSdk::Use(Previous);
            Testing::StartUpWorld::ResetLibraries();
        }
    } firebaseScope{Orvina::Integrator::FirebaseSdk::Use(
        std::make_shared<Sdk::FirebaseStandIn>(folder / "firebase_events.jsonl"))};
    Platform::LogCapture log;
    {
        HeadlessTrip trip(GRAVLEN_ASSETS_DIR, false);
        Engine::World& world = trip.World();
        auto* audio = world.GetSystem<Engine::AudioSystem>();
        world.Scenes().LoadScene(0);  // the first screen, with the start-up objects
        trip.Run(0.5);
        ASSERT_NE(Bootstrap::Instance.Get(), nullptr);
        ASSERT_TRUE(world.Settings() != nullptr);
        for (int i = 0; i < 600 && !RewardedAds().IsReady(); ++i) {
            trip.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(RewardedAds().IsReady());
        EXPECT_EQ(world.Settings()->GetString("Country"), "DE");

        LoadContent(world.Assets(), 0, GameData::ContentList);
        GameData::SetValue("mn", 1000);
        GameData::LoadScene(2, 1);
        trip.Run(0.2);
        GameData::Nodes = {0, 3};
        GameData::Tracks = {0, 0};
        GameData::TrackIndex = 0;
        GameData::LoadScene(5, 2);
        trip.Run(0.2);
        ASSERT_EQ(world.Scenes().ActiveScene().Name(), "DriveScene");
        TruckControl& cab = *GameData::GetObject<TruckControl>();

        // Nearly dry: the engine stops on the road and the panel offers free fuel.
        ASSERT_TRUE(trip.Tap(Canvas + "Dash/Engine"));
        cab.Fuel = 0.3f;
        ASSERT_TRUE(trip.Press(Canvas + "Dash/Gas"));
        for (int i = 0; i < 600 && !cab.RefuelPanel->ActiveSelf(); ++i)
            trip.Frame();
        trip.Release(Canvas + "Dash/Gas");
        ASSERT_TRUE(cab.RefuelPanel->ActiveSelf());
        EXPECT_FALSE(cab.IsEngine);
        EXPECT_EQ(cab.StationStatus, 3);
        EXPECT_EQ(cab.RefuelText->Text(), GameData::GetContent("wd35"));
        const int cash = GameData::Cash();

        ASSERT_TRUE(trip.Tap(Canvas + "RefuelPanel/Accept"));
        trip.Run(0.1);
        ASSERT_NE(world.FindObject(AdCard), nullptr);
        EXPECT_EQ(world.Time().TimeScale(), 0.0f);
        EXPECT_TRUE(audio->IsPaused());
        const double gameTime = world.Time().Time();
        trip.Run(5.5);  // the countdown is over
        EXPECT_EQ(world.Time().Time(), gameTime);
        EXPECT_FLOAT_EQ(cab.Fuel, 0.0f);  // no reward before the ad has been watched
        ASSERT_TRUE(trip.Tap(AdCard + "/Close"));
        trip.Run(0.2);
        EXPECT_EQ(world.FindObject(AdCard), nullptr);
        EXPECT_FLOAT_EQ(cab.Fuel, 50.0f);
        EXPECT_EQ(GameData::Cash(), cash);
        EXPECT_EQ(world.Time().TimeScale(), 1.0f);
        EXPECT_FALSE(audio->IsPaused());
        EXPECT_GT(world.Time().Time(), gameTime);

        // On until the first upload, due 20.5 s after the start, has reached the service;
        // frames then leave real time for it to get through.
        trip.Run(18.0);
        for (int i = 0; i < 2000 && services.Uploads().empty(); ++i) {
            trip.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Testing::ExpectOneRewardedImpressionReported(services, folder / "firebase_events.jsonl",
                                                 {{"placement", "refuel"}, {"value", 0.002}}, log,
                                                 AppSecret);
}

}  // namespace
}  // namespace Gravlen
