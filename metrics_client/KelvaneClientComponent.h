#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "metrics_client/KelvaneClient.h"

namespace Engine {
class World;
}

namespace KelvaneSdk {

// The client's place in the runtime: a component of a persistent object that owns the
// client and hands it the runtime's notifications and a step per frame.
class KelvaneClientComponent final : public Engine::Component {
public:
    KelvaneClientComponent();
    ~KelvaneClientComponent() override;

    // Created on first use (on awakening at the latest) from the world's services and the
    // facade's settings.
    KelvaneClient& Client();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    class FrameClock;

    std::unique_ptr<FrameClock> _clock;
    std::unique_ptr<Platform::SettingsStore> _ownSettings;
    std::unique_ptr<Platform::HttpClient> _ownHttp;
    std::unique_ptr<KelvaneClient> _client;  // last member: goes before what it uses
};

}  // namespace KelvaneSdk
