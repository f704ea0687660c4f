#include "engine/render/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

namespace Engine {

namespace {
constexpr std::size_t MaxTextures = 256;
constexpr int SizeStep = 4;
constexpr int MaxSide = 4096;

int RoundSize(int v) {
    return std::clamp((v + SizeStep - 1) / SizeStep * SizeStep, 1, MaxSide);
}
}  // namespace

SDL_Texture* SpriteCache::Texture(const Sprite& sprite, int width, int height) {
    if (!_renderer || width <= 0 || height <= 0)
        return nullptr;
    const Key key = sprite.IsVector ? Key{sprite.Path, RoundSize(width), RoundSize(height)}
                                    : Key{sprite.Path, 0, 0};
    if (auto hit = _index.find(key); hit != _index.end()) {
        _textures.splice(_textures.begin(), _textures, hit->second);
        return hit->second->second.get();
    }
    SurfacePtr pixels;
    if (sprite.IsVector) {
        RwPtr file(SDL_RWFromFile(sprite.Path.c_str(), "rb"));
        if (file)
            pixels.reset(IMG_LoadSizedSVG_RW(file.get(), std::get<1>(key), std::get<2>(key)));
    } else {
        pixels.reset(IMG_Load(sprite.Path.c_str()));
    }
    if (!pixels)
        return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, pixels.get()));
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (_textures.size() >= MaxTextures) {
        _index.erase(_textures.back().first);
        _textures.pop_back();
    }
    _textures.emplace_front(key, std::move(texture));
    _index[key] = _textures.begin();
    return _textures.front().second.get();
}

}  // namespace Engine
