#include "game/testsupport/HeadlessDrive.h"

#include "engine/app/StandardWorld.h"
#include "game/src/GameComponents.h"

namespace Gravlen {

HeadlessDrive::HeadlessDrive(const std::filesystem::path& assetsRoot, std::uint64_t seed,
                             std::unique_ptr<Engine::IRenderTarget> target) {
    Engine::WorldOptions options;
    options.Clock = &_clock;
    options.AssetsRoot = assetsRoot;
    options.Seed = seed;
    _world = std::make_unique<Engine::World>(options);
    Engine::StandardSystemsOptions systems = Engine::HeadlessSystems(
        std::make_unique<Engine::HeadlessDeviceServices>(target->Width(), target->Height()), false);
    systems.Target = std::move(target);
    Engine::AddStandardSystems(*_world, std::move(systems));
    Engine::RegisterEngineComponents(_world->Registry());
    RegisterGameComponents(_world->Registry());
}

HeadlessDrive::~HeadlessDrive() {
    _world->ApplicationQuit();
}

void HeadlessDrive::LoadScene(const std::string& sceneFile) {
    Engine::SceneEntry entry;
    entry.Name = std::filesystem::path(sceneFile).stem().string();
    entry.File = _world->Assets().Root() / sceneFile;
    _world->Scenes().AddScene(std::move(entry));
    _world->Scenes().LoadScene(_world->Scenes().SceneCount() - 1);
    Frame();
}

void HeadlessDrive::Frame() {
    _clock.AdvanceSeconds(FrameSeconds);
    _world->Frame();
}

}  // namespace Gravlen
