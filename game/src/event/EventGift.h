#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// The gift panel: invites the player to the game's store page; coming back to the game at
// least 5 s after opening it grants 3000 cash. A build without a store address shows the
// store button unusable.
class EventGift : public Engine::Component {
public:
    using WallClock = std::chrono::system_clock;
    static constexpr int GiftCash = 3000;
    static constexpr double AwaySeconds = 5.0;

    Engine::Handle<Engine::GameObject> SafeArea;
    Engine::Handle<Engine::Button> StoreButton;
    WallClock::time_point PauseStartTime{};
    bool IsGift = false;
    // The store page's address; the build's setting unless a test sets another.
    std::string StoreUrl;
    // UTC now; a test may set its own clock.
    std::function<WallClock::time_point()> Now = [] { return WallClock::now(); };

    // The build's store page address ("" when the build has none).
    static std::string BuildStoreUrl();

    void Show();
    void Gift();
    void Hide();

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool InPaused) override;
};

}  // namespace Gravlen
