#pragma once

#include <functional>
#include <memory>

namespace KelvaneSdk {

class KelvaneConfig;

// A configuration listener with an identity, so it can be found again for removal: two
// callbacks are equal when they call the same operation on the same object.
class ConfigCallback {
public:
    using Function = std::function<void(const KelvaneConfig&)>;

    ConfigCallback() = default;
    // A callback with an identity of its own; only its copies are equal to it.
    explicit ConfigCallback(Function function)
        : _identity(std::make_shared<const char>()),
          _operation(_identity.get()),
          _function(std::move(function)) {}

    // target's Method; equal to every other Of<Method>(target).
    template <auto Method, class T>
    static ConfigCallback Of(T& target) {
        ConfigCallback callback;
        callback._target = &target;
        callback._operation = &OperationTag<Method>::Tag;
        callback._function = [&target](const KelvaneConfig& config) { (target.*Method)(config); };
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(_function); }
    void operator()(const KelvaneConfig& config) const { _function(config); }
    bool operator==(const ConfigCallback& other) const {
        return _target == other._target && _operation == other._operation;
    }

private:
    template <auto Method>
    struct OperationTag {
        static constexpr char Tag = 0;
    };

    std::shared_ptr<const char> _identity;
    const void* _target = nullptr;
    const void* _operation = nullptr;
    Function _function;
};

}  // namespace KelvaneSdk
