/*
 * Gives drawing code one interface over a window, an offscreen surface or nothing at all. The
 * window target starts its renderer on another thread and receives it through a future; the first
 * call that needs the renderer waits, logs the start's warning and keeps the result. Screenshots
 * of the two drawing targets end in the same PNG writer.
 */
#include "engine/render/RenderTarget.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/Log.h"

namespace Engine {

// A folder that cannot be created is not reported on its own: ec takes the error, and the save
// then fails and logs. A null surface takes the same failure path.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
        Platform::Log::Error("Screenshot " + path + " failed: " + IMG_GetError());
        return false;
    }
    return true;
}

bool NullRenderTarget::SaveScreenshot(const std::string& path) {
    Platform::Log::Warning("Screenshot " + path + " skipped: nothing is drawn without a renderer");
    return false;
}

OffscreenRenderTarget::OffscreenRenderTarget(int width, int height)
    : _surface(MakeRgbaSurface(width, height)),
      _renderer(SDL_CreateSoftwareRenderer(_surface.get())) {
    // _surface is declared before _renderer, so it is made first and freed last; the renderer
    // draws into its pixels and must not outlive it.
    if (!_renderer)
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

bool OffscreenRenderTarget::SaveScreenshot(const std::string& path) {
    // SDL may still hold queued draw calls; without the flush the PNG could miss the latest ones.
    SDL_RenderFlush(_renderer.get());
    return SaveSurfacePng(_surface.get(), path);
}

namespace {
WindowRenderTarget::Started StartRenderer(SDL_Window* window) {
    WindowRenderTarget::Started started;
    // Without GL the accelerated renderers would make the window again, off its thread.
    const bool gl = (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0;
    if (gl)
        started.Renderer.reset(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    started.Accelerated = static_cast<bool>(started.Renderer);
    if (!started.Renderer) {
        // SDL keeps its error text per thread, so it is copied here, before the next create call
        // can replace it.
        started.Warning = std::string("No accelerated renderer, using software: ") +
                          (gl ? SDL_GetError() : "the window has no GL");
        started.Renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!started.Renderer)
        throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(started.Renderer.get(), SDL_BLENDMODE_BLEND);
    // A GL context is current on one thread at a time: let go of it for the one that draws.
    if (SDL_GL_GetCurrentContext())
        SDL_GL_MakeCurrent(window, nullptr);
    return started;
}
}  // namespace

WindowRenderTarget::WindowRenderTarget(SDL_Window* window)
    : _window(window), _starting(std::async(std::launch::async, StartRenderer, window)) {}

WindowRenderTarget::~WindowRenderTarget() {
    // Never taken over: wait for the start, and free what it made on the window's thread.
    if (_starting.valid()) {
        try {
            TakeOver();
        } catch (const std::exception&) {
            // it made nothing
        }
    }
}

void WindowRenderTarget::TakeOver() const {
    // Empties _starting before get(), which may rethrow the start's exception: later Sdl() calls
    // then return null instead of waiting again.
    Started started = std::exchange(_starting, {}).get();
    if (!started.Warning.empty())
        Platform::Log::Warning(started.Warning);
    _renderer = std::move(started.Renderer);
    _accelerated = started.Accelerated;
}

SDL_Renderer* WindowRenderTarget::Sdl() const {
    if (_starting.valid())
        TakeOver();
    return _renderer.get();
}

bool WindowRenderTarget::IsAccelerated() const {
    Sdl();
    return _accelerated;
}

std::pair<int, int> WindowRenderTarget::Size() const {
    int w = 0, h = 0;
    // Reads _renderer rather than calling Sdl(), so asking for the size does not wait for the
    // start.
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    else
        SDL_GetWindowSizeInPixels(_window, &w, &h);
    return {w, h};
}

int WindowRenderTarget::Width() const {
    return Size().first;
}

int WindowRenderTarget::Height() const {
    return Size().second;
}

bool WindowRenderTarget::SaveScreenshot(const std::string& path) {
    // Taken over first, so that the size below is the renderer's output and matches the pixels
    // read back.
    Sdl();
    const int w = Width(), h = Height();
    SurfacePtr shot = MakeRgbaSurface(w, h);
    if (SDL_RenderReadPixels(Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) !=
        0) {
        Platform::Log::Error(std::string("Screenshot ") + path + " failed: " + SDL_GetError());
        return false;
    }
    return SaveSurfacePng(shot.get(), path);
}

}  // namespace Engine
