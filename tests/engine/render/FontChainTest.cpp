/*
 * Writes faulty font lists to one temporary file in turn and checks that loading each throws a
 * DataFileError naming that file, the JSON path of the bad value and the reason.
 */
#include "engine/render/FontChain.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/DataFileError.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

TEST(FontChainTest, ListErrorsNameTheFileAndThePath) {
    const struct {
        const char* Name;
        const char* Text;
        // Compared whole, with list indexes from zero: in {"File": "a.ttf"}, {} the second entry
        // lacks its file, giving /Fonts/1/File. Text that doesn't parse has an empty path.
        const char* Path;
        const char* Message;
    } cases[] = {
        {"malformed", R"({"Fonts": [)", "", "expected a JSON object"},
        {"no folders", R"({"Fonts": []})", "/SearchFolders", "expected a list"},
        {"folder not text", R"({"SearchFolders": [7], "Fonts": []})", "/SearchFolders/0",
         "expected a string"},
        {"font without file", R"({"SearchFolders": [], "Fonts": [{"File": "a.ttf"}, {}]})",
         "/Fonts/1/File", "expected a file name"},
        {"face beyond any long",
         R"({"SearchFolders": [], "Fonts": [{"File": "a.ttf", "Face": 1e300}]})", "/Fonts/0/Face",
         "outside"},
        {"nothing installed", R"({"SearchFolders": [], "Fonts": [{"File": "a.ttf"}]})", "/Fonts",
         "none of the fonts"},
    };
    Gravlen::Testing::TempFolder folder;
    const std::string file = (folder / "fonts.json").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load reads it.
        std::ofstream(file, std::ios::trunc) << c.Text;
        try {
            FontChain::FromListFile(file);
            // Doesn't end the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.File(), file);
            EXPECT_EQ(error.JsonPath(), c.Path);
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(FontChain::FromListFile((folder / "missing.json").string()), DataFileError);
}

}  // namespace
}  // namespace Engine
