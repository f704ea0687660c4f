/*
 * Builds a world on a hand-stepped clock, fills it with headless systems and both component sets,
 * then loads a scene and steps it. The systems and components must be in place before a scene is
 * loaded.
 */
#include "game/testsupport/HeadlessDrive.h"

#include "engine/app/StandardWorld.h"
#include "game/src/GameComponents.h"

namespace Gravlen {

HeadlessDrive::HeadlessDrive(const std::filesystem::path& InAssetsRoot, std::uint64_t InSeed,
                             std::unique_ptr<Engine::IRenderTarget> InTarget) {
    Engine::WorldOptions options;
    options.Clock = &_clock;
    options.AssetsRoot = InAssetsRoot;
    options.Seed = InSeed;
    _world = std::make_unique<Engine::World>(options);
    // Reads the target's size, so this has to come before the target is moved into the options
    // below.
    Engine::StandardSystemsOptions systems = Engine::HeadlessSystems(
        std::make_unique<Engine::HeadlessDeviceServices>(InTarget->Width(), InTarget->Height()),
        false);
    systems.Target = std::move(InTarget);
    Engine::AddStandardSystems(*_world, std::move(systems));
    Engine::RegisterEngineComponents(_world->Registry());
    RegisterGameComponents(_world->Registry());
}

HeadlessDrive::~HeadlessDrive() {
    // Runs while the world and its clock still exist; the members are destroyed only after this
    // body.
    _world->ApplicationQuit();
}

void HeadlessDrive::LoadScene(const std::string& InSceneFile) {
    Engine::SceneEntry entry;
    entry.Name = std::filesystem::path(InSceneFile).stem().string();
    entry.File = _world->Assets().Root() / InSceneFile;
    _world->Scenes().AddScene(std::move(entry));
    // The count minus one picks the entry just added, so a second call loads its own scene and not
    // the first one.
    _world->Scenes().LoadScene(_world->Scenes().SceneCount() - 1);
    Frame();
}

void HeadlessDrive::Frame() {
    // The clock moves first, so the frame that follows sees 1/60 s of new time.
    _clock.AdvanceSeconds(FrameSeconds);
    _world->Frame();
}

}  // namespace Gravlen
