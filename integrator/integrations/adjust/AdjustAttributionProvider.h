#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "integrator/attribution/AttributionContracts.h"
#include "integrator/context/IntegrationAdapterAttribute.h"
#include "integrator/core/ClassName.h"
#include "integrator/integrations/adjust/AdjustSdk.h"
#include "platform/EventList.h"
#include "platform/Task.h"

namespace Orvina::Integrator {

// Adjust attribution for the library: keeps the latest attribution Adjust reported, hands
// each new one on, and answers requests within a time limit by reading the attribution and
// the Adjust device id (adid) from the SDK. The SDK may call in on a thread of its own.
class AdjustAttributionProvider final : public IAttributionAdapter,
                                        public IAttributionProvider,
                                        public INamedClass {
public:
    static constexpr IntegrationAdapterAttribute IntegrationAdapter{
        IntegrationCategory::Attribution, {}, "Атрибуция Adjust"};
    // The one negative timeout accepted: wait without a limit.
    static constexpr std::chrono::milliseconds InfiniteTimeout{-1};

    using AttributionPtr = std::shared_ptr<const AttributionEvent>;
    // Subscribers are called in the order added, on the thread that delivered the event.
    using AttributionReceivedDelegate = Platform::EventList<const AttributionPtr&>;

    // The outcome of one SDK read.
    template <class T>
    struct ReadResult {
        ReadResult(AttributionProviderStatus status, T value)
            : Status(status), Value(std::move(value)) {}
        static ReadResult Success(T value) {
            return {AttributionProviderStatus::Success, std::move(value)};
        }
        static ReadResult Timeout() { return {AttributionProviderStatus::Timeout, T{}}; }
        static ReadResult Unavailable() { return {AttributionProviderStatus::Unavailable, T{}}; }
        static ReadResult Cancelled() { return {AttributionProviderStatus::Cancelled, T{}}; }

        AttributionProviderStatus Status;
        T Value;
    };

    AdjustAttributionProvider();

    void SendAttributionEvent(const AttributionEvent& event) override;
    // A null event stores nothing but is still handed on.
    void SendAttributionEvent(AttributionPtr event);
    // A negative timeout other than InfiniteTimeout fails the task with
    // ArgumentOutOfRangeError; every other outcome is a result status.
    Platform::Task<AttributionProviderResult> GetAttributionAsync(
        std::chrono::milliseconds timeout, Platform::CancellationToken ct) override;

    // The SDK's attribution-changed callback; null is ignored.
    void HandleAdjustAttribution(const AdjustAttribution* attribution);

    static AttributionPtr ToAttributionEvent(const AdjustAttribution& attribution,
                                             const NullableString& adId);
    // A new event with the parameters copied and "adId" replaced.
    static AttributionPtr WithAdId(const AttributionEvent& attribution, const NullableString& adId);

    static Platform::Task<std::optional<AdjustAttribution>> ReadAttributionAsync();
    static Platform::Task<NullableString> ReadAdidAsync();
    // Races task against the timeout and ct; never fails.
    template <class T>
    static Platform::Task<ReadResult<T>> AwaitSdkTask(Platform::Task<T> task,
                                                      std::chrono::milliseconds timeout,
                                                      Platform::CancellationToken ct);
    static std::chrono::milliseconds GetRemainingTimeout(std::chrono::milliseconds timeout,
                                                         std::chrono::milliseconds elapsed);

    AttributionPtr GetLatestAttribution() const;
    void SetLatestAttribution(AttributionPtr attribution);

    AttributionReceivedDelegate OnAttributionReceived;

    std::string_view ClassName() const noexcept override { return "AdjustAttributionProvider"; }

private:
    // Shared with requests in progress, which may outlive the provider.
    struct LatestAttribution {
        mutable std::mutex _sync;
        AttributionPtr _latestAttribution;
        AttributionPtr Get() const;
        void Set(AttributionPtr attribution);
    };
    static Platform::Task<AttributionProviderResult> Request(
        std::shared_ptr<LatestAttribution> latest, std::chrono::milliseconds timeout,
        Platform::CancellationToken ct);

    std::shared_ptr<LatestAttribution> _latest;
};

}  // namespace Orvina::Integrator
