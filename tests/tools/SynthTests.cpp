#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/TempFolder.h"

namespace {

TEST(SynthTest, BadSoundListsNameTheFileAndThePath) {
    const struct {
        const char* Text;
        const char* Where;
    } cases[] = {
        {R"({"Sounds": [{"Name": "a", "Rate": 1e308, "Notes": []}]})", "/Sounds/0/Rate"},
        {R"({"Sounds": [{"Name": "a", "Bits": 12, "Notes": []}]})", "/Sounds/0/Bits"},
        {R"({"Sounds": [{"Name": "a", "Notes": [{}, {"Length": -1}]}]})",
         "/Sounds/0/Notes/1/Length"},
        {R"({"Sounds": [{"Name": "a", "Notes": [{"Start": 1e300}]}]})", "/Sounds/0/Notes/0/Start"},
        {R"({"Sounds": [{"Name": "a", "Notes": [{"Wave": 3}]}]})", "/Sounds/0/Notes/0/Wave"},
        {R"({"Sounds": [{"Notes": []}]})", "/Sounds/0/Name"},
        {R"({"Sounds": 1})", "/Sounds"},
        {R"({"Sounds": [)", ": /: malformed JSON"},
    };
    PlatformTests::TempFolder folder;
    const std::string list = (folder / "sounds.json").string();
    const std::string errors = (folder / "errors.txt").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        std::ofstream(list, std::ios::trunc) << c.Text;
        const std::string command = std::string(GRAVLEN_BINARY_DIR) + "/tools/synth " + list + " " +
                                    folder.Path().string() + " 2>" + errors;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::stringstream text;
        text << std::ifstream(errors).rdbuf();
        EXPECT_NE(text.str().find(list), std::string::npos) << text.str();
        EXPECT_NE(text.str().find(c.Where), std::string::npos) << text.str();
    }
}

}  // namespace
