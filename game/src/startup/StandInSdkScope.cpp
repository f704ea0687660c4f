#include "game/src/startup/StandInSdkScope.h"

#include <optional>

#include "sdk/applovin/AdCardPresenter.h"

namespace Gravlen {

namespace {

// Takes sdk out of its binding when it is still the one installed.
template <class Binding, class StandIn>
void TakeOut(std::shared_ptr<StandIn>& InSdk) {
    // Compares identity, so an SDK that replaced ours in the meantime stays installed.
    if (InSdk && Binding::Installed() == InSdk)
        Binding::Use(nullptr);
    InSdk.reset();
}

}  // namespace

StandInSdkScope::StandInSdkScope(Engine::World& InWorld,
                                 const std::filesystem::path& InDataFolder) {
    using namespace Orvina::Integrator;
    if (!MaxSdk::Installed()) {
        _appLovin = std::make_shared<Sdk::AppLovinMaxStandIn>(
            InWorld.Dispatcher(), std::make_shared<Sdk::AdCardPresenter>(InWorld));
        MaxSdk::Use(_appLovin);
    }
    if (!AdjustSdk::Installed()) {
        _adjust = std::make_shared<Sdk::AdjustStandIn>();
        AdjustSdk::Use(_adjust);
    }
    if (!FirebaseSdk::Installed()) {
        std::optional<std::filesystem::path> events;
        if (!InDataFolder.empty())
            events = InDataFolder / "analytics" / "firebase_events.jsonl";
        _firebase = std::make_shared<Sdk::FirebaseStandIn>(events);
        FirebaseSdk::Use(_firebase);
    }
}

StandInSdkScope::~StandInSdkScope() {
    Uninstall();
}

StandInSdkScope& StandInSdkScope::operator=(StandInSdkScope&& other) noexcept {
    if (this != &other) {
        Uninstall();
        _appLovin = std::move(other._appLovin);
        _adjust = std::move(other._adjust);
        _firebase = std::move(other._firebase);
    }
    return *this;
}

void StandInSdkScope::Uninstall() {
    using namespace Orvina::Integrator;
    TakeOut<MaxSdk>(_appLovin);
    TakeOut<AdjustSdk>(_adjust);
    TakeOut<FirebaseSdk>(_firebase);
}

}  // namespace Gravlen
