#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Engine {

class World;

// Base of objects and components: an instance id and a lifetime token that handles watch.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // Unique for the whole run, never reused.
    std::uint64_t InstanceId() const { return _instanceId; }
    // Expires when the object is actually destroyed (at the end of the frame of the request).
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

private:
    friend class World;
    // Called once, when destruction is carried out, before the C++ object goes.
    void ExpireHandles() { _lifetime.reset(); }

    std::uint64_t _instanceId;
    std::shared_ptr<const void> _lifetime;
};

// A weak reference to an object or component: tests false once the target is destroyed.
// Copyable; never keeps its target alive.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // T may also be an interface that components implement; the target must then be an
    // engine object, or the handle stays empty.
    Handle(T* target) {
        const EngineObject* object = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            object = target;
        } else {
            static_assert(std::is_polymorphic_v<T>, "a handle needs an engine object");
            object = dynamic_cast<const EngineObject*>(target);
        }
        if (object) {
            _target = target;
            _life = object->Lifetime();
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // The target, or null when it was never set or has been destroyed.
    T* Get() const { return _life.expired() ? nullptr : _target; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace Engine
