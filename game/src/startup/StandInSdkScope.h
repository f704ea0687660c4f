#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "sdk/adjust/AdjustStandIn.h"
#include "sdk/applovin/AppLovinMaxStandIn.h"
#include "sdk/firebase/FirebaseStandIn.h"

namespace Gravlen {

// The desktop game has no outside ad, attribution or analytics SDK: while alive, this puts
// our stand-in in place of each one the process has none of (a test may have installed its
// own), and takes out again what it put in. Shown ads are cards on the world's UI.
class StandInSdkScope {
public:
    StandInSdkScope() = default;
    // Firebase events go to "analytics/firebase_events.jsonl" under dataFolder, or stay in
    // memory when it is empty. The world and its dispatcher must outlive the scope.
    StandInSdkScope(Engine::World& InWorld, const std::filesystem::path& InDataFolder);
    ~StandInSdkScope();
    StandInSdkScope(StandInSdkScope&& other) noexcept = default;
    StandInSdkScope& operator=(StandInSdkScope&& other) noexcept;
    StandInSdkScope(const StandInSdkScope&) = delete;
    StandInSdkScope& operator=(const StandInSdkScope&) = delete;

    // The stand-ins put in by this scope (null for an SDK that was there already).
    const std::shared_ptr<Sdk::AppLovinMaxStandIn>& AppLovin() const { return _appLovin; }
    const std::shared_ptr<Sdk::AdjustStandIn>& Adjust() const { return _adjust; }
    const std::shared_ptr<Sdk::FirebaseStandIn>& Firebase() const { return _firebase; }

private:
    void Uninstall();

    std::shared_ptr<Sdk::AppLovinMaxStandIn> _appLovin;
    std::shared_ptr<Sdk::AdjustStandIn> _adjust;
    std::shared_ptr<Sdk::FirebaseStandIn> _firebase;
};

}  // namespace Gravlen
