/*
 * Runs the game's build list in a world without a window and plays it through simulated pointer
 * and key input. The constructor wires clock, dispatcher, settings and systems, and keeps plain
 * pointers to the systems that the other methods drive. Time passes only in Frame, which Run, Tap
 * and Drag call; Press, Release and Key just hand over input, so the caller must step frames
 * afterwards. Pointer actions find their target by object path and turn its centre into a screen
 * point.
 */
#include "game/testsupport/HeadlessTrip.h"

#include <cmath>

#include "engine/app/StandardWorld.h"
#include "game/src/GameComponents.h"

namespace Gravlen {

HeadlessTrip::HeadlessTrip(const std::filesystem::path& InAssetsRoot, bool InPictures, int InWidth,
                           int InHeight) {
    _dispatcher = std::make_unique<Platform::MainThreadDispatcher>(_clock);
    Engine::WorldOptions options;
    options.Clock = &_clock;
    options.Dispatcher = _dispatcher.get();
    options.Settings = &_settings;
    options.AssetsRoot = InAssetsRoot;
    _world = std::make_unique<Engine::World>(options);
    // The scopes are declared after the world and the dispatcher, so they are destroyed before the
    // objects they refer to.
    _scope = std::make_unique<Engine::World::Scope>(*_world);
    _dispatcherScope = std::make_unique<Platform::MainThreadDispatcher::Scope>(*_dispatcher);
    auto device = std::make_unique<Engine::HeadlessDeviceServices>(InWidth, InHeight);
    // Taken before ownership moves into the systems; the pointer does not own the device.
    _device = device.get();
    const Engine::StandardSystems added =
        Engine::AddStandardSystems(*_world, Engine::HeadlessSystems(std::move(device), InPictures));
    _input = added.Input;
    _render = added.Render;
    _ui = added.Ui;
    Engine::RegisterEngineComponents(_world->Registry());
    RegisterGameComponents(_world->Registry());
    _world->Scenes().LoadBuildList(InAssetsRoot / "scenes" / "scenes.json");
}

HeadlessTrip::~HeadlessTrip() {
    _world->ApplicationQuit();
}

void HeadlessTrip::Frame() {
    _clock.AdvanceSeconds(FrameSeconds);
    _world->Frame();
}

void HeadlessTrip::Run(double InSeconds) {
    // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. The small subtraction keeps a
    // rounding error from adding a frame to an exact length, so 0.5 s runs 30. Zero or negative
    // time runs none.
    const int frames = static_cast<int>(std::ceil(InSeconds / FrameSeconds - 1e-9));
    for (int i = 0; i < frames; ++i)
        Frame();
}

Engine::GameObject* HeadlessTrip::Find(const std::string& InPath) const {
    return _world->FindObject(InPath);
}

std::optional<Engine::Vector2> HeadlessTrip::ScreenPointOf(const std::string& InPath) {
    Engine::GameObject* object = Find(InPath);
    auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect || !object->ActiveInHierarchy())
        return std::nullopt;
    // Lays the UI out now, so the point reflects changes made since the last frame.
    _ui->Layout();
    if (!rect->IsPlaced())
        return std::nullopt;
    const Engine::PlacedRect& placed = rect->Placed();
    // The centre is worked out in the object's own space and only then mapped to the canvas and
    // the screen, so X 10 with width 40 gives 30 before any transform.
    const Engine::Vector2 centre{placed.Local.X + placed.Local.Width * 0.5f,
                                 placed.Local.Y + placed.Local.Height * 0.5f};
    return _ui->CanvasToScreen(placed.ToCanvas.Point(centre));
}

bool HeadlessTrip::Press(const std::string& InPath) {
    const auto at = ScreenPointOf(InPath);
    if (!at)
        return false;
    _ui->PointerDown(0, *at);
    _pressed = at;
    return true;
}

bool HeadlessTrip::Release(const std::string& InPath) {
    // After a Press the release goes to the remembered point and the path is not looked up, so it
    // works even if the object has moved or been hidden since. Without one, the object must be
    // shown.
    const auto at = _pressed ? _pressed : ScreenPointOf(InPath);
    if (!at)
        return false;
    _ui->PointerUp(0, *at);
    _pressed.reset();
    return true;
}

bool HeadlessTrip::Tap(const std::string& InPath) {
    if (!Press(InPath))
        return false;
    // Gives the game one frame with the pointer down before it goes up.
    Frame();
    Release(InPath);
    Frame();
    return true;
}

// Takes 8 frames when the object is shown: one after the press, one for each of 6 moves and one
// after the release. It leaves the point remembered by Press alone, though both use pointer 0.
bool HeadlessTrip::Drag(const std::string& InPath, float InDx, float InDy) {
    const auto from = ScreenPointOf(InPath);
    if (!from)
        return false;
    _ui->PointerDown(0, *from);
    Frame();
    constexpr int Steps = 6;
    for (int i = 1; i <= Steps; ++i) {
        // Runs from 1/6 to 1, so with InDx 60 the moves land 10, 20 and so on up to 60 pixels from
        // the start, and the last one matches the release point.
        const float t = static_cast<float>(i) / Steps;
        _ui->PointerMove(0, {from->x + InDx * t, from->y + InDy * t});
        Frame();
    }
    _ui->PointerUp(0, {from->x + InDx, from->y + InDy});
    Frame();
    return true;
}

void HeadlessTrip::Key(const std::string& InControl, bool InDown) {
    if (InDown)
        _input->Press(InControl);
    else
        _input->Release(InControl);
}

bool HeadlessTrip::Screenshot(const std::filesystem::path& InFile) {
    return _render->SaveScreenshotNow(InFile.string());
}

}  // namespace Gravlen
