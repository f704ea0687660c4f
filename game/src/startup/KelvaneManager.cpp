/*
 * Points the metrics client at the configured address and starts it, either through the static
 * call that Bootstrap makes or through this component's own Start. Start also keeps its object
 * across scene loads and registers a callback for configuration changes.
 */
#include "game/src/startup/KelvaneManager.h"

#include "engine/core/World.h"
#include "game/src/startup/DataFolder.h"
#include "metrics_client/Kelvane.h"

namespace Gravlen {

void KelvaneManager::InitializeKelvane(const ServiceSettings& InSettings) {
    using KelvaneSdk::Kelvane;
    // Starts from the client's current settings, so that everything except the address is kept.
    KelvaneSdk::KelvaneSettings kelvane = Kelvane::Settings();
    kelvane.BaseAddress = InSettings.MetricsAddress;
    // The address is set before Initialize, so the client starts with it already in place.
    Kelvane::Configure(std::move(kelvane));
    Kelvane::Initialize(InSettings.MetricsAppId, InSettings.MetricsAppSecret,
                        KelvaneSdk::KelvaneClient::LogLevel::Info);
}

const KelvaneSdk::ConfigCallback& KelvaneManager::ConfigChanged() {
    // Being static, the callback is built once, and the returned reference stays valid after the
    // component is gone.
    static const KelvaneSdk::ConfigCallback callback([](const KelvaneSdk::KelvaneConfig& InConfig) {
        // Read as the service expects them to be read; nothing in the game depends on them.
        [[maybe_unused]] const int difficulty = InConfig.GetIntOrDefault("difficulty_level", 1);
        [[maybe_unused]] const bool newUi = InConfig.GetBoolOrDefault("new_ui_enabled", false);
        [[maybe_unused]] const std::string theme = InConfig.GetStringOrDefault("ui_theme", "dark");
    });
    return callback;
}

void KelvaneManager::Start() {
    DontDestroyOnLoad(Object());
    InitializeKelvane(ServiceSettings::Load(DataFolderOf(GetWorld())));
    KelvaneSdk::Kelvane::WatchConfig(ConfigChanged());
}

}  // namespace Gravlen
