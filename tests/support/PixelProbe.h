#pragma once

#include <SDL2/SDL.h>

namespace Testing {

// The colour of one pixel of a surface in a 32-bit format (a loaded screenshot).
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace Testing
