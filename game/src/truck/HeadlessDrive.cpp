/*
 * Runs the game world from a clock that is moved by hand, so each frame lasts FrameSeconds however
 * long it takes to compute. The constructor adds physics and rendering to the world and registers
 * loaders and components, which have to be known before LoadScene brings in a scene that uses
 * them.
 */
#include "game/src/truck/HeadlessDrive.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "game/src/GameComponents.h"

namespace Gravlen {

HeadlessDrive::HeadlessDrive(const std::filesystem::path& assetsRoot, std::uint64_t seed,
                             std::unique_ptr<Engine::IRenderTarget> target) {
    Engine::WorldOptions options;
    options.Clock = &_clock;
    options.AssetsRoot = assetsRoot;
    options.Seed = seed;
    _world = std::make_unique<Engine::World>(options);
    _world->AddSystem(std::make_unique<Engine::Physics2D>());
    _world->AddSystem(std::make_unique<Engine::RenderSystem>(std::move(target)));
    Engine::RegisterSpriteLoader(_world->Assets());
    Engine::RegisterAudioClipLoader(_world->Assets());
    Engine::RegisterAudioComponents(_world->Registry());
    Engine::RegisterPhysicsComponents(_world->Registry());
    Engine::RegisterRenderComponents(_world->Registry());
    RegisterGameComponents(_world->Registry());
}

// Quits while the world is still whole, before the members are destroyed.
HeadlessDrive::~HeadlessDrive() {
    _world->ApplicationQuit();
}

void HeadlessDrive::LoadScene(const std::string& sceneFile) {
    Engine::SceneEntry entry;
    entry.Name = std::filesystem::path(sceneFile).stem().string();
    entry.File = _world->Assets().Root() / sceneFile;
    _world->Scenes().AddScene(std::move(entry));
    // The entry just added sits last, so repeated calls each load their own scene.
    _world->Scenes().LoadScene(_world->Scenes().SceneCount() - 1);
    Frame();
}

void HeadlessDrive::Frame() {
    // The clock moves first, so the world's frame already sees the new time.
    _clock.AdvanceSeconds(FrameSeconds);
    _world->Frame();
}

}  // namespace Gravlen
