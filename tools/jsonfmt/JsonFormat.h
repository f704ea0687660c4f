#pragma once

// The one layout of the JSON files under assets/, so that diffs show only what changed:
//   - two-space indent, keys in their written order, a newline at the end;
//   - an array of numbers always on one line;
//   - any other array or object on one line when that line fits in LineWidth columns
//     (short arrays of strings, small objects of plain values), else one entry per line;
//   - the document's own root always one entry per line.
// Numbers keep their written value (8.0 stays 8.0); strings stay UTF-8.

#include <stdexcept>
#include <string>
#include <string_view>

namespace JsonFormat {

inline constexpr int LineWidth = 100;

// Malformed JSON, a duplicate key or invalid UTF-8 (a rewrite would lose or change data).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The canonical text of a JSON document. Throws FormatError.
std::string Canonical(std::string_view text);

}  // namespace JsonFormat
