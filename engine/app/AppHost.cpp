/*
 * Runs the game from start to exit status: it builds a world for a window or for a headless run,
 * steps it frame by frame, then writes the results and settings. Setup must come first, since it
 * creates the clock, settings, dispatcher and world in that order, then the systems, and last
 * loads the first scene. BuildSystems leaves raw pointers to the input, render and UI systems,
 * which the window handlers, the script hooks and the loop share while the world owns the systems.
 * RunLoop calls Step until a quit, the script's end or the frame limit, then Finish writes the
 * files asked for and Close tells the game and flushes the settings. Whether _windowSession or
 * _manualClock is set tells the two kinds of run apart.
 */
#include "engine/app/AppHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <random>
#include <thread>

#include "engine/app/FramePacer.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/PhysicsDebugOverlay.h"
#include "engine/app/StandardWorld.h"
#include "engine/app/TreeDump.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DeviceSystem.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/QuitSignals.h"
#include "platform/Settings.h"

namespace Engine {

namespace {

// Serves both as the step of the manual clock and as the frame length given to ScriptRunner. The
// two must agree, or a script's "wait 0.5" would no longer last 30 frames of world time.
constexpr double HeadlessFrameSeconds = 1.0 / 60.0;
// A script of hours of play is some hundred kilobytes.
constexpr std::size_t MaxScriptBytes = std::size_t{4} << 20;
constexpr int ReferenceWidth = 1280;
constexpr int ReferenceHeight = 720;

}  // namespace

// SDL, the game's window and its device services, for the window build; closed in reverse
// order.
class AppHost::WindowSession {
public:
    WindowSession() : _window("Gravlen", ReferenceWidth, ReferenceHeight) {}
    GameWindow& Window() { return _window; }

private:
    struct SdlQuit {
        SdlQuit() = default;
        SdlQuit(const SdlQuit&) = delete;
        SdlQuit& operator=(const SdlQuit&) = delete;
        ~SdlQuit() { SDL_Quit(); }
    };
    // Declared first so that it is destroyed last: SDL_Quit runs after the window and the video
    // are gone. It also runs when building one of those two throws.
    SdlQuit _quit;
    SdlVideo _video;
    GameWindow _window;
};

// The assets folder is chosen from _options, not from the parameter, which has been moved from by
// then. This relies on _options being declared before _assets in the class.
AppHost::AppHost(AppOptions options, std::filesystem::path builtInAssets)
    : _options(std::move(options)),
      _assets(_options.AssetsFolder.empty() ? std::move(builtInAssets) : _options.AssetsFolder) {}

AppHost::~AppHost() {
    // The world (and its systems) before the SDL window they draw on.
    _dispatcherScope.reset();
    // The scopes go before the objects they were made from. The settings and the manual clock,
    // which the world holds as raw pointers, are left to the member destructors and so outlive it.
    _worldScope.reset();
    _world.reset();
    _dispatcher.reset();
    _windowSession.reset();
}

// A ScriptError gets its own handler ahead of the general one, so a bad script gives status 2 and
// another failed setup 1. After a failed Setup neither the loop nor Close runs, so the game hears
// no quit.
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
    // The script is read and parsed before anything is built, so a malformed one stops the run
    // without opening a window or creating a folder.
    std::vector<ScriptCommand> commands;
    std::string scriptName = _options.ScriptFile.generic_string();
    if (!_options.ScriptFile.empty()) {
        std::string text;
        try {
            text = Platform::Files::ReadAllText(_options.ScriptFile, MaxScriptBytes);
        } catch (const Platform::FileError& error) {
            throw ScriptError(scriptName, 0, error.what());
        }
        commands = ParseScript(text, scriptName);
    }
    // Worked out here because BuildSystems needs the answer when it chooses the headless systems,
    // and because the commands are moved into the runner later.
    bool needsPictures = !_options.ScreenshotFile.empty();
    for (const auto& c : commands)
        needsPictures = needsPictures || c.Op == ScriptOp::Screenshot;

    WorldOptions worldOptions;
    if (_options.Headless) {
        _manualClock = std::make_unique<Platform::ManualClock>();
        // Left null in the window build, which makes the dispatcher below take the shared system
        // clock. Headless, the world and the dispatcher both run on the manual clock.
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
        _windowSession = std::make_unique<WindowSession>();
        _pacer = std::make_unique<FramePacer>();
        _settings = std::make_unique<Platform::SettingsStore>(
            Platform::Files::PersistentDataPath() / "settings.json");
    }
    const Platform::IClock& clock =
        worldOptions.Clock ? *worldOptions.Clock : Platform::SystemClock::Shared();
    _dispatcher = std::make_unique<Platform::MainThreadDispatcher>(clock);
    worldOptions.Dispatcher = _dispatcher.get();
    worldOptions.Settings = _settings.get();
    worldOptions.AssetsRoot = _assets;
    // Without a seed option, headless runs use 1 and so repeat, while a window run draws a new
    // seed each time. The conditional is evaluated even when a seed was given; value_or then drops
    // its result.
    worldOptions.Seed = _options.Seed.value_or(_options.Headless ? 1 : std::random_device{}());
    _world = std::make_unique<World>(worldOptions);
    _worldScope = std::make_unique<World::Scope>(*_world);
    _dispatcherScope = std::make_unique<Platform::MainThreadDispatcher::Scope>(*_dispatcher);

    BuildSystems(needsPictures);
    ComponentRegistry& registry = _world->Registry();
    RegisterEngineComponents(registry);
    if (registerGame)
        registerGame(registry);

    if (!_options.ScriptFile.empty()) {
        // Added after BuildSystems because the hooks copy the system pointers set there. The world
        // owns the runner; _script only observes it, for the loop to ask whether it has finished
        // or failed.
        _script = &_world->AddSystem(
            std::make_unique<ScriptRunner>(std::move(commands), scriptName, _options.OutputFolder,
                                           MakeScriptHooks(), HeadlessFrameSeconds));
    }

    SceneManager& scenes = _world->Scenes();
    if (!_options.SceneFile.empty()) {
        std::filesystem::path file = _options.SceneFile;
        // A path that exists as given, relative to the working folder, wins over one in the assets
        // folder: "scenes/Sample.json" is looked up there first and then under _assets. If neither
        // exists the path stays as typed.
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
    // The window's renderer started beside the load. It is up before the first events are
    // polled: SDL's window belongs to one thread at a time.
    if (_windowSession)
        _render->Target().Sdl();
}

void AppHost::BuildSystems(bool needsPictures) {
    StandardSystemsOptions options;
    if (_windowSession) {
        options.Device = std::make_unique<DeviceSystem>(_windowSession->Window());
        options.Target = _windowSession->Window().CreateRenderTarget();
        options.Silent = false;
    } else {
        options = HeadlessSystems(
            std::make_unique<HeadlessDeviceServices>(_options.ScreenWidth, _options.ScreenHeight),
            needsPictures);
    }
    // Set after the branch, since the headless side assigns the options as a whole and would
    // overwrite it.
    options.DebugPhysics = _options.DebugPhysics;
    const StandardSystems systems = AddStandardSystems(*_world, std::move(options));
    // The world owns these systems, so the pointers hold only until the destructor resets _world.
    _input = systems.Input;
    _render = systems.Render;
    _ui = systems.Ui;
    _render->SetDrawOnlyForScreenshots(!_windowSession);
    // Headless pictures are drawn in their frame, as the scripts expect; the window's are
    // rasterised beside the frames.
    if (_windowSession) {
        // One hardware thread is left to the main loop and the rest are clamped to 1 to 3 workers:
        // 8 threads give 3, 2 give 1. hardware_concurrency may return 0 when the count is unknown,
        // which becomes -1 and then 1; the cast to int comes before the subtraction so that it
        // can't wrap.
        _render->SetPictureWorkers(
            std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3));
        systems.PhysicsOverlay->BindToggle(*_input);
        ConnectWindowInput();
    }
}

// Needs the pointers BuildSystems has just stored, and a window session. The handlers capture raw
// pointers, so they must not be called once the world or the window is gone.
void AppHost::ConnectWindowInput() {
    World* world = _world.get();
    UiSystem* ui = _ui;
    RenderSystem* render = _render;
    _input->SetPointerHandler([ui, render](PointerPhase phase, int id, Vector2 at) {
        // Positions arrive as fractions of the target and leave as pixels: 0.5 across a target
        // 1280 wide is 640. The size is read at each event, so a resized target needs no new
        // handler.
        Vector2 screen{at.x * static_cast<float>(render->Target().Width()),
                       at.y * static_cast<float>(render->Target().Height())};
        if (phase == PointerPhase::Down)
            ui->PointerDown(id, screen);
        else if (phase == PointerPhase::Move)
            ui->PointerMove(id, screen);
        else
            ui->PointerUp(id, screen);
    });
    _input->SetScrollHandler([ui, render](Vector2 at, Vector2 delta) {
        ui->Scroll({at.x * static_cast<float>(render->Target().Width()),
                    at.y * static_cast<float>(render->Target().Height())},
                   delta);
    });
    GameWindow* window = &_windowSession->Window();
    _input->AddEventListener([this, world, window](const SDL_Event& event) {
        // Taken before the window handles the event, so that the settings are written only on the
        // change from running to paused and not at each event while paused.
        const bool wasPaused = window->IsPaused();
        window->HandleEvent(event, *world);
        if (window->IsPaused() && !wasPaused)
            FlushSettings();  // a backgrounded app may never come back
    });
}

GameWindow* AppHost::Window() const {
    return _windowSession ? &_windowSession->Window() : nullptr;
}

// Gives the script its way into the engine without ScriptRunner knowing the systems. Call it after
// BuildSystems: the pointers are copied here, so later changes to the members would not reach the
// hooks.
ScriptHooks AppHost::MakeScriptHooks() {
    ScriptHooks hooks;
    UiSystem* ui = _ui;
    RenderSystem* render = _render;
    InputSystem* input = _input;
    hooks.Pointer = [ui](ScriptPointerPhase phase, Vector2 canvasPoint) {
        // Scripts give canvas points while the UI takes screen points. The script's pointer has id
        // 0 throughout, which ties the press, the moves and the release together.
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
            // The layout is brought up to date first, since the script may ask after objects have
            // moved but before the frame lays them out. An object still without a place yields
            // nullopt, which fails the script step.
            ui->Layout();
            if (!rect->IsPlaced())
                return std::nullopt;
            const PlacedRect& placed = rect->Placed();
            // The centre is found in the rectangle's own space and only then mapped to the canvas,
            // so that the transform applies to it: a local X of 10 and a width of 100 give 60.
            Vector2 centre{placed.Local.X + placed.Local.Width * 0.5f,
                           placed.Local.Y + placed.Local.Height * 0.5f};
            return placed.ToCanvas.Point(centre);
        }
        Camera* camera = render->MainCamera();
        if (!camera)
            return std::nullopt;
        // An object without a RectTransform is treated as a world object: the main camera projects
        // it to the screen, and the UI turns that into the canvas point the script works in.
        return ui->ScreenToCanvas(camera->WorldToScreenPoint(object.Position()).XY());
    };
    hooks.Key = [input](const std::string& control) { input->Press(control); };
    hooks.KeyRelease = [input](const std::string& control) { input->Release(control); };
    hooks.Screenshot = [render](const std::string& path) {
        // False here makes ScriptRunner fail the step and end the run. True means only that the
        // picture has been requested, not that it has been written.
        if (!render->Target().Sdl())
            return false;
        render->RequestScreenshot(path);
        return true;
    };
    return hooks;
}

void AppHost::Step() {
    // The clock moves before the frame, so the first headless frame already sees 1/60 s gone by.
    // In the window build there is no manual clock and real time passes by itself.
    if (_manualClock)
        _manualClock->AdvanceSeconds(HeadlessFrameSeconds);
    _world->Frame();
}

int AppHost::RunLoop() {
    int status = 0;
    std::uint64_t frames = 0;
    // The window build hears these as the window's quit; headless runs would die at once,
    // losing what a quit saves.
    std::optional<Platform::QuitSignals> quitSignals;
    if (_options.Headless)
        quitSignals.emplace();
    // A baseline, so that the frame limit counts only the pictures presented by this loop.
    const std::uint64_t shownBefore = _render->PresentedFrames();
    bool firstShown = false;
    try {
        while (!_world->QuitRequested()) {
            if (quitSignals && quitSignals->Received())
                break;
            Step();
            ++frames;
            // Checked after the step, so the frame in which the script ended has run in full. A
            // failed script is finished too; its error is picked up after the loop.
            if (_script && _script->Finished())
                break;
            // The window counts the frames it showed: its first may wait for its pictures.
            // The last one ends the run at once, not after its pace.
            const std::uint64_t counted =
                _windowSession ? _render->PresentedFrames() - shownBefore : frames;
            // Start-up ends here for a player (and for the cold start benchmark).
            if (_windowSession && counted > 0 && !firstShown) {
                firstShown = true;
                Platform::Log::Info("[Window] First picture shown");
            }
            // With a limit of 120, a headless run stops after 120 steps and a window run after 120
            // presented pictures, however many steps those took. 0 means no limit.
            if (_options.FrameLimit != 0 && counted >= _options.FrameLimit)
                break;
            // Headless runs keep their fixed clock and run as fast as they can.
            if (_pacer) {
                // A held picture is drawn as soon as its rasters are in, the pace counted
                // afresh from there.
                const int rate = _world->Time().TargetFrameRate();
                // The wait is one frame's length in whole milliseconds: 16 at a rate of 60. A rate
                // of 0 or less is raised to 1, which avoids dividing by zero and gives 1000.
                // EndFrame(0) doesn't sleep but restarts the pacer's count from now.
                if (_render->AwaitPictures(std::chrono::milliseconds(1000 / std::max(rate, 1))))
                    _pacer->EndFrame(0);
                else
                    _pacer->EndFrame(rate);
            }
        }
        // A failed script still goes on to Finish, so the final dump and screenshot are attempted
        // and can help to explain the failure.
        if (_script && _script->Error()) {
            Platform::Log::Error(*_script->Error());
            status = 1;
        }
        Finish();
    } catch (const std::exception& error) {
        Platform::Log::Error(error.what());
        status = 1;
    }
    // Outside the try block, so the game hears the quit and the settings are flushed even when a
    // frame or Finish has thrown.
    Close();
    return status;
}

void AppHost::Close() {
    // The quit goes first: what the game stores in answer to it is then part of the flush.
    _world->ApplicationQuit();
    FlushSettings();
}

// A failed write is logged and not passed on, because this is called from the event listener and
// from Close, where an exception would break off the frame or the exit. The exit status doesn't
// change.
void AppHost::FlushSettings() {
    // What the game stored reaches disk when the application pauses and when it quits.
    try {
        _settings->Flush();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("Settings not saved: ") + error.what());
    }
}

void AppHost::Finish() {
    // Relative names land in the output folder and absolute ones are kept: "a.json" with the
    // folder "out" becomes "out/a.json".
    auto output = [this](const std::filesystem::path& name) {
        return name.is_absolute() ? name : _options.OutputFolder / name;
    };
    if (!_options.DumpFile.empty()) {
        auto path = output(_options.DumpFile);
        if (path.has_parent_path())
            Platform::Files::CreateDirectories(path.parent_path());
        Platform::Files::WriteAllTextAtomic(path, DumpWorld(*_world).dump(2) + "\n");
    }
    // Comes after the dump, so a picture that can't be saved doesn't cost the dump. RunLoop
    // catches the exception and returns status 1.
    if (!_options.ScreenshotFile.empty() &&
        !_render->SaveScreenshotNow(output(_options.ScreenshotFile).string()))
        throw std::runtime_error("the screenshot could not be saved");
}

}  // namespace Engine
