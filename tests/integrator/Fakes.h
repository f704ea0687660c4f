#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "integrator/analytics/AnalyticsContracts.h"
#include "integrator/core/ClassName.h"
#include "integrator/core/Disposable.h"
#include "platform/Log.h"
#include "platform/Task.h"

namespace Orvina::Integrator::Testing {

// An event as an adapter saw it.
struct SeenEvent {
    std::string Name;
    ParameterMap Parameters;
};

// Records what it receives, in order, into a log shared by several fakes.
struct CallLog {
    std::vector<std::string> Calls;
    std::vector<SeenEvent> Events;
};

// An analytics adapter of every kind that records calls and can be told to fail.
class RecordingAdapter : public IBusinessAnalyticsAdapter,
                         public IProgressAnalyticsAdapter,
                         public IBufferedAnalyticsAdapter,
                         public IUserProfileAnalyticsAdapter,
                         public IInitializableAsync,
                         public INamedClass {
public:
    explicit RecordingAdapter(std::string name, std::shared_ptr<CallLog> log = nullptr)
        : _name(std::move(name)), _log(log ? std::move(log) : std::make_shared<CallLog>()) {}

    void SendEvent(const Event& event) override {
        Record("SendEvent");
        if (FailSendEvent)
            throw std::runtime_error("send broke");
        _log->Events.push_back({std::string(event.Name()), event.Parameters()});
    }
    void SendAdRevenue(const AdRevenueInfo& info) override {
        Record("SendAdRevenue");
        Revenues.push_back(&info);
        if (FailSendAdRevenue)
            throw std::runtime_error("revenue broke");
    }
    void SendEventsBuffer() override {
        Record("SendEventsBuffer");
        if (FailSendEventsBuffer)
            throw std::runtime_error("buffer broke");
    }
    void SetUserProfile(const ParameterMap*) override { Record("SetUserProfile"); }
    Platform::Task<void> InitializeAsync(Platform::CancellationToken ct) override {
        Record("InitializeAsync");
        SeenToken = ct;
        return Start.GetTask();
    }
    std::string_view ClassName() const noexcept override { return _name; }

    const CallLog& Log() const { return *_log; }
    int CountOf(std::string_view call) const {
        int count = 0;
        for (const auto& c : _log->Calls)
            count += c == _name + "." + std::string(call);
        return count;
    }

    bool FailSendEvent = false;
    bool FailSendAdRevenue = false;
    bool FailSendEventsBuffer = false;
    Platform::TaskCompletionSource<void> Start;
    Platform::CancellationToken SeenToken;
    std::vector<const AdRevenueInfo*> Revenues;

private:
    void Record(std::string_view call) { _log->Calls.push_back(_name + "." + std::string(call)); }
    std::string _name;
    std::shared_ptr<CallLog> _log;
};

// An error with a fixed short type name.
class AdapterStartError : public Platform::NamedError {
public:
    using NamedError::NamedError;
    const char* TypeName() const noexcept override { return "AdapterStartError"; }
};

inline std::exception_ptr StartError(const std::string& message) {
    return std::make_exception_ptr(AdapterStartError(message));
}

// Captured warnings without the one a mock ads adapter writes in a release build, so that
// tests read the same in every build.
inline std::vector<std::string> Warnings(const Platform::LogCapture& capture) {
    std::vector<std::string> warnings;
    for (auto& text : capture.Texts(Platform::LogLevel::Warning)) {
        if (text.rfind("[MockAds] Тестовая реклама в релизной сборке", 0) != 0)
            warnings.push_back(std::move(text));
    }
    return warnings;
}

}  // namespace Orvina::Integrator::Testing
