#include "platform/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform {
namespace {

TEST(CurlLibrary, LoadsTheSystemsAndNamesTheFileItCannotUse) {
    ASSERT_NE(LoadCurl(), nullptr) << CurlLoadError();
    EXPECT_EQ(LoadCurl(), LoadCurl()) << "loaded once";
    const struct {
        std::string File;
        std::string Error;
    } cases[] = {{"libgravlen-no-such-library.so", "cannot load libgravlen-no-such-library.so: "},
                 {"libm.so.6", "libm.so.6 has no curl_global_init"}};
    for (const auto& [file, error] : cases) {
        const CurlLibrary library = LoadCurlLibrary(file);
        EXPECT_FALSE(library.Loaded) << file;
        EXPECT_EQ(library.Error.rfind(error, 0), 0u) << library.Error;
    }
}

}  // namespace
}  // namespace Platform
