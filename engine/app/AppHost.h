#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "platform/MainThreadDispatcher.h"

namespace Platform {
class ManualClock;
class SettingsStore;
}  // namespace Platform

namespace Engine {

class RenderSystem;
class UiSystem;
class InputSystem;
class GameWindow;
class FramePacer;

// Hosts one run of the main loop, in a window or headless (see HeadlessRunner.h). Builds the
// world with the standard systems (StandardWorld.h), registers the engine's components and
// the game's, loads build index 0 and runs until quit.
//
// The window build paces its frames to the world's target frame rate; minimising the window
// or losing focus pauses the application (resumed when it comes back) and, like quitting,
// writes the settings store to disk. F3 (or --debug-physics) draws the physics shapes.
class AppHost {
public:
    using Registration = std::function<void(ComponentRegistry& registry)>;

    // builtInAssets: the assets folder used when the options name none.
    AppHost(AppOptions options, std::filesystem::path builtInAssets);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // The whole run; returns the exit status (0 done, 1 failed while running, 2 bad script).
    // Errors are logged.
    int Run(const Registration& registerGame);

    // The pieces of Run, for tests: Setup builds everything and loads build index 0
    // (throws on failure); RunLoop runs the frames and the end of the run.
    void Setup(const Registration& registerGame);
    int RunLoop();
    // One frame of the loop, after Setup; headless, the fixed clock moves one frame first.
    void Step();
    // The end of a run driven by Step: the quit reaches the game and its settings reach disk.
    void Close();
    World& GetWorld() const { return *_world; }
    // The window of the window build (null headless), once Setup has run.
    GameWindow* Window() const;
    // Null headless: those runs are never paced.
    const FramePacer* Pacer() const { return _pacer.get(); }

private:
    class WindowSession;
    void BuildSystems(bool needsPictures);
    ScriptHooks MakeScriptHooks();
    void ConnectWindowInput();
    void Finish();
    void FlushSettings();

    AppOptions _options;
    std::filesystem::path _assets;
    std::unique_ptr<WindowSession> _windowSession;
    std::unique_ptr<FramePacer> _pacer;
    std::unique_ptr<Platform::ManualClock> _manualClock;
    std::unique_ptr<Platform::SettingsStore> _settings;
    std::unique_ptr<Platform::MainThreadDispatcher> _dispatcher;
    std::unique_ptr<World> _world;
    // The world and its dispatcher are current from their creation to the host's end, so
    // registrations and static game state already see them.
    std::unique_ptr<World::Scope> _worldScope;
    std::unique_ptr<Platform::MainThreadDispatcher::Scope> _dispatcherScope;
    RenderSystem* _render = nullptr;
    UiSystem* _ui = nullptr;
    InputSystem* _input = nullptr;
    ScriptRunner* _script = nullptr;
};

}  // namespace Engine
