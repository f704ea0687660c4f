// Every JSON file that ships under assets/ is in the canonical layout, so diffs stay small.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tools/jsonfmt/JsonFormat.h"

namespace {

namespace fs = std::filesystem;

// Offenders are gathered in one string and checked after the walk, so a single run reports each
// bad file.
TEST(ShippedJson, EveryAssetFileIsInTheCanonicalLayout) {
    const fs::path root = GRAVLEN_ASSETS_DIR;
    std::string offenders;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        ++files;
        // Binary mode keeps line endings as they are on disk, so the comparison below is byte for
        // byte.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string name = "assets/" + entry.path().lexically_relative(root).generic_string();
        try {
            if (JsonFormat::Canonical(text.str()) != text.str())
                offenders += "\n  " + name + " is not in the canonical layout";
        } catch (const JsonFormat::FormatError& error) {
            // Text the formatter rejects counts as an offender, and the walk goes on.
            offenders += "\n  " + name + ": " + error.what();
        }
    }
    // With no files found, the offender list would stay empty and the check below would pass.
    EXPECT_GT(files, 0) << "no JSON files under " << root;
    EXPECT_TRUE(offenders.empty()) << offenders
                                   << "\nFix the layout with: make format-json"
                                      " (runs tools/jsonfmt on assets/)";
}

}  // namespace
