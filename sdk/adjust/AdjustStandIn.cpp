/*
 * Keeps the state of a fake attribution SDK behind one mutex and answers reads inside the call,
 * from a waiting thread, by throwing, or not at all. A read copies its answer mode under the lock,
 * then passes a closure to Answer, which decides when the closure runs. The closure fetches the
 * value itself when it runs, so a value set before a late answer is released is the one delivered.
 * Callbacks run with the mutex free, so they may call back into this object.
 */
#include "sdk/adjust/AdjustStandIn.h"

#include <stdexcept>
#include <string>

namespace Sdk {

AdjustStandIn::~AdjustStandIn() {
    {
        // The flag stays set from here on, so threads still waiting give their answers before the
        // members they use are destroyed.
        std::lock_guard lock(_mutex);
        _releaseLater = true;
    }
    _released.notify_all();
    JoinThreads();
}

void AdjustStandIn::JoinThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_mutex);
        // The list is swapped out so that the joins happen without the lock: a waiting thread
        // needs the mutex to wake and finish.
        threads.swap(_threads);
    }
    for (auto& thread : threads)
        thread.join();
}

void AdjustStandIn::InitSdk(const AdjustConfig& config) {
    std::lock_guard lock(_mutex);
    ++_startCount;
    _config = config;
}

void AdjustStandIn::Answer(AdjustAnswer answer, std::function<void()> give, const char* readName) {
    switch (answer) {
        case AdjustAnswer::Now:
            // Runs without the lock, since give locks the same non-recursive mutex.
            give();
            return;
        case AdjustAnswer::Fail:
            throw std::runtime_error(std::string(readName) + " is not available");
        case AdjustAnswer::Never: {
            std::lock_guard lock(_mutex);
            _neverAnswered.push_back(std::move(give));
            return;
        }
        case AdjustAnswer::Later: {
            std::lock_guard lock(_mutex);
            _threads.emplace_back([this, give = std::move(give)] {
                {
                    std::unique_lock lock(_mutex);
                    // The predicate also covers a thread that starts waiting after the notify: it
                    // sees the flag and goes straight on.
                    _released.wait(lock, [this] { return _releaseLater; });
                }
                give();
            });
            return;
        }
    }
}

void AdjustStandIn::GetAttribution(std::function<void(const AdjustAttribution*)> callback) {
    AdjustAnswer answer;
    {
        std::lock_guard lock(_mutex);
        answer = _attributionAnswer;
    }
    Answer(
        answer,
        [this, callback = std::move(callback)] {
            std::optional<AdjustAttribution> attribution;
            {
                std::lock_guard lock(_mutex);
                attribution = _attribution;
            }
            callback(attribution ? &*attribution : nullptr);
        },
        "attribution");
}

void AdjustStandIn::GetAdid(std::function<void(const NullableString&)> callback) {
    AdjustAnswer answer;
    {
        std::lock_guard lock(_mutex);
        answer = _adidAnswer;
    }
    Answer(
        answer,
        [this, callback = std::move(callback)] {
            NullableString adid;
            {
                std::lock_guard lock(_mutex);
                adid = _adid;
            }
            callback(adid);
        },
        "adid");
}

void AdjustStandIn::TrackAdRevenue(const AdjustAdRevenue& adRevenue) {
    std::lock_guard lock(_mutex);
    _revenues.Add(adRevenue);
}

void AdjustStandIn::SetAttribution(std::optional<AdjustAttribution> attribution) {
    std::lock_guard lock(_mutex);
    _attribution = std::move(attribution);
}

void AdjustStandIn::SetAdid(NullableString adid) {
    std::lock_guard lock(_mutex);
    _adid = std::move(adid);
}

void AdjustStandIn::SetAttributionAnswer(AdjustAnswer answer) {
    std::lock_guard lock(_mutex);
    _attributionAnswer = answer;
}

void AdjustStandIn::SetAdidAnswer(AdjustAnswer answer) {
    std::lock_guard lock(_mutex);
    _adidAnswer = answer;
}

void AdjustStandIn::ReleaseLaterAnswers() {
    {
        std::lock_guard lock(_mutex);
        _releaseLater = true;
    }
    _released.notify_all();
    JoinThreads();
    std::lock_guard lock(_mutex);
    // Reset after the join, not before: a thread that had not yet woken would see false, wait
    // again and hang the join. Later reads then wait for the next release.
    _releaseLater = false;
}

void AdjustStandIn::ChangeAttribution(const AdjustAttribution& attribution) {
    Orvina::Integrator::AdjustAttributionCallback callback;
    {
        std::lock_guard lock(_mutex);
        _attribution = attribution;
        // Before InitSdk there is no configuration, so the new value is stored and nobody is told.
        if (_config)
            callback = _config->AttributionChangedDelegate;
    }
    if (!callback)
        return;
    // Capturing by reference works because the join keeps this frame alive until the callback
    // returns.
    std::thread([&] { callback(attribution); }).join();
}

int AdjustStandIn::StartCount() const {
    std::lock_guard lock(_mutex);
    return _startCount;
}

std::optional<Orvina::Integrator::AdjustConfig> AdjustStandIn::StartedConfig() const {
    std::lock_guard lock(_mutex);
    return _config;
}

std::vector<Orvina::Integrator::AdjustAdRevenue> AdjustStandIn::Revenues() const {
    std::lock_guard lock(_mutex);
    return _revenues.All();
}

void AdjustStandIn::KeepAllRevenues() {
    std::lock_guard lock(_mutex);
    _revenues.KeepAll();
}

}  // namespace Sdk
