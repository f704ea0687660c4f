#pragma once

#include <future>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/SdlHandles.h"

namespace Engine {

// Where frames are drawn: a window's renderer, an offscreen surface, or nothing at all.
class IRenderTarget {
public:
    virtual ~IRenderTarget() = default;
    // Null for the null target: drawing code then skips its work. A target whose renderer
    // is still starting waits for it here.
    virtual SDL_Renderer* Sdl() const = 0;
    // True while the renderer starts: it will draw, but Sdl() would wait.
    virtual bool IsStarting() const { return false; }
    // Size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Present() = 0;
    // Writes the last drawn frame as PNG; false (with a log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

// Draws nothing; has a size so that layout and camera math still work headless.
class NullRenderTarget final : public IRenderTarget {
public:
    NullRenderTarget(int width, int height) : _width(width), _height(height) {}
    SDL_Renderer* Sdl() const override { return nullptr; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Present() override {}
    bool SaveScreenshot(const std::string& path) override;

private:
    int _width, _height;
};

// SDL's software renderer on a surface of its own: needs no display, so headless runs can
// take screenshots.
class OffscreenRenderTarget final : public IRenderTarget {
public:
    OffscreenRenderTarget(int width, int height);
    SDL_Renderer* Sdl() const override { return _renderer.get(); }
    int Width() const override { return _surface->w; }
    int Height() const override { return _surface->h; }
    void Present() override { SDL_RenderFlush(_renderer.get()); }
    bool SaveScreenshot(const std::string& path) override;
    // The drawn pixels (RGBA32).
    SDL_Surface* Surface() const { return _surface.get(); }

private:
    SurfacePtr _surface;
    RendererPtr _renderer;
};

// A window's renderer: accelerated with vsync when the driver has one, else software. The
// driver starts on a thread of its own (tens of milliseconds of a cold start), so the caller
// can load meanwhile; the first Sdl() call waits for it and takes it over.
class WindowRenderTarget final : public IRenderTarget {
public:
    explicit WindowRenderTarget(SDL_Window* window);
    ~WindowRenderTarget() override;
    WindowRenderTarget(const WindowRenderTarget&) = delete;
    WindowRenderTarget& operator=(const WindowRenderTarget&) = delete;

    SDL_Renderer* Sdl() const override;
    bool IsStarting() const override { return _starting.valid(); }
    // The window's size in pixels, the renderer's output once it is up.
    int Width() const override;
    int Height() const override;
    void Present() override { SDL_RenderPresent(Sdl()); }
    bool SaveScreenshot(const std::string& path) override;
    bool IsAccelerated() const;

    struct Started {
        RendererPtr Renderer;
        bool Accelerated = false;
        std::string Warning;  // logged on the caller's thread
    };

private:
    void TakeOver() const;
    std::pair<int, int> Size() const;

    SDL_Window* _window;
    // Taken over on first use, from a const accessor.
    mutable std::future<Started> _starting;
    mutable RendererPtr _renderer;
    mutable bool _accelerated = false;
};

// Saves a surface as PNG, creating the file's folder; logs and returns false on failure.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path);

}  // namespace Engine
