/*
 * Turns failures of SDL and SDL_ttf into exceptions carrying the library's error text, so a
 * constructed TtfSession or a returned surface means the call behind it succeeded.
 */
#include "engine/render/SdlHandles.h"

#include <stdexcept>
#include <string>

namespace Engine {

TtfSession::TtfSession() {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

TtfSession::~TtfSession() {
    TTF_Quit();
}

SurfacePtr MakeRgbaSurface(int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
    return surface;
}

}  // namespace Engine
