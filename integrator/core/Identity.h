#pragma once

#include <memory>

namespace Orvina::Integrator {

// The address of the whole object behind an interface pointer. One object held in two
// roles (through two interfaces) has two different sub-object addresses but one identity.
template <class T>
const void* IdentityOf(const T* object) {
    return object ? dynamic_cast<const void*>(object) : nullptr;
}

template <class T>
const void* IdentityOf(const std::shared_ptr<T>& object) {
    return IdentityOf(object.get());
}

template <class A, class B>
bool SameObject(const A& a, const B& b) {
    return IdentityOf(a) == IdentityOf(b);
}

}  // namespace Orvina::Integrator
