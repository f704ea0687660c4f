#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/Errors.h"

namespace Orvina::Integrator {

// The process's instance of an outside SDK. The outside SDKs are process-wide services, so
// the adapters reach them through one binding per SDK that the application fills at start
// (with the real SDK or a stand-in) and tests replace.
template <class Sdk>
class SdkBinding {
public:
    // Installs sdk (null uninstalls); returns the previous one.
    static std::shared_ptr<Sdk> Use(std::shared_ptr<Sdk> sdk) {
        std::lock_guard lock(Mutex());
        std::swap(Slot(), sdk);
        return sdk;
    }
    static std::shared_ptr<Sdk> Installed() {
        std::lock_guard lock(Mutex());
        return Slot();
    }
    // Throws InvalidOperationError when none is installed.
    static std::shared_ptr<Sdk> Current() {
        auto sdk = Installed();
        if (!sdk)
            throw Platform::InvalidOperationError(std::string(Sdk::SdkName) + " is not installed");
        return sdk;
    }

private:
    static std::shared_ptr<Sdk>& Slot() {
        static std::shared_ptr<Sdk> sdk;
        return sdk;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
};

}  // namespace Orvina::Integrator
