#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/SdlHandles.h"
#include "game/src/GameComponents.h"
#include "game/src/startup/RewardedAds.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "tests/game/startup/StartUpWorld.h"
#include "tests/support/ImpressionChecks.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestWorld.h"
#include "tools/services/ServiceStandIn.h"

namespace Gravlen {
namespace {

const char* const AppSecret = "0123456789abcdef0123456789abcdef";
const char* const AdCardPath = "[Sdk] AppLovin Stand-in Ads/Ad Card";

using ::Testing::PixelAt;

// What the probe saw; outlives the run, whose end destroys the probe.
struct ProbeNotes {
    bool Asked = false;
    bool Accepted = false;
    std::vector<std::string> Rewards;
    int FramesWithCard = 0;
    bool TimeStoppedWithCard = true;
    bool AudioPausedWithCard = true;
    double GameTimeAtCard = -1.0;
    double GameTimeAtLastCardFrame = -1.0;
    bool RunningAfterReward = false;
    // Whether the metrics service has had an upload.
    std::function<bool()> UploadArrived;
};

// Asks for a rewarded ad once the first screen has run for a while (in place of a game
// screen that offers one) and notes what the game looks like while the ad card is up.
class AdProbe final : public Engine::Component {
public:
    static constexpr double AskAfterSeconds = 2.0;
    // The first upload is due 20.5 s after the start; from then on the frames give the
    // service's replies and the upload real time to get through.
    static constexpr double UploadDueSeconds = 21.0;

    explicit AdProbe(ProbeNotes& notes) : _notes(&notes) {}

protected:
    void Update() override {
        ProbeNotes& notes = *_notes;
        Engine::World& world = GetWorld();
        if (world.Time().UnscaledTime() >= UploadDueSeconds && notes.UploadArrived) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            while (!notes.UploadArrived() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!notes.Asked && world.Time().UnscaledTime() >= AskAfterSeconds &&
            RewardedAds().IsReady()) {
            notes.Asked = true;
            notes.Accepted = RewardedAds().Show(world.Dispatcher(), "refuel",
                                                [&notes] { notes.Rewards.push_back("refuel"); });
        }
        if (world.FindObject(AdCardPath) != nullptr) {
            // The card is up a frame before the SDK reports it displayed: the stand-in
            // delivers its callbacks through the main thread's queue.
            if (++notes.FramesWithCard == 1)
                return;
            notes.TimeStoppedWithCard =
                notes.TimeStoppedWithCard && world.Time().TimeScale() == 0.0f;
            auto* audio = world.GetSystem<Engine::AudioSystem>();
            notes.AudioPausedWithCard =
                notes.AudioPausedWithCard && audio != nullptr && audio->IsPaused();
            if (notes.GameTimeAtCard < 0.0)
                notes.GameTimeAtCard = world.Time().Time();
            notes.GameTimeAtLastCardFrame = world.Time().Time();
        } else if (!notes.Rewards.empty()) {
            notes.RunningAfterReward = world.Time().TimeScale() == 1.0f;
        }
    }

private:
    ProbeNotes* _notes;
};

// The game from its first screen, headless, against the local country lookup and metrics
// stand-in: a rewarded ad for a refuel shows its card, game time and audio stand still
// until the player closes it after the countdown, the reward arrives, and the metrics
// service and the analytics stand-in both receive the paid impression.
TEST(StartUpEndToEnd, RewardedAdAgainstTheLocalServices) {
    std::mutex printed;
    std::vector<std::string> lines;
    Tools::ServiceStandIn services({"DE", R"({"difficulty_level":2})", "Test0001", AppSecret},
                                   [&](const std::string& line) {
                                       std::lock_guard lock(printed);
                                       lines.push_back(line);
                                   });
    ASSERT_GT(services.Start(), 0);
    const auto folder = std::filesystem::path(GRAVLEN_BINARY_DIR) / "startup-end-to-end";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The card's countdown is 5 s; X sits at the top right of the 1280 x 720 canvas.
    std::ofstream(folder / "run.txt") << "wait 4\n"
                                         "screenshot ad.png\n"
                                         "wait 4\n"
                                         "tap 1220 660\n"
                                         "wait 17\n";
    Testing::LanguageOverride language("English");
    Testing::ScopedEnvironment lookup("GRAVLEN_COUNTRY_LOOKUP_URL", services.Address());
    Testing::ScopedEnvironment metrics("GRAVLEN_METRICS_URL", services.Address());
    Testing::ScopedEnvironment id("GRAVLEN_METRICS_APP_ID", "Test0001");
    Testing::ScopedEnvironment secret("GRAVLEN_METRICS_APP_SECRET", AppSecret);
    Testing::FreshGameState state;
    Testing::StartUpWorld::ResetLibraries();
    Platform::LogCapture log;
    {
        Engine::AppHost host(Engine::ParseCommandLine(std::vector<std::string>{
                                 "--headless", "--script", (folder / "run.txt").string(), "--out",
                                 folder.string(), "--data", (folder / "data").string()}),
                             GRAVLEN_ASSETS_DIR);
        host.Setup(RegisterGameComponents);
        Engine::World& world = host.GetWorld();
        Engine::GameObject& probeObject = world.CreateObject("AdProbe");
        world.DontDestroyOnLoad(probeObject);
        ProbeNotes probe;
        probe.UploadArrived = [&services] { return !services.Uploads().empty(); };
        probeObject.AddComponent<AdProbe>(probe);
        ASSERT_EQ(host.RunLoop(), 0);

        EXPECT_TRUE(probe.Accepted);
        EXPECT_GT(probe.FramesWithCard, 60);
        EXPECT_TRUE(probe.TimeStoppedWithCard);
        EXPECT_TRUE(probe.AudioPausedWithCard);
        EXPECT_EQ(probe.GameTimeAtCard, probe.GameTimeAtLastCardFrame);
        EXPECT_EQ(probe.Rewards, std::vector<std::string>{"refuel"});
        EXPECT_TRUE(probe.RunningAfterReward);
        ASSERT_NE(world.Settings(), nullptr);
        EXPECT_EQ(world.Settings()->GetString("Country"), "DE");
    }
    Testing::StartUpWorld::ResetLibraries();

    // The analytics stand-in's JSON lines hold the same impression.
    Testing::ExpectOneRewardedImpressionReported(
        services, folder / "data" / "analytics" / "firebase_events.jsonl",
        {{"ad_format", "Rewarded"},
         {"placement", "refuel"},
         {"ad_source", "Gravlen House Ads"},
         {"value", 0.002}},
        log, AppSecret);

    // The card covers the first screen, dark, with its close control at the top right.
    Engine::SurfacePtr loaded(IMG_Load((folder / "ad.png").string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    Engine::SurfacePtr shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    for (const auto& [x, y] : {std::pair{60, 660}, std::pair{1220, 400}, std::pair{200, 60}}) {
        const SDL_Color card = PixelAt(shot.get(), x, y);
        EXPECT_LT(card.r + card.g + card.b, 150) << x << "," << y;
    }
    const SDL_Color close = PixelAt(shot.get(), 1200, 40);
    EXPECT_GT(close.r, 180);
    for (const auto& line : lines)
        EXPECT_EQ(line.find(AppSecret), std::string::npos) << line;
}

}  // namespace
}  // namespace Gravlen
