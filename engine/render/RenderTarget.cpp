#include "engine/render/RenderTarget.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <stdexcept>

#include "platform/Log.h"

namespace Engine {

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
    if (!_renderer)
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

bool OffscreenRenderTarget::SaveScreenshot(const std::string& path) {
    SDL_RenderFlush(_renderer.get());
    return SaveSurfacePng(_surface.get(), path);
}

WindowRenderTarget::WindowRenderTarget(SDL_Window* window) {
    _renderer.reset(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    _accelerated = static_cast<bool>(_renderer);
    if (!_renderer) {
        Platform::Log::Warning(std::string("No accelerated renderer, using software: ") +
                               SDL_GetError());
        _renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_renderer)
        throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

int WindowRenderTarget::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    return w;
}

int WindowRenderTarget::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    return h;
}

bool WindowRenderTarget::SaveScreenshot(const std::string& path) {
    const int w = Width(), h = Height();
    SurfacePtr shot = MakeRgbaSurface(w, h);
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                             shot->pitch) != 0) {
        Platform::Log::Error(std::string("Screenshot ") + path + " failed: " + SDL_GetError());
        return false;
    }
    return SaveSurfacePng(shot.get(), path);
}

}  // namespace Engine
