#pragma once

#include "integrator/ads/AdRevenueInfo.h"
#include "integrator/analytics/Event.h"
#include "platform/Task.h"

namespace Orvina::Integrator {

// The analytics service the library reports events and revenue through.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void SendEvent(const Event& event) = 0;
    virtual void SendEventsBuffer() = 0;
    virtual void SendAdRevenue(const AdRevenueInfo& adRevenueInfo) = 0;
};

// A revenue backend.
class IBusinessAnalyticsAdapter {
public:
    virtual ~IBusinessAnalyticsAdapter() = default;
    virtual void SendAdRevenue(const AdRevenueInfo& adRevenueInfo) = 0;
};

// An event backend.
class IProgressAnalyticsAdapter {
public:
    virtual ~IProgressAnalyticsAdapter() = default;
    virtual void SendEvent(const Event& event) = 0;
};

class IBufferedAnalyticsAdapter {
public:
    virtual ~IBufferedAnalyticsAdapter() = default;
    virtual void SendEventsBuffer() = 0;
};

// attributes may be null (absent).
class IUserProfileAnalyticsAdapter {
public:
    virtual ~IUserProfileAnalyticsAdapter() = default;
    virtual void SetUserProfile(const ParameterMap* attributes) = 0;
};

class IUserProfileService {
public:
    virtual ~IUserProfileService() = default;
    virtual void SetUserProfile(const ParameterMap* attributes) = 0;
};

// A service or adapter with an asynchronous start-up. A start may fail at once (by
// throwing) or through its task.
class IInitializableAsync {
public:
    virtual ~IInitializableAsync() = default;
    virtual Platform::Task<void> InitializeAsync(Platform::CancellationToken ct) = 0;
};

}  // namespace Orvina::Integrator
