#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

namespace Gravlen {

// The whole game without a window, stepped by hand: the scene list and the host's systems
// (AddStandardSystems; rendering offscreen when pictures are wanted, silent sound) on a clock
// that moves one frame per step. Drives the dashboard as a player would, by pointer and keys on
// object paths. Used by the trip tests and the drive benchmark.
class HeadlessTrip {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    HeadlessTrip(const std::filesystem::path& InAssetsRoot, bool InPictures, int InWidth = 1280,
                 int InHeight = 720);
    ~HeadlessTrip();
    HeadlessTrip(const HeadlessTrip&) = delete;
    HeadlessTrip& operator=(const HeadlessTrip&) = delete;

    Engine::World& World() { return *_world; }
    Engine::HeadlessDeviceServices& Device() { return *_device; }
    Engine::UiSystem& Ui() { return *_ui; }

    void Frame();
    void Run(double InSeconds);
    // The screen point (pixels, y up) of a UI object's centre; none when it is not shown.
    std::optional<Engine::Vector2> ScreenPointOf(const std::string& InPath);
    // A press and, a frame later, a release on the object's centre. False when not shown.
    bool Tap(const std::string& InPath);
    // Presses (or releases) the object's centre and leaves it so.
    bool Press(const std::string& InPath);
    bool Release(const std::string& InPath);
    // Presses the object, moves by (dx, dy) screen pixels over a few frames, releases.
    bool Drag(const std::string& InPath, float InDx, float InDy);
    void Key(const std::string& InControl, bool InDown);
    bool Screenshot(const std::filesystem::path& InFile);

private:
    Engine::GameObject* Find(const std::string& InPath) const;

    Platform::ManualClock _clock;
    Platform::SettingsStore _settings;
    std::unique_ptr<Platform::MainThreadDispatcher> _dispatcher;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<Engine::World::Scope> _scope;
    std::unique_ptr<Platform::MainThreadDispatcher::Scope> _dispatcherScope;
    Engine::HeadlessDeviceServices* _device = nullptr;
    Engine::InputSystem* _input = nullptr;
    Engine::RenderSystem* _render = nullptr;
    Engine::UiSystem* _ui = nullptr;
    std::optional<Engine::Vector2> _pressed;
};

}  // namespace Gravlen
