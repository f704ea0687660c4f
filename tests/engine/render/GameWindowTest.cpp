/*
 * Feeds hand-made SDL events to a window and checks what reaches the world: pauses arrive at a
 * component that logs them, and a quit event sets the quit request. The same window then makes a
 * render target, whose drawing is saved as a picture and read back. A second test checks which
 * addresses the headless device services open, and that they report the settings given to them.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/GameWindow.h"

namespace Engine {
namespace {

class PauseLog final : public Component {
public:
    std::vector<bool> Pauses;

protected:
    void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
};

// Carries the window's own ID, as SDL's real window events do; the fields not set here stay zero.
SDL_Event WindowEvent(const GameWindow& window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.Sdl());
    e.window.event = what;
    return e;
}

TEST(GameWindowTest, WindowEventsPauseResumeAndQuitTheWorld) {
    // The last argument, 0, keeps a driver already set in the environment. SDL picks its driver
    // when video starts, so this comes before SdlVideo.
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // never needs a display
    SdlVideo video;
    GameWindow window("test", 320, 200);
    World world;
    auto& log = world.CreateObject("Log").AddComponent<PauseLog>();

    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_MINIMIZED), world);
    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST), world);  // already paused
    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_RESTORED), world);
    // Three events give two entries: minimizing logs true, losing focus while paused logs nothing,
    // restoring logs false.
    EXPECT_EQ(log.Pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(world.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.HandleEvent(quit, world);
    EXPECT_TRUE(world.QuitRequested());

    EXPECT_EQ(window.ScreenWidth(), 320);
    EXPECT_FALSE(window.OpenUrl("file:///etc/passwd"));

    // The window's own renderer (software here) draws and saves screenshots too. It starts
    // beside the caller, who meanwhile has the window's size.
    auto target = window.CreateRenderTarget();
    EXPECT_TRUE(target->IsStarting());
    EXPECT_EQ(target->Width(), 320);
    EXPECT_EQ(target->Height(), 200);
    // Asking for the renderer ends the starting state, so the checks that expect it come before
    // this call.
    ASSERT_NE(target->Sdl(), nullptr);
    EXPECT_FALSE(target->IsStarting());
    SDL_SetRenderDrawColor(target->Sdl(), 10, 200, 30, 255);
    SDL_RenderClear(target->Sdl());
    const std::string path = std::string(GRAVLEN_BINARY_DIR) + "/screens/window.png";
    ASSERT_TRUE(target->SaveScreenshot(path));
    SurfacePtr shot(IMG_Load(path.c_str()));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, target->Width());
}

TEST(GameWindowTest, HeadlessServicesOpenOnlyWebAddresses) {
    HeadlessDeviceServices device(2340, 1080, 120);
    const std::pair<const char*, bool> cases[] = {{"https://example.org/privacy", true},
                                                  {"http://example.org", true},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false},
                                                  {"", false}};
    for (const auto& [url, opens] : cases)
        EXPECT_EQ(device.OpenUrl(url), opens) << url;
    // Refused addresses aren't recorded: of the five tried, the https and http ones remain.
    EXPECT_EQ(device.OpenedUrls().size(), 2u);
    device.SetKeepAwake(true);
    EXPECT_TRUE(device.KeepAwake());
    EXPECT_EQ(device.RefreshRate(), 120);
}

}  // namespace
}  // namespace Engine
