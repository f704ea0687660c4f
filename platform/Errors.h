#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Platform {

// An error whose short type name is fixed text (it reaches analytics).
class NamedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual const char* TypeName() const noexcept = 0;
};

#define PLATFORM_NAMED_ERROR(Name)                                       \
    class Name : public NamedError {                                     \
    public:                                                              \
        using NamedError::NamedError;                                    \
        const char* TypeName() const noexcept override { return #Name; } \
    }

PLATFORM_NAMED_ERROR(OperationCanceledError);
PLATFORM_NAMED_ERROR(InvalidOperationError);
PLATFORM_NAMED_ERROR(ArgumentNullError);
PLATFORM_NAMED_ERROR(ArgumentOutOfRangeError);
PLATFORM_NAMED_ERROR(TimeoutError);

// The short type name of an error: the fixed name of a NamedError, else the unqualified
// class name of the exception's dynamic type ("runtime_error"); "Exception" for non-std.
std::string ShortTypeName(const std::exception& error);
std::string ShortTypeName(const std::exception_ptr& error);
// The message of an error ("" for a non-std exception).
std::string ErrorMessage(const std::exception_ptr& error);

}  // namespace Platform
