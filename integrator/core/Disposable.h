#pragma once

#include <memory>

namespace Orvina::Integrator {

// Something that releases what it holds when asked; services and adapters are asked
// whether they are disposable at run time.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Disposes the object when it is disposable; null and other objects are left alone.
template <class T>
void DisposeIfDisposable(const std::shared_ptr<T>& object) {
    if (auto* disposable = dynamic_cast<IDisposable*>(object.get()))
        disposable->Dispose();
}

}  // namespace Orvina::Integrator
