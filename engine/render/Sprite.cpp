#include "engine/render/Sprite.h"

#include <SDL2/SDL_image.h>

#include "engine/core/Assets.h"
#include "engine/render/SdlHandles.h"
#include "platform/Log.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::FromFile(std::string name, const std::string& path) {
    const auto dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    if (ext != ".svg" && ext != ".png")
        return nullptr;
    SurfacePtr natural(IMG_Load(path.c_str()));
    if (!natural) {
        Platform::Log::Error("Sprite " + path + " cannot be read: " + IMG_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->Path = path;
    sprite->IsVector = ext == ".svg";
    sprite->PixelWidth = natural->w;
    sprite->PixelHeight = natural->h;
    return sprite;
}

void RegisterSpriteLoader(AssetStore& store) {
    store.RegisterLoader<Sprite>([](AssetStore& s, const std::string& name) {
        const auto path = s.Resolve(name);
        return path ? Sprite::FromFile(name, path->string()) : nullptr;
    });
}

}  // namespace Engine
