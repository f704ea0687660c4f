#include "engine/render/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/render/SvgGradientUnits.h"
#include "platform/Files.h"

namespace Engine {

namespace {
constexpr std::size_t MaxTextures = 256;
// Enough for every picture of a frame on a large tablet screen, with room to spare.
constexpr std::size_t MaxBytes = 96u << 20;
constexpr int SizeStep = 4;
constexpr int MaxSide = 4096;

int RoundSize(int v) {
    return std::clamp((v + SizeStep - 1) / SizeStep * SizeStep, 1, MaxSide);
}

SDL_Surface* RasteriseSvg(const std::string& path, int width, int height) {
    std::string svg;
    try {
        svg = SvgGradientUnits::FractionsAsPercentages(Platform::Files::ReadAllText(path));
    } catch (const Platform::FileError&) {
        return nullptr;
    }
    RwPtr file(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    return file ? IMG_LoadSizedSVG_RW(file.get(), width, height) : nullptr;
}
}  // namespace

SDL_Texture* SpriteCache::Texture(const Sprite& sprite, int width, int height) {
    if (!_renderer || width <= 0 || height <= 0)
        return nullptr;
    const Key key = sprite.IsVector ? Key{sprite.Path, RoundSize(width), RoundSize(height)}
                                    : Key{sprite.Path, 0, 0};
    if (auto hit = _index.find(key); hit != _index.end()) {
        _textures.splice(_textures.begin(), _textures, hit->second);
        return hit->second->Texture.get();
    }
    SurfacePtr pixels;
    if (sprite.IsVector) {
        pixels.reset(RasteriseSvg(sprite.Path, std::get<1>(key), std::get<2>(key)));
    } else {
        pixels.reset(IMG_Load(sprite.Path.c_str()));
    }
    if (!pixels)
        return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, pixels.get()));
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const std::size_t bytes = static_cast<std::size_t>(pixels->w) * pixels->h * 4;
    _textures.push_front({key, std::move(texture), bytes});
    _index[key] = _textures.begin();
    _bytes += bytes;
    Evict();
    return _textures.front().Texture.get();
}

void SpriteCache::Evict() {
    // The newest entry stays: it is about to be drawn.
    while (_textures.size() > 1 && (_textures.size() > MaxTextures || _bytes > MaxBytes)) {
        _bytes -= _textures.back().Bytes;
        _index.erase(_textures.back().Name);
        _textures.pop_back();
    }
}

}  // namespace Engine
