#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game::Inner {
struct ParseFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
template <class T>
struct Wrapped : std::logic_error {
    Wrapped() : std::logic_error("w") {}
};
}  // namespace Game::Inner

using namespace Platform;

namespace {

TEST(ShortTypeNameTest, NamesTheDynamicTypeWithoutQualifiers) {
    struct Case {
        std::function<void()> Throw;
        std::string Name;
    };
    std::vector<Case> cases = {
        {[] { throw OperationCanceledError("x"); }, "OperationCanceledError"},
        {[] { throw InvalidOperationError("x"); }, "InvalidOperationError"},
        {[] { throw ArgumentNullError("x"); }, "ArgumentNullError"},
        {[] { throw ArgumentOutOfRangeError("x"); }, "ArgumentOutOfRangeError"},
        {[] { throw std::runtime_error("x"); }, "runtime_error"},
        {[] { throw std::out_of_range("x"); }, "out_of_range"},
        {[] { throw Game::Inner::ParseFailure("x"); }, "ParseFailure"},
        {[] { throw Game::Inner::Wrapped<Game::Inner::ParseFailure>(); },
         "Wrapped<Game::Inner::ParseFailure>"},
        {[] { throw 42; }, "Exception"},
    };
    for (const auto& c : cases) {
        std::exception_ptr error;
        try {
            c.Throw();
        } catch (...) {
            error = std::current_exception();
        }
        EXPECT_EQ(ShortTypeName(error), c.Name);
    }
}

TEST(ShortTypeNameTest, SeesThroughABaseReference) {
    Game::Inner::ParseFailure failure("bad");
    const std::exception& base = failure;
    EXPECT_EQ(ShortTypeName(base), "ParseFailure");
    EXPECT_EQ(ErrorMessage(std::make_exception_ptr(failure)), "bad");
    EXPECT_EQ(ErrorMessage(std::make_exception_ptr(3)), "");
}

}  // namespace
