#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/render/SdlHandles.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Where a raster has pixels, strip by strip of columns: a draw can skip the empty rows and
// write the opaque ones without blending. No strips: not measured (draw it whole).
struct PictureCoverage {
    struct Strip {
        int X = 0;
        int Width = 0;
        int Top = 0;    // the first row with a visible pixel
        int Solid = 0;  // rows from here to End are opaque
        int End = 0;    // past the last row with a visible pixel; Top == End when empty
        // The opaque rows are all of this one colour (they can be filled, not copied).
        bool Flat = false;
        SDL_Color Color{0, 0, 0, 0};
    };
    int Width = 0;
    int Height = 0;
    std::vector<Strip> Strips;
};
// Strips at least this many columns wide, at most MaxCoverageStrips of them.
constexpr int MinCoverageStrip = 64;
constexpr int MaxCoverageStrips = 32;
// Unmeasured (no strips) for a surface without a 32-bit alpha channel or one that is locked.
PictureCoverage MeasureCoverage(SDL_Surface* pixels);

// Textures of sprites for one renderer. Vector pictures are rasterised at the size they are
// drawn (rounded up a little so that animated sizes reuse entries), so they stay sharp on any
// screen; the least recently used sizes go when the cache holds too many or too many bytes
// (a camera that zooms would otherwise leave a texture behind at every size).
//
// With background workers, a picture asked for at a size not yet rasterised is rasterised on
// a worker while the nearest size the cache holds stands in (a resize shows the previous
// size for a frame or two instead of stalling); one the cache holds at no size is rasterised
// at once. Prepare asks for a size ahead of its first draw.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null without a renderer, for a zero size or when the file cannot be read.
    SDL_Texture* Texture(const Sprite& sprite, int width, int height) {
        return Texture(sprite, width, height, nullptr);
    }
    // With where the texture has pixels, when coverage is measured.
    SDL_Texture* Texture(const Sprite& sprite, int width, int height,
                         const PictureCoverage** coverage);
    // Rasters get their coverage measured (for renderers that draw by strips).
    void SetMeasuresCoverage(bool measures) { _measuresCoverage = measures; }
    // For a renderer that was still starting when the cache was made.
    void BindRenderer(SDL_Renderer* renderer) { _renderer = renderer; }
    // Rasterises the picture at this size unless the cache holds it: on a worker when there
    // are workers, else now.
    void Prepare(const Sprite& sprite, int width, int height);
    // Turns finished rasters into textures; the owner calls it once a frame, before drawing.
    void Collect();
    // Waits for every raster asked of the workers, then collects them.
    void Finish();
    // Waits at most this long for the workers to finish what they were asked; whether they
    // did (Collect then takes the rasters).
    bool WaitForWorkers(std::chrono::steady_clock::duration longest);
    // Rasters asked of the workers and not yet collected.
    std::size_t Pending() const { return _pending.size(); }
    // 0 (the default) rasterises every picture on the calling thread.
    void SetWorkers(int count);
    int Workers() const { return static_cast<int>(_workers.size()); }
    // While set (with workers), Texture queues every miss and returns the nearest size held,
    // or null: a pass that only finds out what a frame will draw.
    void SetQueueMisses(bool queue) { _queueMisses = queue; }

    std::size_t Count() const { return _textures.size(); }
    // Bytes of texture memory the cached textures take.
    std::size_t Bytes() const { return _bytes; }

private:
    struct Key {
        std::string Path;
        int Width = 0;
        int Height = 0;
    };
    // A key that borrows its path: lookups copy no string.
    struct KeyView {
        std::string_view Path;
        int Width = 0;
        int Height = 0;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (const int c = std::string_view(a.Path).compare(b.Path); c != 0)
                return c < 0;
            return a.Width != b.Width ? a.Width < b.Width : a.Height < b.Height;
        }
    };
    struct Entry {
        Key Name;
        TexturePtr Texture;
        std::size_t Bytes;
        PictureCoverage Coverage;
    };
    struct Raster {
        Key Name;
        SurfacePtr Pixels;
        PictureCoverage Coverage;
    };
    using Index = std::map<Key, std::list<Entry>::iterator, KeyLess>;

    static KeyView KeyOf(const Sprite& sprite, int width, int height);
    Entry* Find(const KeyView& key);
    // The cached texture of the same picture whose size is nearest; null when none.
    Entry* Nearest(const KeyView& key);
    Entry* Add(Key key, SurfacePtr pixels, PictureCoverage coverage);
    PictureCoverage Measure(SDL_Surface* pixels) const;
    void Queue(const KeyView& key);
    void Work(std::stop_token stop);
    void Evict();

    SDL_Renderer* _renderer;
    std::list<Entry> _textures;  // most recently used first
    Index _index;
    std::size_t _bytes = 0;
    bool _queueMisses = false;
    std::atomic<bool> _measuresCoverage{false};

    // Main thread: what the workers were asked for and not yet collected.
    std::set<Key, KeyLess> _pending;
    // Shared with the workers, under _mutex.
    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _finished;
    std::deque<Key> _queue;
    std::vector<Raster> _done;
    int _busy = 0;
    std::vector<std::jthread> _workers;
};

// The picture's pixels at a size: an SVG rasterised (a large one in bands of rows, on
// threads of their own), a PNG as it is; null when the file cannot be read. Safe on any
// thread.
SurfacePtr RasterisePicture(std::string_view path, bool isVector, int width, int height);

}  // namespace Engine
