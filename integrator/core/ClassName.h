#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Orvina::Integrator {

// A class whose short name is fixed text: the name reaches analytics, so it must not
// depend on the compiler's mangling.
class INamedClass {
public:
    virtual ~INamedClass() = default;
    virtual std::string_view ClassName() const noexcept = 0;
};

// The unqualified, demangled name of a dynamic type ("FakeAdapter" for "ns::FakeAdapter").
std::string ShortTypeName(const std::type_info& type);

// The short class name of an object: its fixed name when it has one, else its type's.
template <class T>
std::string ShortClassName(const T& object) {
    if (const auto* named = dynamic_cast<const INamedClass*>(&object))
        return std::string(named->ClassName());
    return ShortTypeName(typeid(object));
}

}  // namespace Orvina::Integrator
