/*
 * Opens the SDL window, turns its events into pause and quit calls on the world, and reports on
 * the display the window sits on. HandleEvent narrows the event stream to this window and sends
 * focus and visibility changes through SetPaused, which passes on a change of state and swallows
 * repeats. SDL's video must be running before a GameWindow is built, because its constructor
 * creates the window at once. Both OpenUrl versions use IsWebUrl as their gate.
 */
#include "engine/render/GameWindow.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "platform/Log.h"
#include "platform/QuietStderr.h"

namespace Engine {

SdlVideo::SdlVideo() {
    // Probing display kinds that are absent prints system-library noise; a failure is
    // reported below with SDL's own message.
    const Platform::QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
}

SdlVideo::~SdlVideo() {
    // SDL counts starts per subsystem, so these flags must match those of the constructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test. It is case-sensitive.
bool IsWebUrl(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

bool HeadlessDeviceServices::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url))
        return false;
    // Refused addresses return earlier and so never show up in OpenedUrls.
    _opened.push_back(url);
    return true;
}

namespace {
SDL_Window* OpenWindow(const std::string& title, int width, int height) {
    constexpr Uint32 Flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // GL from the start: the renderer, started on another thread, then never has to make
    // the window again.
    if (SDL_Window* gl =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, Flags | SDL_WINDOW_OPENGL))
        return gl;
    // Reached when no GL window could be made. If this fails too, the null goes to the
    // constructor, which throws with SDL's latest message.
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, Flags);
}
}  // namespace

GameWindow::GameWindow(const std::string& title, int width, int height)
    : _window(OpenWindow(title, width, height)) {
    if (!_window)
        throw std::runtime_error(std::string("window: ") + SDL_GetError());
    // SDL holds the screen saver off by default, so it is switched on here to agree with
    // _keepAwake being false.
    SetKeepAwake(false);
}

std::unique_ptr<WindowRenderTarget> GameWindow::CreateRenderTarget() const {
    return std::make_unique<WindowRenderTarget>(_window.get());
}

void GameWindow::SetPaused(bool paused, World& world) {
    // Minimising can send minimised, hidden and focus-lost events in a row; the world hears of one
    // pause.
    if (paused == _paused)
        return;
    _paused = paused;
    world.ApplicationPause(paused);
}

void GameWindow::HandleEvent(const SDL_Event& event, World& world) {
    // A quit event belongs to no window, so it is handled before the window ID is checked.
    if (event.type == SDL_QUIT) {
        world.RequestQuit();
        return;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window.get()))
        return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true, world);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false, world);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            world.RequestQuit();
            break;
        default:
            break;
    }
}

int GameWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window.get());
    // A mode whose rate SDL does not know also has refresh_rate 0, so both cases read as unknown.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

int GameWindow::ScreenWidth() const {
    int w = 0, h = 0;
    // Pixels, not window units: on a high-density display this can exceed the width given to the
    // constructor.
    SDL_GetWindowSizeInPixels(_window.get(), &w, &h);
    return w;
}

int GameWindow::ScreenHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window.get(), &w, &h);
    return h;
}

float GameWindow::ScreenDpi() const {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window.get());
    // The value taken is the diagonal DPI; the horizontal and vertical ones are not asked for.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0)
        return 96.0f;
    return dpi;
}

void GameWindow::SetKeepAwake(bool keepAwake) {
    _keepAwake = keepAwake;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool GameWindow::OpenUrl(const std::string& url) {
    // Addresses may come from remote configuration; never hand other schemes to the shell.
    if (!IsWebUrl(url)) {
        Platform::Log::Warning("Not opening \"" + url + "\": only web addresses are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Platform::Log::Warning(std::string("Opening a URL failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
