#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "integrator/core/NullableString.h"
#include "integrator/integrations/applovin/MaxSdk.h"
#include "platform/MainThreadDispatcher.h"

namespace Sdk {

enum class AdFormat { Interstitial, Rewarded };

// Puts the stand-in's ads on screen. Present calls onClosed once, on the main thread, when
// the ad has been closed; rewardEarned says whether it stayed up to its end.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void Present(AdFormat format, const std::string& adUnitId,
                         const Orvina::Integrator::NullableString& placement,
                         std::function<void(bool rewardEarned)> onClosed) = 0;
    virtual void SetBannerVisible(const std::string& adUnitId, bool visible,
                                  Orvina::Integrator::MaxColor color) = 0;
};

// Headless: an ad stays up for a set time on the dispatcher's clock, then closes earned.
class TimedAdPresenter final : public IAdPresenter {
public:
    static constexpr std::int64_t DefaultDurationMs = 3000;

    explicit TimedAdPresenter(Platform::MainThreadDispatcher& dispatcher,
                              std::int64_t durationMs = DefaultDurationMs)
        : _dispatcher(&dispatcher), _durationMs(durationMs) {}

    void Present(AdFormat, const std::string&, const Orvina::Integrator::NullableString&,
                 std::function<void(bool rewardEarned)> onClosed) override {
        _dispatcher->PostAfter(_durationMs, [onClosed = std::move(onClosed)] { onClosed(true); });
    }
    void SetBannerVisible(const std::string&, bool, Orvina::Integrator::MaxColor) override {}

private:
    Platform::MainThreadDispatcher* _dispatcher;
    std::int64_t _durationMs;
};

}  // namespace Sdk
