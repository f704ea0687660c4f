/*
 * Runs a whole AppHost with a window and follows what goes in to what comes out. SDL events are
 * put in the queue, a world frame or the host's loop takes them out, and the tests look at the
 * pause calls on a component, the settings file on disk, the frames presented and the log. The
 * fixture's environment variables have to be set before the host is built, since driver and data
 * folder are chosen from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DeviceSystem.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "tests/support/ScopedEnvironment.h"

namespace Engine {
namespace {

class PauseLog final : public Component {
public:
    std::vector<bool> Pauses;

protected:
    void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
};

// The window build on SDL's dummy video driver, its settings in a folder of the test's own.
class WindowHost : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an interrupted run may have left, so that SettingsFileHas cannot find an old
        // key.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Queues a window event under the window's own ID. SDL copies the event, so the local may go
    // away; nothing reacts until a frame reads the queue.
    static void Push(GameWindow& window, Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.Sdl());
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    bool SettingsFileHas(const std::string& key) const {
        const auto file = folder / "settings.json";
        // Opens a new store on the file, so the answer comes from the disk and not from values the
        // world still holds in memory. A missing file counts as not having the key.
        return std::filesystem::exists(file) && Platform::SettingsStore(file).HasKey(key);
    }

    // One folder per test: ctest runs them at the same time.
    std::filesystem::path folder =
        std::filesystem::path(GRAVLEN_BINARY_DIR) /
        ("window-host-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Gravlen::Testing::ScopedEnvironment video{"SDL_VIDEODRIVER", "dummy"};
    // Reads folder while it is initialised, so folder must stay declared above it.
    Gravlen::Testing::ScopedEnvironment data{"GRAVLEN_DATA_DIR", folder.string()};
    Gravlen::Testing::ScopedEnvironment sound{"ALSOFT_DRIVERS", "null"};
};

TEST_F(WindowHost, PausesOnWindowEventsWritesTheSettingsAndTogglesPhysicsShapes) {
    AppHost host(ParseCommandLine(
                     std::vector<std::string>{"--frames", "2", "--scene", "samples/Sample.json"}),
                 GRAVLEN_ASSETS_DIR);
    host.Setup({});
    World& world = host.GetWorld();
    GameWindow* window = host.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(host.Pacer(), nullptr);
    auto* device = world.GetSystem<DeviceSystem>();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(&device->Services(), window);
    auto& log = world.CreateObject("Log").AddComponent<PauseLog>();
    world.Frame();  // whatever the driver reports about the new window
    log.Pauses.clear();

    world.Settings()->SetString("Probe", "1");
    Push(*window, SDL_WINDOWEVENT_MINIMIZED);
    world.Frame();
    EXPECT_EQ(log.Pauses, std::vector<bool>{true});
    // The test does not ask for a save; going into pause must write the settings by itself.
    EXPECT_TRUE(SettingsFileHas("Probe"));

    // Four events are handled in one frame. The focus loss while minimized adds nothing, the
    // restore gives false, the next loss true and the gain false; with the true from before, that
    // makes true, false, true, false.
    Push(*window, SDL_WINDOWEVENT_FOCUS_LOST);  // already paused
    Push(*window, SDL_WINDOWEVENT_RESTORED);
    Push(*window, SDL_WINDOWEVENT_FOCUS_LOST);
    Push(*window, SDL_WINDOWEVENT_FOCUS_GAINED);
    world.Frame();
    EXPECT_EQ(log.Pauses, (std::vector<bool>{true, false, true, false}));

    // F3 switches the physics shapes on and off.
    auto* physics = world.GetSystem<Physics2D>();
    // Press takes effect at once, so no frame is needed between the key and the check.
    world.GetSystem<InputSystem>()->Press("Keyboard/F3");
    EXPECT_TRUE(physics->DebugDrawEnabled());
    world.GetSystem<InputSystem>()->Press("Keyboard/F3");
    EXPECT_FALSE(physics->DebugDrawEnabled());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Set after the last pause, so finding it on disk shows that leaving the loop writes the
    // settings too.
    world.Settings()->SetString("AtQuit", "1");
    EXPECT_EQ(host.RunLoop(), 0);
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_TRUE(SettingsFileHas("AtQuit"));
}

TEST_F(WindowHost, StopsOnceTheFramesAskedForAreShownAndSaysWhenTheFirstIs) {
    // With one frame the first picture is also the last; with three, the message must not come
    // again for the later ones.
    for (const char* frames : {"1", "3"}) {
        // Declared before the host so that it already listens during setup and is destroyed after
        // the host.
        Platform::LogCapture log;
        AppHost host(ParseCommandLine(std::vector<std::string>{"--frames", frames, "--scene",
                                                               "samples/Sample.json"}),
                     GRAVLEN_ASSETS_DIR);
        host.Setup({});
        EXPECT_EQ(host.RunLoop(), 0);
        EXPECT_EQ(host.GetWorld().GetSystem<RenderSystem>()->PresentedFrames(),
                  std::stoull(frames));
        const auto infos = log.Texts(Platform::LogLevel::Info);
        EXPECT_EQ(std::count(infos.begin(), infos.end(), "[Window] First picture shown"), 1)
            << frames;
    }
}

}  // namespace
}  // namespace Engine
