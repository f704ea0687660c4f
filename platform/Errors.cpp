/*
 * Turns exceptions into a short type name or a message. A NamedError gives its own fixed name;
 * other standard exceptions go through typeid, Demangle and Unqualified. The exception_ptr
 * versions rethrow and catch to reach the object, and return an empty string for a null pointer.
 */
#include "Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Platform {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // If demangling fails, the mangled name is returned, so the result is still usable.
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

// "std::__cxx11::foo<a::b>" -> "foo<a::b>": drops the qualifiers outside template brackets.
std::string Unqualified(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // Parentheses count as well, so "(anonymous namespace)::Foo" gives "Foo".
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

std::string ShortTypeName(const std::exception& error) {
    // Tested first, so that the fixed name is used even for a class derived from a named error.
    if (const auto* named = dynamic_cast<const NamedError*>(&error))
        return named->TypeName();
    return Unqualified(Demangle(typeid(error).name()));
}

std::string ShortTypeName(const std::exception_ptr& error) {
    if (!error)
        return "";
    try {
        // An exception_ptr gives no direct access to its object; it has to be thrown again and
        // caught by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ShortTypeName(e);
    } catch (...) {
        return "Exception";
    }
}

std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error)
        return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "";
    }
}

}  // namespace Platform
