/*
 * Turns an .svg or .png path into a Sprite that holds the picture's size and, for the plainest
 * SVGs, its gradient, but no pixels. SVG text is searched for tags and attributes directly,
 * without an XML parser, so the helpers accept a few exact spellings and answer none for others.
 * FromFile takes the declared size from the tag when it can and otherwise decodes the whole
 * picture to learn it. The loader registered at the end connects this to the asset store, which
 * supplies the path for a name.
 */
#include "engine/render/Sprite.h"

#include <SDL2/SDL_image.h>

#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/render/SdlHandles.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace Engine {

namespace {

// The double-quoted value of an attribute of a tag; " width=" is not "stroke-width=".
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view attribute) {
    for (std::size_t at = tag.find(attribute); at != std::string_view::npos;
         at = tag.find(attribute, at + 1)) {
        const std::size_t quote = at + attribute.size();
        // A match counts only with white space before it and =" right after it; otherwise the
        // search goes on one character later. The returned view points into the tag's text, so it
        // lives as long as that text.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) ||
            tag.substr(quote, 2) != "=\"")
            continue;
        const std::size_t end = tag.find('"', quote + 2);
        if (end == std::string_view::npos)
            return std::nullopt;
        return tag.substr(quote + 2, end - quote - 2);
    }
    return std::nullopt;
}

// A whole number of pixels ("640", "640px") of an attribute of the <svg> tag.
std::optional<int> WholePixels(std::string_view tag, std::string_view attribute) {
    std::optional<std::string_view> found = Attribute(tag, attribute);
    if (!found)
        return std::nullopt;
    std::string_view value = *found;
    // The size check leaves a bare "px" unstripped, and it then fails at the digit test.
    if (value.size() > 2 && value.substr(value.size() - 2) == "px")
        value.remove_suffix(2);
    // Six digits at most keep the sum at 999999 or below, so the int cannot overflow.
    if (value.empty() || value.size() > 6)
        return std::nullopt;
    int pixels = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        pixels = pixels * 10 + (c - '0');
    }
    return pixels;
}

// Reads the three pairs of hex digits at offsets 1, 3 and 5. "#604830" gives 6 * 16 + 0 = 96, then
// 72 and 48. Upper and lower case both work; short forms such as "#fff" and colour names give
// none.
std::optional<Color> HexColor(std::optional<std::string_view> text) {
    if (!text || text->size() != 7 || (*text)[0] != '#')
        return std::nullopt;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (char c : text->substr(1 + 2 * i, 2)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
            value = value * 16 + (std::isdigit(static_cast<unsigned char>(c))
                                      ? c - '0'
                                      : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        }
        parts[i] = value;
    }
    return Color::FromBytes(parts[0], parts[1], parts[2]);
}

}  // namespace

// The view of the tag stops before its '>', so attributes of later elements cannot be mistaken for
// the root's. A zero side counts as undeclared.
std::optional<std::pair<int, int>> SvgDeclaredSize(std::string_view svg) {
    const std::size_t start = svg.find("<svg");
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t end = svg.find('>', start);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view tag = svg.substr(start, end - start);
    const auto width = WholePixels(tag, "width");
    const auto height = WholePixels(tag, "height");
    if (!width || !height || *width == 0 || *height == 0)
        return std::nullopt;
    return std::make_pair(*width, *height);
}

// Works as a whitelist: it walks from one '<' to the next and gives up at the first tag it does
// not know, so a picture with more in it is never reduced to two colours. Even an XML comment ends
// the walk with none, which merely costs the shortcut.
std::optional<VerticalGradient> SvgVerticalGradient(std::string_view svg) {
    const auto size = SvgDeclaredSize(svg);
    if (!size)
        return std::nullopt;
    std::optional<Color> stops[2];
    std::string_view gradientId, fill;
    int rects = 0;
    for (std::size_t open = svg.find('<'); open != std::string_view::npos;
         open = svg.find('<', open + 1)) {
        const std::size_t close = svg.find('>', open);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view tag = svg.substr(open, close - open);
        if (tag.starts_with("</") || tag.starts_with("<?") || tag.starts_with("<svg") ||
            tag.starts_with("<defs"))
            continue;
        if (tag.starts_with("<linearGradient ")) {
            // An absent attribute compares unequal to "0" or "1", so the direction must be written
            // out in full; defaults are not assumed.
            if (!gradientId.empty() || Attribute(tag, "x1") != "0" || Attribute(tag, "y1") != "0" ||
                Attribute(tag, "x2") != "0" || Attribute(tag, "y2") != "1" ||
                Attribute(tag, "gradientTransform") || Attribute(tag, "gradientUnits"))
                return std::nullopt;
            gradientId = Attribute(tag, "id").value_or("");
        } else if (tag.starts_with("<stop ")) {
            const auto offset = Attribute(tag, "offset");
            // Offsets must be spelled exactly "0" or "1"; "0%" or "1.0" gives -1 and refuses the
            // picture. The condition below also stores the colour, and a second stop at the same
            // offset is refused.
            const int index = offset == "0" ? 0 : offset == "1" ? 1 : -1;
            if (index < 0 || stops[index] || Attribute(tag, "stop-opacity") ||
                !(stops[index] = HexColor(Attribute(tag, "stop-color"))))
                return std::nullopt;
        } else if (tag.starts_with("<rect ")) {
            const auto zero = [&](std::string_view name) {
                const auto value = Attribute(tag, name);
                return !value || value == "0";
            };
            // The size comparison also refuses a rectangle without a readable width or height,
            // since an empty optional differs from a number. A missing x or y passes as zero.
            if (++rects > 1 || !zero("x") || !zero("y") ||
                WholePixels(tag, "width") != size->first ||
                WholePixels(tag, "height") != size->second || Attribute(tag, "opacity") ||
                Attribute(tag, "fill-opacity") || Attribute(tag, "transform") ||
                Attribute(tag, "stroke"))
                return std::nullopt;
            fill = Attribute(tag, "fill").value_or("");
        } else {
            return std::nullopt;  // any other shape or feature
        }
    }
    // Tags may come in either order, so whether the fill names the gradient is checked after the
    // walk: id "sky" needs the fill "url(#sky)".
    if (rects != 1 || gradientId.empty() || !stops[0] || !stops[1] ||
        fill != "url(#" + std::string(gradientId) + ")")
        return std::nullopt;
    return VerticalGradient{*stops[0], *stops[1]};
}

std::shared_ptr<Sprite> Sprite::FromFile(std::string name, const std::string& path) {
    // The extension keeps its dot and is compared case-sensitively, so "truck.PNG" is refused,
    // without a log line.
    const auto dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    if (ext != ".svg" && ext != ".png")
        return nullptr;
    auto fail = [&path](const std::string& reason) {
        Platform::Log::Error("Sprite " + path + " cannot be read: " + reason);
        return nullptr;
    };
    std::optional<std::pair<int, int>> size;
    std::optional<VerticalGradient> gradient;
    if (ext == ".svg") {
        // The natural size as the tag declares it; the picture is still parsed (at one pixel,
        // which costs next to nothing) so that a broken file is reported now, not drawn blank.
        std::string text;
        try {
            text = Platform::Files::ReadAllText(path);
        } catch (const Platform::FileError& error) {
            return fail(error.what());
        }
        gradient = SvgVerticalGradient(text);
        // The stream reads the text in place, so the text has to outlive it. Without a declared
        // size this check is skipped, because the full load further down both measures the picture
        // and reports a broken file.
        if ((size = SvgDeclaredSize(text))) {
            RwPtr file(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
            SurfacePtr check(file ? IMG_LoadSizedSVG_RW(file.get(), 1, 1) : nullptr);
            if (!check)
                return fail(IMG_GetError());
        }
    }
    // Reached by a PNG and by an SVG whose tag gives no whole pixel size; the decoder's natural
    // size is used instead.
    if (!size) {
        SurfacePtr natural(IMG_Load(path.c_str()));
        if (!natural)
            return fail(IMG_GetError());
        size = std::make_pair(natural->w, natural->h);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->Path = path;
    sprite->IsVector = ext == ".svg";
    sprite->PixelWidth = size->first;
    sprite->PixelHeight = size->second;
    sprite->Gradient = gradient;
    return sprite;
}

void RegisterSpriteLoader(AssetStore& store) {
    // A name that resolves to no path gives null here, before FromFile is tried.
    store.RegisterLoader<Sprite>([](AssetStore& s, const std::string& name) {
        const auto path = s.Resolve(name);
        return path ? Sprite::FromFile(name, path->string()) : nullptr;
    });
}

}  // namespace Engine
