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

// A whole number of pixels ("640", "640px") of an attribute of the <svg> tag.
std::optional<int> WholePixels(std::string_view tag, std::string_view attribute) {
    for (std::size_t at = tag.find(attribute); at != std::string_view::npos;
         at = tag.find(attribute, at + 1)) {
        const std::size_t quote = at + attribute.size();
        // " width=" is not "stroke-width="; the value is in double quotes.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) ||
            tag.substr(quote, 2) != "=\"")
            continue;
        const std::size_t end = tag.find('"', quote + 2);
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view value = tag.substr(quote + 2, end - quote - 2);
        if (value.size() > 2 && value.substr(value.size() - 2) == "px")
            value.remove_suffix(2);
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
    return std::nullopt;
}

}  // namespace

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

std::shared_ptr<Sprite> Sprite::FromFile(std::string name, const std::string& path) {
    const auto dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    if (ext != ".svg" && ext != ".png")
        return nullptr;
    auto fail = [&path](const std::string& reason) {
        Platform::Log::Error("Sprite " + path + " cannot be read: " + reason);
        return nullptr;
    };
    std::optional<std::pair<int, int>> size;
    if (ext == ".svg") {
        // The natural size as the tag declares it; the picture is still parsed (at one pixel,
        // which costs next to nothing) so that a broken file is reported now, not drawn blank.
        std::string text;
        try {
            text = Platform::Files::ReadAllText(path);
        } catch (const Platform::FileError& error) {
            return fail(error.what());
        }
        if ((size = SvgDeclaredSize(text))) {
            RwPtr file(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
            SurfacePtr check(file ? IMG_LoadSizedSVG_RW(file.get(), 1, 1) : nullptr);
            if (!check)
                return fail(IMG_GetError());
        }
    }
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
    return sprite;
}

void RegisterSpriteLoader(AssetStore& store) {
    store.RegisterLoader<Sprite>([](AssetStore& s, const std::string& name) {
        const auto path = s.Resolve(name);
        return path ? Sprite::FromFile(name, path->string()) : nullptr;
    });
}

}  // namespace Engine
