#include "engine/render/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>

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
}  // namespace

SurfacePtr RasterisePicture(std::string_view path, bool isVector, int width, int height) {
    const std::string file(path);
    if (!isVector)
        return SurfacePtr(IMG_Load(file.c_str()));
    std::string svg;
    try {
        svg = SvgGradientUnits::FractionsAsPercentages(Platform::Files::ReadAllText(file));
    } catch (const Platform::FileError&) {
        return nullptr;
    }
    RwPtr rw(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    return SurfacePtr(rw ? IMG_LoadSizedSVG_RW(rw.get(), width, height) : nullptr);
}

PictureCoverage MeasureCoverage(SDL_Surface* pixels) {
    PictureCoverage coverage;
    if (!pixels || pixels->format->BytesPerPixel != 4 || pixels->format->Amask == 0 ||
        SDL_MUSTLOCK(pixels))
        return coverage;
    const int w = pixels->w, h = pixels->h;
    const Uint32 mask = pixels->format->Amask;
    coverage.Width = w;
    coverage.Height = h;
    const int strip = std::max(MinCoverageStrip, (w + MaxCoverageStrips - 1) / MaxCoverageStrips);
    const auto* base = static_cast<const Uint8*>(pixels->pixels);
    auto row = [&](int y) { return reinterpret_cast<const Uint32*>(base + y * pixels->pitch); };
    // Whether any pixel of the row's strip is seen, and whether all are opaque.
    auto anySeen = [&](int y, int x0, int x1) {
        const Uint32* r = row(y);
        for (int x = x0; x < x1; ++x)
            if (r[x] & mask)
                return true;
        return false;
    };
    auto allOpaque = [&](int y, int x0, int x1) {
        const Uint32* r = row(y);
        for (int x = x0; x < x1; ++x)
            if ((r[x] & mask) != mask)
                return false;
        return true;
    };
    for (int x0 = 0; x0 < w; x0 += strip) {
        const int x1 = std::min(w, x0 + strip);
        PictureCoverage::Strip s{x0, x1 - x0, 0, 0, 0};
        while (s.Top < h && !anySeen(s.Top, x0, x1))
            ++s.Top;
        s.End = h;
        while (s.End > s.Top && !anySeen(s.End - 1, x0, x1))
            --s.End;
        s.Solid = s.End;
        while (s.Solid > s.Top && allOpaque(s.Solid - 1, x0, x1))
            --s.Solid;
        coverage.Strips.push_back(s);
    }
    return coverage;
}

SpriteCache::~SpriteCache() {
    _workers.clear();  // joined before the queue they read goes
}

void SpriteCache::SetWorkers(int count) {
    Finish();
    _workers.clear();
    for (int i = 0; i < count; ++i)
        _workers.emplace_back([this](std::stop_token stop) { Work(stop); });
}

SpriteCache::KeyView SpriteCache::KeyOf(const Sprite& sprite, int width, int height) {
    return sprite.IsVector ? KeyView{sprite.Path, RoundSize(width), RoundSize(height)}
                           : KeyView{sprite.Path, 0, 0};
}

SpriteCache::Entry* SpriteCache::Find(const KeyView& key) {
    const auto hit = _index.find(key);
    if (hit == _index.end())
        return nullptr;
    _textures.splice(_textures.begin(), _textures, hit->second);
    return &*hit->second;
}

SpriteCache::Entry* SpriteCache::Nearest(const KeyView& key) {
    Entry* best = nullptr;
    long bestDistance = 0;
    for (auto it = _index.lower_bound(KeyView{key.Path, 0, 0});
         it != _index.end() && it->first.Path == key.Path; ++it) {
        const long distance = std::labs(static_cast<long>(it->first.Width) - key.Width) +
                              std::labs(static_cast<long>(it->first.Height) - key.Height);
        if (!best || distance < bestDistance) {
            best = &*it->second;
            bestDistance = distance;
        }
    }
    return best;
}

SDL_Texture* SpriteCache::Texture(const Sprite& sprite, int width, int height,
                                  const PictureCoverage** coverage) {
    if (coverage)
        *coverage = nullptr;
    if (!_renderer || width <= 0 || height <= 0)
        return nullptr;
    const KeyView key = KeyOf(sprite, width, height);
    Entry* entry = Find(key);
    if (!entry && !_workers.empty() && sprite.IsVector) {
        Entry* stand = Nearest(key);
        if (stand || _queueMisses) {
            Queue(key);
            if (!stand)
                return nullptr;
            entry = stand;
        }
    }
    if (!entry) {
        SurfacePtr pixels = RasterisePicture(key.Path, sprite.IsVector, key.Width, key.Height);
        PictureCoverage measured = Measure(pixels.get());
        entry = Add(Key{std::string(key.Path), key.Width, key.Height}, std::move(pixels),
                    std::move(measured));
        if (!entry)
            return nullptr;
    }
    if (coverage)
        *coverage = &entry->Coverage;
    return entry->Texture.get();
}

PictureCoverage SpriteCache::Measure(SDL_Surface* pixels) const {
    return _measuresCoverage.load(std::memory_order_relaxed) ? MeasureCoverage(pixels)
                                                             : PictureCoverage{};
}

void SpriteCache::Prepare(const Sprite& sprite, int width, int height) {
    if (!_renderer || width <= 0 || height <= 0)
        return;
    const KeyView key = KeyOf(sprite, width, height);
    if (_index.find(key) != _index.end())
        return;
    if (!_workers.empty()) {
        Queue(key);
        return;
    }
    SurfacePtr pixels = RasterisePicture(key.Path, sprite.IsVector, key.Width, key.Height);
    PictureCoverage measured = Measure(pixels.get());
    Add(Key{std::string(key.Path), key.Width, key.Height}, std::move(pixels), std::move(measured));
}

void SpriteCache::Queue(const KeyView& key) {
    if (_pending.find(key) != _pending.end())
        return;
    Key owned{std::string(key.Path), key.Width, key.Height};
    _pending.insert(owned);
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(owned));
    }
    _wake.notify_one();
}

void SpriteCache::Work(std::stop_token stop) {
    std::unique_lock lock(_mutex);
    while (_wake.wait(lock, stop, [this] { return !_queue.empty(); })) {
        Key key = std::move(_queue.front());
        _queue.pop_front();
        ++_busy;
        lock.unlock();
        // Only vector pictures are queued: a PNG has one size.
        SurfacePtr pixels = RasterisePicture(key.Path, true, key.Width, key.Height);
        PictureCoverage coverage = Measure(pixels.get());
        lock.lock();
        _done.push_back({std::move(key), std::move(pixels), std::move(coverage)});
        --_busy;
        _finished.notify_all();
    }
}

void SpriteCache::Collect() {
    std::vector<Raster> done;
    {
        std::lock_guard lock(_mutex);
        done.swap(_done);
    }
    for (Raster& raster : done) {
        _pending.erase(raster.Name);
        if (_index.find(raster.Name) == _index.end())
            Add(std::move(raster.Name), std::move(raster.Pixels), std::move(raster.Coverage));
    }
}

void SpriteCache::Finish() {
    {
        std::unique_lock lock(_mutex);
        _finished.wait(lock, [this] { return _queue.empty() && _busy == 0; });
    }
    Collect();
}

bool SpriteCache::WaitForWorkers(std::chrono::steady_clock::duration longest) {
    std::unique_lock lock(_mutex);
    return _finished.wait_for(lock, longest, [this] { return _queue.empty() && _busy == 0; });
}

SpriteCache::Entry* SpriteCache::Add(Key key, SurfacePtr pixels, PictureCoverage coverage) {
    if (!pixels)
        return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, pixels.get()));
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const std::size_t bytes = static_cast<std::size_t>(pixels->w) * pixels->h * 4;
    _textures.push_front({std::move(key), std::move(texture), bytes, std::move(coverage)});
    Entry& entry = _textures.front();
    // The drawing helpers find it there; the entry lives as long as its texture.
    if (!entry.Coverage.Strips.empty())
        SDL_SetTextureUserData(entry.Texture.get(), &entry.Coverage);
    _index[entry.Name] = _textures.begin();
    _bytes += bytes;
    Evict();
    return &_textures.front();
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
