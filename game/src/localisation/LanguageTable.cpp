/*
 * Maps a system language name to its text table and a table to its language tag, from two fixed
 * lists that must agree on the numbering.
 */
#include "game/src/localisation/LanguageTable.h"

#include <array>
#include <utility>

namespace Gravlen {
namespace {

// Russian and Belarusian share a table.
constexpr std::array<std::pair<std::string_view, int>, 19> Languages = {{
    {"English", 0},     {"Russian", 1}, {"Belarusian", 1},  {"Spanish", 2},    {"Italian", 3},
    {"German", 4},      {"Dutch", 5},   {"Polish", 6},      {"Portuguese", 7}, {"Turkish", 8},
    {"Ukrainian", 9},   {"French", 10}, {"Czech", 11},      {"Japanese", 12},  {"Korean", 13},
    {"Indonesian", 14}, {"Thai", 15},   {"Vietnamese", 16}, {"Hindi", 17},
}};

}  // namespace

// The name must match exactly, including case: "Thai" gives 15, while "thai" gives InValue back.
int GetContentIndex(std::string_view SystemLanguage, int InValue) {
    for (const auto& [name, table] : Languages) {
        if (name == SystemLanguage)
            return table;
    }
    return InValue;
}

std::string_view ContentLanguageTag(int InTable) {
    // The position is the table number used in Languages, so a new language needs the same number
    // in both lists and a larger ContentTableCount.
    static constexpr std::string_view Tags[ContentTableCount] = {
        "en", "ru", "es", "it", "de", "nl", "pl", "pt", "tr",
        "uk", "fr", "cs", "ja", "ko", "id", "th", "vi", "hi"};
    return InTable >= 0 && InTable < ContentTableCount ? Tags[InTable] : std::string_view{};
}

}  // namespace Gravlen
