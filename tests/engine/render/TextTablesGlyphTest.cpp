/*
 * Parses the shipped text tables numbered 0 to 17 and fails for each entry with a character that
 * no font in the chain can draw.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/FontChain.h"

namespace Engine {
namespace {

// Every text the game ships, in all eighteen tables, can be drawn by the font chain.
TEST(TextTablesGlyphTest, ShippedTextTablesHaveNoMissingGlyphs) {
    FontChain chain = FontChain::FromListFile(std::string(GRAVLEN_ASSETS_DIR) + "/fonts.json");
    for (int table = 0; table < 18; ++table) {
        const std::string path =
            std::string(GRAVLEN_ASSETS_DIR) + "/text/Content_" + std::to_string(table) + ".json";
        SCOPED_TRACE(path);
        std::ifstream in(path);
        ASSERT_TRUE(in);
        const auto doc = nlohmann::json::parse(in);
        // at() throws on an absent key, so a table without Items fails instead of passing as
        // empty.
        for (const auto& item : doc.at("Items")) {
            const auto missing = chain.MissingGlyphs(item.at("Content").get<std::string>());
            // Only the first missing code point is printed, in hex.
            EXPECT_TRUE(missing.empty())
                << item.at("Key") << ": U+" << std::hex
                << (missing.empty() ? 0u : static_cast<unsigned>(missing[0]));
        }
    }
}

}  // namespace
}  // namespace Engine
