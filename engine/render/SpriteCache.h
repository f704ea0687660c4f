#pragma once

#include <list>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/SdlHandles.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Textures of sprites for one renderer. Vector pictures are rasterised at the size they are
// drawn (rounded up a little so that animated sizes reuse entries), so they stay sharp on any
// screen; the least recently used sizes go when the cache holds too many or too many bytes
// (a camera that zooms would otherwise leave a texture behind at every size).
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Null without a renderer, for a zero size or when the file cannot be read.
    SDL_Texture* Texture(const Sprite& sprite, int width, int height);
    std::size_t Count() const { return _textures.size(); }
    // Bytes of texture memory the cached textures take.
    std::size_t Bytes() const { return _bytes; }

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        Key Name;
        TexturePtr Texture;
        std::size_t Bytes;
    };
    void Evict();

    SDL_Renderer* _renderer;
    std::list<Entry> _textures;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> _index;
    std::size_t _bytes = 0;
};

}  // namespace Engine
