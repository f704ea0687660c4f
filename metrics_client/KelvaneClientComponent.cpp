/*
 * Builds one metrics client on demand and passes the runtime's notifications on to it. Each
 * notification goes through Client(), which assembles the services on the first call and returns
 * the same client afterwards, so it does not matter which notification comes first. A settings
 * store or HTTP client that was not supplied is replaced by one the component owns.
 */
#include "metrics_client/KelvaneClientComponent.h"

#include "engine/core/World.h"
#include "metrics_client/Kelvane.h"

namespace KelvaneSdk {

// The runtime's unscaled clock as of the current frame, and its wall clock.
class KelvaneClientComponent::FrameClock final : public Platform::IClock {
public:
    explicit FrameClock(const Engine::World& world) : _world(&world) {}
    double RealtimeSinceStartup() const override { return _world->Time().UnscaledTime(); }
    std::int64_t MonotonicMs() const override { return _world->Clock().MonotonicMs(); }
    std::chrono::system_clock::time_point UtcNow() const override {
        return _world->Clock().UtcNow();
    }

private:
    const Engine::World* _world;
};

// Constructor and destructor are defined here, where FrameClock is complete, because deleting
// through its unique_ptr needs the full type.
KelvaneClientComponent::KelvaneClientComponent() = default;
KelvaneClientComponent::~KelvaneClientComponent() = default;

KelvaneClient& KelvaneClientComponent::Client() {
    if (_client)
        return *_client;
    Engine::World& world = GetWorld();
    // The settings are read once, while the client is built; changing them later does not reach an
    // existing client.
    const KelvaneSettings& settings = Kelvane::Settings();
    _clock = std::make_unique<FrameClock>(world);
    KelvaneServices services;
    services.Clock = _clock.get();
    services.Settings = world.Settings();
    if (services.Settings == nullptr) {
        _ownSettings = std::make_unique<Platform::SettingsStore>();
        services.Settings = _ownSettings.get();
    }
    services.Http = settings.Http;
    if (services.Http == nullptr) {
        _ownHttp = std::make_unique<Platform::HttpClient>();
        services.Http = _ownHttp.get();
    }
    services.Device = settings.Device ? *settings.Device : Platform::DeviceFacts::FromSystem();
    services.RequestTimeoutMs = settings.RequestTimeoutMs;
    // The services hold plain pointers, so the clock, store and HTTP client must exist before this
    // line and outlive the client.
    _client = std::make_unique<KelvaneClient>(std::move(services));
    return *_client;
}

void KelvaneClientComponent::Awake() {
    Client();
}
void KelvaneClientComponent::OnEnable() {
    Client().OnEnable();
}
void KelvaneClientComponent::OnDisable() {
    Client().OnDisable();
}
void KelvaneClientComponent::Update() {
    Client().Update();
}
void KelvaneClientComponent::OnApplicationPause(bool paused) {
    Client().OnApplicationPause(paused);
}

}  // namespace KelvaneSdk
