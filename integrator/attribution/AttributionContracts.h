/*
 * Defines the two directions of attribution: a provider is asked for the install's origin and
 * answers with a result object, while an attributor is handed an event. The result carries
 * expected outcomes such as a timeout or missing data as a status, so a caller can branch on it
 * without catching exceptions.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "integrator/attribution/AttributionEvent.h"
#include "platform/Task.h"

namespace Orvina::Integrator {

enum class AttributionProviderStatus : std::int32_t {
    Success = 0,
    Timeout = 1,
    Unavailable = 2,
    NoData = 3,
    Cancelled = 4,
};

// The outcome of one attribution request. Never changes after construction.
class AttributionProviderResult {
public:
    // Public and unchecked, so any status can be paired with any attribution; the factories below
    // keep the usual pairings.
    AttributionProviderResult(AttributionProviderStatus status,
                              std::shared_ptr<const AttributionEvent> attribution,
                              const NullableString& message);

    static AttributionProviderResult Success(std::shared_ptr<const AttributionEvent> attribution);
    static AttributionProviderResult Timeout(const NullableString& message);
    static AttributionProviderResult Unavailable(const NullableString& message);
    static AttributionProviderResult NoData(const NullableString& message);
    static AttributionProviderResult Cancelled(const NullableString& message);

    // Looks at the status alone and says nothing about whether Attribution is set.
    bool IsSuccess() const { return Status == AttributionProviderStatus::Success; }

    AttributionProviderStatus Status;
    // Shared and read-only through this pointer; null in results from every factory but Success.
    std::shared_ptr<const AttributionEvent> Attribution;
    // Empty when none was given.
    std::string Message;
};

// Receives attribution data.
class IAttributor {
public:
    virtual ~IAttributor() = default;
    virtual void SendAttributionEvent(const AttributionEvent& event) = 0;
};

// What the attribution builder accepts.
class IAttributionAdapter : public IAttributor {};

// Answers where the install came from.
class IAttributionProvider {
public:
    virtual ~IAttributionProvider() = default;
    virtual Platform::Task<AttributionProviderResult> GetAttributionAsync(
        std::chrono::milliseconds timeout, Platform::CancellationToken ct) = 0;
};

}  // namespace Orvina::Integrator
