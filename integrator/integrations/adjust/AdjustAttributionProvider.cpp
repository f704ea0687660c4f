/*
 * Turns what Adjust reports into attribution events along two paths. A pushed attribution goes
 * from HandleAdjustAttribution to SendAttributionEvent, which stores the event and then raises it
 * to subscribers. A request goes from GetAttributionAsync to Request, which takes the stored event
 * or reads one from the SDK, adds the adid in the time left, then stores and returns the event
 * without raising it. Both paths share LatestAttribution, guarded by its mutex. SDK callbacks
 * become tasks, and AwaitSdkTask races each against a delay and turns the outcome into a status.
 */
#include "integrator/integrations/adjust/AdjustAttributionProvider.h"

#include "integrator/integrations/RealTime.h"
#include "integrator/integrations/adjust/AdjustActivator.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Orvina::Integrator {

using std::chrono::milliseconds;

// The lock covers only the copying of the pointer; the event behind it is const and can be read
// after the lock is released.
AdjustAttributionProvider::AttributionPtr AdjustAttributionProvider::LatestAttribution::Get()
    const {
    std::lock_guard lock(_sync);
    return _latestAttribution;
}

// Null is ignored, so a stored event can be replaced but not erased.
void AdjustAttributionProvider::LatestAttribution::Set(AttributionPtr attribution) {
    if (!attribution)
        return;
    std::lock_guard lock(_sync);
    _latestAttribution = std::move(attribution);
}

AdjustAttributionProvider::AdjustAttributionProvider()
    : _latest(std::make_shared<LatestAttribution>()) {}

AdjustAttributionProvider::AttributionPtr AdjustAttributionProvider::GetLatestAttribution() const {
    return _latest->Get();
}

void AdjustAttributionProvider::SetLatestAttribution(AttributionPtr attribution) {
    _latest->Set(std::move(attribution));
}

void AdjustAttributionProvider::SendAttributionEvent(const AttributionEvent& event) {
    SendAttributionEvent(std::make_shared<const AttributionEvent>(event));
}

void AdjustAttributionProvider::SendAttributionEvent(AttributionPtr event) {
    // Stored before raising, so a subscriber that asks for the latest attribution does not get the
    // previous one.
    SetLatestAttribution(event);
    OnAttributionReceived.Raise(event);
}

void AdjustAttributionProvider::HandleAdjustAttribution(const AdjustAttribution* attribution) {
    if (!attribution)
        return;
    // No adid is known at this point; a later Request adds it if the SDK supplies one.
    SendAttributionEvent(ToAttributionEvent(*attribution, std::string()));
}

// Sets the same seven keys each time, whichever texts Adjust left out.
AdjustAttributionProvider::AttributionPtr AdjustAttributionProvider::ToAttributionEvent(
    const AdjustAttribution& attribution, const NullableString& adId) {
    auto parameters = std::make_shared<ParameterMap>();
    parameters->Set("trackerToken", TextOrEmpty(attribution.TrackerToken));
    parameters->Set("trackerName", TextOrEmpty(attribution.TrackerName));
    parameters->Set("network", TextOrEmpty(attribution.Network));
    parameters->Set("campaign", TextOrEmpty(attribution.Campaign));
    parameters->Set("adgroup", TextOrEmpty(attribution.Adgroup));
    parameters->Set("creative", TextOrEmpty(attribution.Creative));
    parameters->Set("clickLabel", TextOrEmpty(attribution.ClickLabel));
    return std::make_shared<const AttributionEvent>(TextOrEmpty(adId), std::move(parameters));
}

AdjustAttributionProvider::AttributionPtr AdjustAttributionProvider::WithAdId(
    const AttributionEvent& attribution, const NullableString& adId) {
    auto parameters = std::make_shared<ParameterMap>();
    for (const auto& [key, value] : attribution.Parameters())
        parameters->Set(key, value);
    return std::make_shared<const AttributionEvent>(TextOrEmpty(adId), std::move(parameters));
}

Platform::Task<std::optional<AdjustAttribution>> AdjustAttributionProvider::ReadAttributionAsync() {
    // The callback shares the source, because the SDK may answer after this method has returned or
    // the waiter has given up.
    auto source =
        std::make_shared<Platform::TaskCompletionSource<std::optional<AdjustAttribution>>>();
    try {
        AdjustSdk::Current()->GetAttribution([source](const AdjustAttribution* attribution) {
            std::optional<AdjustAttribution> value;
            // Copies the attribution, so the task does not depend on the pointer after the
            // callback. Null becomes an empty optional, which Request reports as NoData.
            if (attribution)
                value = *attribution;
            source->TrySetResult(std::move(value));
        });
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("[Orvina.Integrator] Adjust.GetAttribution failed: ") +
                               error.what());
        // Turns a throwing SDK call into a faulted task, which AwaitSdkTask then maps to a status.
        source->TrySetException(std::current_exception());
    }
    return source->GetTask();
}

Platform::Task<NullableString> AdjustAttributionProvider::ReadAdidAsync() {
    auto source = std::make_shared<Platform::TaskCompletionSource<NullableString>>();
    try {
        AdjustSdk::Current()->GetAdid([source](const NullableString& adid) {
            NullableString value = adid;
            source->TrySetResult(std::move(value));
        });
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("[Orvina.Integrator] Adjust.GetAdid failed: ") +
                               error.what());
        source->TrySetException(std::current_exception());
    }
    return source->GetTask();
}

namespace {

// Only a cancellation error gives Cancelled. The error must not be null, as rethrow_exception
// requires one.
template <class T>
AdjustAttributionProvider::ReadResult<T> FromFailure(const std::exception_ptr& error) {
    using Result = AdjustAttributionProvider::ReadResult<T>;
    try {
        std::rethrow_exception(error);
    } catch (const Platform::OperationCanceledError&) {
        return Result::Cancelled();
    } catch (...) {
        return Result::Unavailable();
    }
}

// 0 when the SDK task finished first (or both were done at the start), 1 for the delay.
template <class T>
Platform::Task<int> FirstOf(const Platform::Task<T>& task, const Platform::Task<void>& delay) {
    // Tested first, so an answer that is already there wins even with a timeout of 0.
    if (task.IsCompleted())
        return Platform::FromResult(0);
    if (delay.IsCompleted())
        return Platform::FromResult(1);
    // Both callbacks may fire; the first one settles the race and the later one changes nothing.
    auto winner = std::make_shared<Platform::TaskCompletionSource<int>>();
    task.OnCompleted([winner] { winner->TrySetResult(0); });
    delay.OnCompleted([winner] { winner->TrySetResult(1); });
    return winner->GetTask();
}

}  // namespace

template <class T>
Platform::Task<AdjustAttributionProvider::ReadResult<T>> AdjustAttributionProvider::AwaitSdkTask(
    Platform::Task<T> task, milliseconds timeout, Platform::CancellationToken ct) {
    std::exception_ptr failure;
    try {
        // The delay has a source of its own so that it can be stopped once it has lost.
        auto delaySource = std::make_shared<Platform::CancellationSource>();
        // Cancelling ct ends the delay early, so a cancellation also shows up as winner 1.
        Platform::CancellationRegistration link =
            ct.Register([delaySource] { delaySource->Cancel(); });
        const std::int64_t delayMs = timeout == InfiniteTimeout ? -1 : timeout.count();
        Platform::Task<void> delay = Platform::Delay(delayMs, delaySource->Token());
        const int winner = co_await FirstOf(task, delay);
        // Done whichever side won: ct lets go of the delay source, and a delay that lost does not
        // run on until its timeout.
        link.Dispose();
        delaySource->Cancel();
        if (winner == 1) {
            // Tells a cancellation from a timeout. A ct cancelled just after the time ran out also
            // counts as Cancelled.
            co_return ct.IsCancellationRequested() ? ReadResult<T>::Cancelled()
                                                   : ReadResult<T>::Timeout();
        }
        if (task.IsFaulted()) {
            failure = task.Exception();
        } else {
            co_return ReadResult<T>::Success(task.Result());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    co_return FromFailure<T>(failure);
}

// The template's body is in a source file, so a result type used from other files must be
// instantiated here or linking fails.
template Platform::Task<AdjustAttributionProvider::ReadResult<std::optional<AdjustAttribution>>>
    AdjustAttributionProvider::AwaitSdkTask(Platform::Task<std::optional<AdjustAttribution>>,
                                            milliseconds, Platform::CancellationToken);
template Platform::Task<AdjustAttributionProvider::ReadResult<NullableString>>
    AdjustAttributionProvider::AwaitSdkTask(Platform::Task<NullableString>, milliseconds,
                                            Platform::CancellationToken);

// Stops at 0 so that an overrun cannot pass for InfiniteTimeout: 5000 ms with 1200 gone leaves
// 3800, while 1000 with 1001 gone gives 0, not -1.
milliseconds AdjustAttributionProvider::GetRemainingTimeout(milliseconds timeout,
                                                            milliseconds elapsed) {
    if (timeout == InfiniteTimeout)
        return timeout;
    const milliseconds remaining = timeout - elapsed;
    return remaining > milliseconds::zero() ? remaining : milliseconds::zero();
}

Platform::Task<AttributionProviderResult> AdjustAttributionProvider::GetAttributionAsync(
    milliseconds timeout, Platform::CancellationToken ct) {
    if (timeout < milliseconds::zero() && timeout != InfiniteTimeout) {
        return Platform::FromException<AttributionProviderResult>(std::make_exception_ptr(
            Platform::ArgumentOutOfRangeError("timeout: must be -1 ms or more")));
    }
    return Request(_latest, timeout, ct);
}

// A static coroutine that takes its state by value, so it can resume without touching the
// provider.
Platform::Task<AttributionProviderResult> AdjustAttributionProvider::Request(
    std::shared_ptr<LatestAttribution> latest, milliseconds timeout,
    Platform::CancellationToken ct) {
    if (ct.IsCancellationRequested())
        co_return AttributionProviderResult::Cancelled(std::nullopt);
    const Platform::Stopwatch stopwatch(RealTime::Clock());

    // A stored event skips both the activation check and the attribution read; only the adid is
    // still asked for.
    AttributionPtr event = latest->Get();
    if (!event) {
        if (!AdjustActivator::IsActivated())
            co_return AttributionProviderResult::Unavailable("Adjust SDK is not activated.");
        auto read = co_await AwaitSdkTask(ReadAttributionAsync(), timeout, ct);
        switch (read.Status) {
            case AttributionProviderStatus::Timeout:
                co_return AttributionProviderResult::Timeout(
                    "Adjust attribution request timed out.");
            case AttributionProviderStatus::Unavailable:
                co_return AttributionProviderResult::Unavailable(
                    "Adjust attribution request failed.");
            case AttributionProviderStatus::Cancelled:
                co_return AttributionProviderResult::Cancelled(std::nullopt);
            default:
                break;
        }
        if (!read.Value)
            co_return AttributionProviderResult::NoData("Adjust returned no attribution data.");
        event = ToAttributionEvent(*read.Value, std::string());
    }

    // Both reads share one time limit, so the adid read gets what the first one left.
    const milliseconds remaining =
        GetRemainingTimeout(timeout, milliseconds(stopwatch.ElapsedMilliseconds()));
    // InfiniteTimeout is negative and needs its own test. With 0 left, the adid read is skipped.
    if (remaining > milliseconds::zero() || remaining == InfiniteTimeout) {
        auto adid = co_await AwaitSdkTask(ReadAdidAsync(), remaining, ct);
        if (adid.Status == AttributionProviderStatus::Cancelled)
            co_return AttributionProviderResult::Cancelled(std::nullopt);
        // A timeout, failure or empty adid does not spoil the request: the event keeps the adid it
        // had and the result is still Success.
        if (adid.Status == AttributionProviderStatus::Success && !IsNullOrEmpty(adid.Value))
            event = WithAdId(*event, adid.Value);
    }
    latest->Set(event);
    co_return AttributionProviderResult::Success(event);
}

}  // namespace Orvina::Integrator
