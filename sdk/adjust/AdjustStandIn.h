#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "integrator/integrations/adjust/AdjustSdk.h"
#include "sdk/RecentRecords.h"

namespace Sdk {

// How the stand-in answers a read.
enum class AdjustAnswer {
    Now,    // inside the call
    Later,  // from a thread of its own once ReleaseLaterAnswers is called
    Never,  // keeps the callback and never calls it
    Fail,   // throws at once
};

// A stand-in for the Adjust SDK: keeps the configuration it was started with, answers the
// attribution and adid reads as told, and records every ad-revenue record (also those
// tracked before the start). Threads of its own are joined when it goes.
class AdjustStandIn final : public Orvina::Integrator::AdjustSdk {
public:
    using AdjustAttribution = Orvina::Integrator::AdjustAttribution;
    using AdjustAdRevenue = Orvina::Integrator::AdjustAdRevenue;
    using AdjustConfig = Orvina::Integrator::AdjustConfig;
    using NullableString = Orvina::Integrator::NullableString;

    AdjustStandIn() = default;
    ~AdjustStandIn() override;
    AdjustStandIn(const AdjustStandIn&) = delete;
    AdjustStandIn& operator=(const AdjustStandIn&) = delete;

    void InitSdk(const AdjustConfig& config) override;
    void GetAttribution(std::function<void(const AdjustAttribution*)> callback) override;
    void GetAdid(std::function<void(const NullableString&)> callback) override;
    void TrackAdRevenue(const AdjustAdRevenue& adRevenue) override;

    // ---- Controls ----
    void SetAttribution(std::optional<AdjustAttribution> attribution);
    void SetAdid(NullableString adid);
    void SetAttributionAnswer(AdjustAnswer answer);
    void SetAdidAnswer(AdjustAnswer answer);
    // Lets the Later answers go and waits until they have been given.
    void ReleaseLaterAnswers();
    // Reports a new attribution through the started configuration's callback, from a thread
    // of the stand-in's (joined before returning).
    void ChangeAttribution(const AdjustAttribution& attribution);

    // ---- Inspection ----
    int StartCount() const;
    std::optional<AdjustConfig> StartedConfig() const;
    // The most recent revenue reports (all of them after KeepAllRevenues), in order.
    std::vector<AdjustAdRevenue> Revenues() const;
    void KeepAllRevenues();

private:
    void Answer(AdjustAnswer answer, std::function<void()> give, const char* readName);
    void JoinThreads();

    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _releaseLater = false;
    std::vector<std::thread> _threads;
    int _startCount = 0;
    std::optional<AdjustConfig> _config;
    std::optional<AdjustAttribution> _attribution;
    NullableString _adid;
    AdjustAnswer _attributionAnswer = AdjustAnswer::Now;
    AdjustAnswer _adidAnswer = AdjustAnswer::Now;
    std::vector<std::function<void()>> _neverAnswered;
    RecentRecords<AdjustAdRevenue> _revenues;
};

}  // namespace Sdk
