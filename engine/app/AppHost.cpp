#include "engine/app/AppHost.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/TreeDump.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Settings.h"

namespace Engine {

namespace {

constexpr double HeadlessFrameSeconds = 1.0 / 60.0;
constexpr int ReferenceWidth = 1280;
constexpr int ReferenceHeight = 720;

}  // namespace

// SDL with a window, for the window build; closed in reverse order.
class AppHost::SdlSession {
public:
    SdlSession() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
            throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
        _window.reset(SDL_CreateWindow("Gravlen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       ReferenceWidth, ReferenceHeight,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!_window) {
            std::string error = SDL_GetError();
            SDL_Quit();
            throw std::runtime_error("SDL_CreateWindow: " + error);
        }
    }
    ~SdlSession() {
        _window.reset();
        SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    SDL_Window* Window() const { return _window.get(); }

private:
    WindowPtr _window;
};

AppHost::AppHost(AppOptions options, std::filesystem::path builtInAssets)
    : _options(std::move(options)),
      _assets(_options.AssetsFolder.empty() ? std::move(builtInAssets) : _options.AssetsFolder) {}

AppHost::~AppHost() {
    // The world (and its systems) before the SDL window they draw on.
    _dispatcherScope.reset();
    _worldScope.reset();
    _world.reset();
    _dispatcher.reset();
    _sdl.reset();
}

int AppHost::Run(const Registration& registerGame) {
    try {
        Setup(registerGame);
    } catch (const ScriptError& error) {
        Platform::Log::Error(error.what());
        return 2;
    } catch (const std::exception& error) {
        Platform::Log::Error(error.what());
        return 1;
    }
    return RunLoop();
}

void AppHost::Setup(const Registration& registerGame) {
    std::vector<ScriptCommand> commands;
    std::string scriptName = _options.ScriptFile.generic_string();
    if (!_options.ScriptFile.empty()) {
        std::string text;
        try {
            text = Platform::Files::ReadAllText(_options.ScriptFile);
        } catch (const Platform::FileError& error) {
            throw ScriptError(scriptName, 0, error.what());
        }
        commands = ParseScript(text, scriptName);
    }
    bool needsPictures = !_options.ScreenshotFile.empty();
    for (const auto& c : commands)
        needsPictures = needsPictures || c.Op == ScriptOp::Screenshot;

    WorldOptions worldOptions;
    if (_options.Headless) {
        _manualClock = std::make_unique<Platform::ManualClock>();
        worldOptions.Clock = _manualClock.get();
        // Headless runs keep their settings in memory unless given a folder of their own:
        // they never touch the player's.
        if (_options.DataFolder.empty()) {
            _settings = std::make_unique<Platform::SettingsStore>();
        } else {
            Platform::Files::CreateDirectories(_options.DataFolder);
            _settings =
                std::make_unique<Platform::SettingsStore>(_options.DataFolder / "settings.json");
        }
    } else {
        _sdl = std::make_unique<SdlSession>();
        _settings = std::make_unique<Platform::SettingsStore>(
            Platform::Files::PersistentDataPath() / "settings.json");
    }
    const Platform::IClock& clock =
        worldOptions.Clock ? *worldOptions.Clock : Platform::SystemClock::Shared();
    _dispatcher = std::make_unique<Platform::MainThreadDispatcher>(clock);
    worldOptions.Dispatcher = _dispatcher.get();
    worldOptions.Settings = _settings.get();
    worldOptions.AssetsRoot = _assets;
    worldOptions.Seed = _options.Seed.value_or(_options.Headless ? 1 : std::random_device{}());
    _world = std::make_unique<World>(worldOptions);
    _worldScope = std::make_unique<World::Scope>(*_world);
    _dispatcherScope = std::make_unique<Platform::MainThreadDispatcher::Scope>(*_dispatcher);

    BuildSystems(needsPictures);
    ComponentRegistry& registry = _world->Registry();
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
    if (registerGame)
        registerGame(registry);

    if (!_options.ScriptFile.empty()) {
        _script = &_world->AddSystem(
            std::make_unique<ScriptRunner>(std::move(commands), scriptName, _options.OutputFolder,
                                           MakeScriptHooks(), HeadlessFrameSeconds));
    }

    SceneManager& scenes = _world->Scenes();
    if (!_options.SceneFile.empty()) {
        std::filesystem::path file = _options.SceneFile;
        if (!std::filesystem::exists(file) && std::filesystem::exists(_assets / file))
            file = _assets / file;
        scenes.AddScene({file.stem().string(), file, {}});
    } else {
        scenes.LoadBuildList(_assets / "scenes" / "scenes.json");
    }
    if (scenes.SceneCount() == 0)
        throw SceneLoadError((_assets / "scenes" / "scenes.json").generic_string(), "/scenes",
                             "the scene list is empty");
    scenes.LoadScene(0);
    _world->EndOfFrame();
}

void AppHost::BuildSystems(bool needsPictures) {
    auto input = std::make_unique<InputSystem>();
    _input = input.get();
    _world->AddSystem(std::move(input));
    _world->AddSystem(std::make_unique<Physics2D>());
    std::unique_ptr<IRenderTarget> target;
    if (_sdl)
        target = std::make_unique<WindowRenderTarget>(_sdl->Window());
    else if (needsPictures)
        target = std::make_unique<OffscreenRenderTarget>(ReferenceWidth, ReferenceHeight);
    else
        target = std::make_unique<NullRenderTarget>(ReferenceWidth, ReferenceHeight);
    _render = &_world->AddSystem(std::make_unique<RenderSystem>(std::move(target)));
    _ui = &_world->AddSystem(std::make_unique<UiSystem>());
    _world->AddSystem(AudioSystem::Create(_options.Headless));
    if (_sdl)
        ConnectWindowInput();
}

void AppHost::ConnectWindowInput() {
    World* world = _world.get();
    UiSystem* ui = _ui;
    RenderSystem* render = _render;
    _input->SetPointerHandler([ui, render](PointerPhase phase, int id, Vector2 at) {
        Vector2 screen{at.x * static_cast<float>(render->Target().Width()),
                       at.y * static_cast<float>(render->Target().Height())};
        if (phase == PointerPhase::Down)
            ui->PointerDown(id, screen);
        else if (phase == PointerPhase::Move)
            ui->PointerMove(id, screen);
        else
            ui->PointerUp(id, screen);
    });
    _input->AddEventListener([this, world](const SDL_Event& event) {
        if (event.type == SDL_QUIT) {
            world->RequestQuit();
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                world->ApplicationPause(true);
                FlushSettings();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                world->ApplicationPause(false);
            }
        }
    });
}

ScriptHooks AppHost::MakeScriptHooks() {
    ScriptHooks hooks;
    UiSystem* ui = _ui;
    RenderSystem* render = _render;
    InputSystem* input = _input;
    hooks.Pointer = [ui](ScriptPointerPhase phase, Vector2 canvasPoint) {
        Vector2 screen = ui->CanvasToScreen(canvasPoint);
        if (phase == ScriptPointerPhase::Down)
            ui->PointerDown(0, screen);
        else if (phase == ScriptPointerPhase::Move)
            ui->PointerMove(0, screen);
        else
            ui->PointerUp(0, screen);
    };
    hooks.CanvasPointOf = [ui, render](GameObject& object) -> std::optional<Vector2> {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            ui->Layout();
            if (!rect->IsPlaced())
                return std::nullopt;
            const PlacedRect& placed = rect->Placed();
            Vector2 centre{placed.Local.X + placed.Local.Width * 0.5f,
                           placed.Local.Y + placed.Local.Height * 0.5f};
            return placed.ToCanvas.Point(centre);
        }
        Camera* camera = render->MainCamera();
        if (!camera)
            return std::nullopt;
        return ui->ScreenToCanvas(camera->WorldToScreenPoint(object.Position()).XY());
    };
    hooks.Key = [input](const std::string& control) { input->Press(control); };
    hooks.Screenshot = [render](const std::string& path) {
        if (!render->Target().Sdl())
            return false;
        render->RequestScreenshot(path);
        return true;
    };
    return hooks;
}

int AppHost::RunLoop() {
    int status = 0;
    std::uint64_t frames = 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextFrame = Clock::now();
    try {
        while (!_world->QuitRequested()) {
            if (_options.FrameLimit != 0 && frames >= _options.FrameLimit)
                break;
            if (_manualClock)
                _manualClock->AdvanceSeconds(HeadlessFrameSeconds);
            _world->Frame();
            ++frames;
            if (_script && _script->Finished())
                break;
            int fps = _world->Time().TargetFrameRate();
            if (!_manualClock && fps > 0) {
                nextFrame += std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(1.0 / fps));
                Clock::time_point now = Clock::now();
                if (nextFrame > now)
                    std::this_thread::sleep_until(nextFrame);
                else
                    nextFrame = now;  // behind: do not try to catch up
            }
        }
        if (_script && _script->Error()) {
            Platform::Log::Error(*_script->Error());
            status = 1;
        }
        Finish();
    } catch (const std::exception& error) {
        Platform::Log::Error(error.what());
        status = 1;
    }
    _world->ApplicationQuit();
    FlushSettings();
    return status;
}

void AppHost::FlushSettings() {
    // What the game stored reaches disk when the application pauses and when it quits.
    try {
        _settings->Flush();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("Settings not saved: ") + error.what());
    }
}

void AppHost::Finish() {
    auto output = [this](const std::filesystem::path& name) {
        return name.is_absolute() ? name : _options.OutputFolder / name;
    };
    if (!_options.DumpFile.empty()) {
        auto path = output(_options.DumpFile);
        if (path.has_parent_path())
            Platform::Files::CreateDirectories(path.parent_path());
        Platform::Files::WriteAllTextAtomic(path, DumpWorld(*_world).dump(2) + "\n");
    }
    if (!_options.ScreenshotFile.empty() &&
        !_render->SaveScreenshotNow(output(_options.ScreenshotFile).string()))
        throw std::runtime_error("the screenshot could not be saved");
}

}  // namespace Engine
