#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/SdlHandles.h"

namespace Engine {

class World;

// SDL's video, events and game controllers, initialised while alive.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// What the game asks of the device's screen and shell.
class IDeviceServices {
public:
    virtual ~IDeviceServices() = default;
    // Hz of the screen's current mode; 0 when unknown.
    virtual int RefreshRate() const = 0;
    virtual int ScreenWidth() const = 0;  // pixels
    virtual int ScreenHeight() const = 0;
    virtual float ScreenDpi() const = 0;
    // Keeps the screen from dimming and sleeping while set.
    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual bool KeepAwake() const = 0;
    // Opens a web page in the user's browser; only http and https addresses are opened.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// Headless stand-in: fixed facts, and a record of what was asked.
class HeadlessDeviceServices final : public IDeviceServices {
public:
    HeadlessDeviceServices(int width = 1280, int height = 720, int refreshRate = 60,
                           float dpi = 96.0f)
        : _width(width), _height(height), _refreshRate(refreshRate), _dpi(dpi) {}
    int RefreshRate() const override { return _refreshRate; }
    int ScreenWidth() const override { return _width; }
    int ScreenHeight() const override { return _height; }
    float ScreenDpi() const override { return _dpi; }
    void SetKeepAwake(bool keepAwake) override { _keepAwake = keepAwake; }
    bool KeepAwake() const override { return _keepAwake; }
    bool OpenUrl(const std::string& url) override;
    const std::vector<std::string>& OpenedUrls() const { return _opened; }

private:
    int _width, _height, _refreshRate;
    float _dpi;
    bool _keepAwake = false;
    std::vector<std::string> _opened;
};

// Whether a URL is a web address we may hand to the browser.
bool IsWebUrl(const std::string& url);

// The game's resizable, high-density window and its device services. Window events become
// the world's application pause (minimised or focus lost, as a phone backgrounds an app),
// resume, and quit request.
class GameWindow final : public IDeviceServices {
public:
    GameWindow(const std::string& title, int width, int height);

    SDL_Window* Sdl() const { return _window.get(); }
    // The window's renderer: accelerated, else software.
    std::unique_ptr<WindowRenderTarget> CreateRenderTarget() const;

    // Feed every window and quit event here.
    void HandleEvent(const SDL_Event& event, World& world);
    bool IsPaused() const { return _paused; }

    int RefreshRate() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    float ScreenDpi() const override;
    void SetKeepAwake(bool keepAwake) override;
    bool KeepAwake() const override { return _keepAwake; }
    bool OpenUrl(const std::string& url) override;

private:
    void SetPaused(bool paused, World& world);

    WindowPtr _window;
    bool _paused = false;
    bool _keepAwake = false;
};

}  // namespace Engine
