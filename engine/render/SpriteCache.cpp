/*
 * Turns sprites into SDL textures at the size they are drawn and keeps them, most recently used
 * first, within limits on count and bytes. A request is looked up by path and rounded size; on a
 * miss the picture is rasterised at once, or queued for worker threads while the nearest cached
 * size stands in. Workers produce only surfaces and coverage: Collect, on the caller's side, makes
 * textures of them, so it must be called for queued pictures to appear. The mutex guards the
 * queue, the finished results and the busy count; the index, the texture list and the pending set
 * are used without it and belong to the calling thread.
 */
#include "engine/render/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/render/SvgGradientUnits.h"
#include "platform/Files.h"

namespace Engine {

namespace {
constexpr std::size_t MaxTextures = 256;
// Enough for every picture of a frame on a large tablet screen, with room to spare.
constexpr std::size_t MaxBytes = 96u << 20;
constexpr int SizeStep = 4;
constexpr int MaxSide = 4096;

// Rounds up to a multiple of SizeStep so that nearly equal sizes share one texture: 101 becomes
// 104 / 4 * 4 = 104, and 100 stays 100. Anything above MaxSide is cut to 4096.
int RoundSize(int v) {
    return std::clamp((v + SizeStep - 1) / SizeStep * SizeStep, 1, MaxSide);
}
}  // namespace

namespace {

// Pictures of at least this many pixels are rasterised in bands of rows on several threads.
constexpr long BandedPixels = 512L * 512;
// A band has at least this many rows, so 300 rows allow 3 bands and fewer than 192 are not split.
constexpr int MinBandRows = 96;
constexpr int MaxBands = 4;

// The stream reads the text in place, so the memory behind the view must stay valid until the call
// returns. Null when the stream cannot be opened or the decoder fails.
SurfacePtr DecodeSvg(std::string_view svg, int width, int height) {
    RwPtr rw(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    return SurfacePtr(rw ? IMG_LoadSizedSVG_RW(rw.get(), width, height) : nullptr);
}

// The root element's frame: its start tag and its plain width, height and viewBox.
struct SvgFrame {
    std::size_t TagBegin = 0;
    std::size_t TagEnd = 0;  // past the '>'
    float Width = 0, Height = 0;
    float Box[4] = {};
};

// The result is a view into the tag itself; BandOf relies on that to work out where the attribute
// stands.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        const std::size_t open = at + name.size();
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) ||
            tag.compare(open, 2, "=\"") != 0)
            continue;
        const std::size_t close = tag.find('"', open + 2);
        if (close == std::string_view::npos)
            return std::nullopt;
        return tag.substr(open + 2, close - open - 2);
    }
    return std::nullopt;
}

// Plain numbers only, separated by spaces or commas: units would need the decoder's rules.
bool ReadNumbers(std::string_view text, float* out, int count) {
    // The copy gives strtof the terminating zero that a view does not promise.
    std::string owned(text);
    for (char& c : owned)
        if (c == ',')
            c = ' ';
    const char* at = owned.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(at, &end);
        // No progress means a number is missing. On failure the numbers read so far stay in the
        // output, so callers must not use it then.
        if (end == at)
            return false;
        at = end;
    }
    while (std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    // Anything left over fails the whole text: "640px" reads 640 and then stops at "px".
    return *at == '\0';
}

std::optional<SvgFrame> ReadFrame(std::string_view svg) {
    SvgFrame frame;
    frame.TagBegin = svg.find("<svg");
    if (frame.TagBegin == std::string_view::npos)
        return std::nullopt;
    frame.TagEnd = svg.find('>', frame.TagBegin);
    if (frame.TagEnd == std::string_view::npos)
        return std::nullopt;
    ++frame.TagEnd;
    const std::string_view tag = svg.substr(frame.TagBegin, frame.TagEnd - frame.TagBegin);
    const auto width = Attribute(tag, "width");
    const auto height = Attribute(tag, "height");
    const auto box = Attribute(tag, "viewBox");
    // Zero or negative sizes are refused, because the band arithmetic divides by the width and
    // height. The viewBox origin may be negative.
    if (!width || !height || !box || !ReadNumbers(*width, &frame.Width, 1) ||
        !ReadNumbers(*height, &frame.Height, 1) || !ReadNumbers(*box, frame.Box, 4) ||
        frame.Width <= 0 || frame.Height <= 0 || frame.Box[2] <= 0 || frame.Box[3] <= 0)
        return std::nullopt;
    return frame;
}

// The same picture with its frame over rows [top, bottom) of it drawn at this scale.
std::string BandOf(std::string_view svg, const SvgFrame& frame, float scale, int top, int bottom) {
    // Converts pixel rows to the frame's units, then to viewBox units. With height 1000, a viewBox
    // 500 high and scale 2, rows 500 to 1000 are 250 units tall; at 0.5 box units each, the band's
    // viewBox starts 125 below the original top and is 125 high.
    const float rows = static_cast<float>(bottom - top) / scale;
    const float boxPerUnit = frame.Box[3] / frame.Height;
    char attributes[200];
    // Nine significant digits carry a float through text unchanged. The six numbers take at most
    // 15 characters each, so they fit the buffer with the fixed text.
    std::snprintf(attributes, sizeof attributes,
                  " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                  static_cast<double>(frame.Width), static_cast<double>(rows),
                  static_cast<double>(frame.Box[0]),
                  static_cast<double>(frame.Box[1] + static_cast<float>(top) / scale * boxPerUnit),
                  static_cast<double>(frame.Box[2]), static_cast<double>(rows * boxPerUnit));
    // The root tag without its own frame, the band's in its place.
    std::string tag(svg.substr(frame.TagBegin + 4, frame.TagEnd - frame.TagBegin - 4));
    // ReadFrame has already found all three attributes, so the value is there. Each is looked up
    // afresh because the erase before it shifts the text and invalidates earlier views.
    for (const std::string_view name : {"width", "height", "viewBox"}) {
        const auto value = Attribute(tag, name);
        const std::size_t begin = static_cast<std::size_t>(value->data() - tag.data()) -
                                  name.size() - 3;  // the space, the name, '="'
        tag.erase(begin, name.size() + 3 + value->size() + 1);
    }
    std::string band;
    band.reserve(svg.size() + sizeof attributes);
    band.append(svg.substr(0, frame.TagBegin)).append("<svg").append(attributes).append(tag);
    band.append(svg.substr(frame.TagEnd));
    return band;
}

// A large picture cut into bands of rows, each decoded on a thread of its own and copied into
// one surface; null when the picture is small, has no plain frame or a band failed.
SurfacePtr DecodeInBands(std::string_view svg, int width, int height) {
    // Small pictures are left to the plain decoder, whose single pass is simpler than starting
    // threads.
    if (static_cast<long>(width) * height < BandedPixels)
        return nullptr;
    const auto frame = ReadFrame(svg);
    if (!frame)
        return nullptr;
    // The decoder's own scale and size: the picture fitted into the size asked.
    const float scale = std::min(static_cast<float>(width) / frame->Width,
                                 static_cast<float>(height) / frame->Height);
    // The fitted size can be smaller than the one asked: a 400 by 200 frame in 1000 by 1000 has
    // scale 2.5 and gives 1000 by 500.
    const int w = static_cast<int>(std::ceil(frame->Width * scale));
    const int h = static_cast<int>(std::ceil(frame->Height * scale));
    // hardware_concurrency may return 0 when it is unknown; that falls below 2 and leaves the
    // picture to the plain decoder.
    const int bands = std::min(
        {MaxBands, static_cast<int>(std::thread::hardware_concurrency()), h / MinBandRows});
    if (bands < 2 || w <= 0)
        return nullptr;
    std::vector<SurfacePtr> parts(static_cast<std::size_t>(bands));
    // A band ends where the next begins, so rows are neither skipped nor repeated: 500 rows in 4
    // bands start at 0, 125, 250 and 375.
    auto top = [&](int band) { return h * band / bands; };
    {
        // The block's end joins the threads, so the parts are complete before they are read below.
        // Each band writes its own element, which needs no lock. The threads hold copies of the
        // lambda, and what it refers to lives outside this block.
        std::vector<std::jthread> helpers;
        auto decode = [&](int band) {
            parts[static_cast<std::size_t>(band)] =
                DecodeSvg(BandOf(svg, *frame, scale, top(band), top(band + 1)), width,
                          top(band + 1) - top(band));
        };
        for (int band = 1; band < bands; ++band) {
            try {
                helpers.emplace_back(decode, band);
            } catch (const std::system_error&) {
                decode(band);  // no thread to spare: here, then
            }
        }
        decode(0);
    }
    SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!whole)
        return nullptr;
    for (int band = 0; band < bands; ++band) {
        SDL_Surface* part = parts[static_cast<std::size_t>(band)].get();
        // The rows are copied as raw bytes, so a band in another pixel format cannot be used; the
        // caller then decodes the picture whole.
        if (!part || part->format->format != SDL_PIXELFORMAT_RGBA32)
            return nullptr;
        // The decoder rounds sizes itself, so a part may differ from its planned size; the smaller
        // of the two keeps the copy inside both surfaces. Rows go one at a time because the
        // pitches may differ.
        const int rows = std::min(part->h, top(band + 1) - top(band));
        const std::size_t bytes = static_cast<std::size_t>(std::min(part->w, w)) * 4;
        for (int y = 0; y < rows; ++y)
            std::memcpy(static_cast<Uint8*>(whole->pixels) + (top(band) + y) * whole->pitch,
                        static_cast<const Uint8*>(part->pixels) + y * part->pitch, bytes);
    }
    return whole;
}

}  // namespace

// Null when the file cannot be read or decoded. The size asked matters only to a vector picture;
// another comes back at its own size.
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
    // Null here can mean small, unsuitable or failed, and in each case the single decode below
    // still gets its try.
    if (SurfacePtr banded = DecodeInBands(svg, width, height))
        return banded;
    return DecodeSvg(svg, width, height);
}

// Cuts the picture into upright strips and finds in each the rows that show anything and the
// opaque run at their bottom. Of 100 rows with 30 clear, 10 partly clear and 60 opaque, Top is 30,
// Solid 40 and End 100. Surfaces without four-byte pixels and an alpha channel, or that need
// locking, give an empty result.
PictureCoverage MeasureCoverage(SDL_Surface* pixels) {
    PictureCoverage coverage;
    if (!pixels || pixels->format->BytesPerPixel != 4 || pixels->format->Amask == 0 ||
        SDL_MUSTLOCK(pixels))
        return coverage;
    const int w = pixels->w, h = pixels->h;
    const Uint32 mask = pixels->format->Amask;
    coverage.Width = w;
    coverage.Height = h;
    // Rounding the division up keeps the number of strips within MaxCoverageStrips however wide
    // the picture is.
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
        // In a wholly clear strip Top runs to the height, so Top, Solid and End all equal it and
        // both later loops stop at once.
        while (s.Top < h && !anySeen(s.Top, x0, x1))
            ++s.Top;
        s.End = h;
        while (s.End > s.Top && !anySeen(s.End - 1, x0, x1))
            --s.End;
        s.Solid = s.End;
        while (s.Solid > s.Top && allOpaque(s.Solid - 1, x0, x1))
            --s.Solid;
        if (s.Solid < s.End) {
            // Flat means that the whole opaque run repeats one pixel value exactly; only then is
            // Color filled in.
            const Uint32 first = row(s.Solid)[x0];
            s.Flat = true;
            for (int y = s.Solid; y < s.End && s.Flat; ++y)
                s.Flat =
                    std::all_of(row(y) + x0, row(y) + x1, [&](Uint32 p) { return p == first; });
            if (s.Flat)
                SDL_GetRGBA(first, pixels->format, &s.Color.r, &s.Color.g, &s.Color.b, &s.Color.a);
        }
        coverage.Strips.push_back(s);
    }
    return coverage;
}

SpriteCache::~SpriteCache() {
    _workers.clear();  // joined before the queue they read goes
}

void SpriteCache::SetWorkers(int count) {
    // Queued work is finished by the old threads before they are joined. With a count of zero
    // later misses are rasterised on the calling thread.
    Finish();
    _workers.clear();
    for (int i = 0; i < count; ++i)
        _workers.emplace_back([this](std::stop_token stop) { Work(stop); });
}

// A PNG has one entry whatever size is asked, under 0 by 0. Rounded sizes are at least 1, so a
// vector key never takes that form.
SpriteCache::KeyView SpriteCache::KeyOf(const Sprite& sprite, int width, int height) {
    return sprite.IsVector ? KeyView{sprite.Path, RoundSize(width), RoundSize(height)}
                           : KeyView{sprite.Path, 0, 0};
}

SpriteCache::Entry* SpriteCache::Find(const KeyView& key) {
    const auto hit = _index.find(key);
    if (hit == _index.end())
        return nullptr;
    // Moves the entry to the front as most recently used. Splicing keeps list iterators valid, so
    // the index needs no update.
    _textures.splice(_textures.begin(), _textures, hit->second);
    return &*hit->second;
}

// Relies on the index sorting by path first, which puts all sizes of a picture side by side from 0
// by 0 on. For 200 by 100, a cached 180 by 92 is 28 away and beats 240 by 120, which is 60 away.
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

// Returns null for an empty size, a failed picture, or one just queued with no other size to show.
// The texture and the coverage belong to the cache entry and are gone once it is evicted, so they
// should not be kept across calls that may add entries.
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
        // Measured before the surface is moved into Add. A failure stores nothing, so the next
        // request tries again.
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
    // Workers read this flag as well, hence the atomic; relaxed order is enough because no other
    // data depends on it.
    return _measuresCoverage.load(std::memory_order_relaxed) ? MeasureCoverage(pixels)
                                                             : PictureCoverage{};
}

void SpriteCache::Prepare(const Sprite& sprite, int width, int height) {
    if (!_renderer || width <= 0 || height <= 0)
        return;
    const KeyView key = KeyOf(sprite, width, height);
    // Looks in the index directly, so preparing a cached picture does not count as a use and
    // leaves its place in the eviction order alone.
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
    // A key stays pending until Collect takes its result, so a picture asked for on every frame is
    // queued once.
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
    // A stop request ends the wait, but the loop goes on while the queue holds anything, so
    // joining a worker can take as long as the pictures still queued.
    while (_wake.wait(lock, stop, [this] { return !_queue.empty(); })) {
        Key key = std::move(_queue.front());
        _queue.pop_front();
        // Raised under the same lock as the removal from the queue; otherwise Finish could see an
        // empty queue and nobody busy while this picture is still being made.
        ++_busy;
        lock.unlock();
        // Only vector pictures are queued: a PNG has one size.
        SurfacePtr pixels = RasterisePicture(key.Path, true, key.Width, key.Height);
        PictureCoverage coverage = Measure(pixels.get());
        lock.lock();
        // The result is stored before the busy count drops, so whoever sees the workers idle also
        // finds every result in _done.
        _done.push_back({std::move(key), std::move(pixels), std::move(coverage)});
        --_busy;
        _finished.notify_all();
    }
}

void SpriteCache::Collect() {
    std::vector<Raster> done;
    {
        std::lock_guard lock(_mutex);
        // Taking the whole list at once keeps the lock short; textures are then made without
        // holding up the workers.
        done.swap(_done);
    }
    for (Raster& raster : done) {
        // Cleared for a failed picture too, so that it can be queued again. The key may meanwhile
        // have been added by a direct rasterisation in Texture, and then this result is dropped.
        _pending.erase(raster.Name);
        if (_index.find(raster.Name) == _index.end())
            Add(std::move(raster.Name), std::move(raster.Pixels), std::move(raster.Coverage));
    }
}

void SpriteCache::Finish() {
    {
        // The lock ends with this block because Collect takes the same mutex.
        std::unique_lock lock(_mutex);
        _finished.wait(lock, [this] { return _queue.empty() && _busy == 0; });
    }
    Collect();
}

// True when the workers went idle in time, false when the wait ran out. The results stay in _done
// until Collect is called.
bool SpriteCache::WaitForWorkers(std::chrono::steady_clock::duration longest) {
    std::unique_lock lock(_mutex);
    return _finished.wait_for(lock, longest, [this] { return _queue.empty() && _busy == 0; });
}

// The key must not be in the index yet, which the callers check; a second entry would leave the
// first in the list with nothing pointing to it. List nodes do not move, so the coverage address
// given to the texture stays good.
SpriteCache::Entry* SpriteCache::Add(Key key, SurfacePtr pixels, PictureCoverage coverage) {
    if (!pixels)
        return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, pixels.get()));
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Counts four bytes a pixel, so 1024 by 512 is 2 MiB.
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
        // The back is the least recently used. The index entry goes first, while the name it is
        // found by still exists. Two textures of 4096 by 4096 take 128 MiB, so the older goes; one
        // alone stays even above the limit.
        _bytes -= _textures.back().Bytes;
        _index.erase(_textures.back().Name);
        _textures.pop_back();
    }
}

}  // namespace Engine
