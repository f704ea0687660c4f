/*
 * Rebuilds a JSON document as text in one fixed layout. Canonical parses the input while a
 * callback watches for repeated keys, then Write walks the tree recursively and appends to a
 * single string. For a nested container, Write first builds the one-line form with Inline and
 * opens it over several lines only when that is too wide. Library exceptions from parsing and from
 * writing both leave as FormatError.
 */
#include "tools/jsonfmt/JsonFormat.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace JsonFormat {

namespace {

using Json = nlohmann::ordered_json;

std::string Scalar(const Json& value) {
    // Strict handling throws on invalid UTF-8 rather than replacing or dropping bytes.
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
}

// Columns of UTF-8 text: one per code point.
int Columns(std::string_view text) {
    int columns = 0;
    // A UTF-8 continuation byte has the top bits 10 and is not counted, so "é", two bytes, is one
    // column.
    for (unsigned char c : text)
        columns += (c & 0xC0) != 0x80;
    return columns;
}

bool IsNumberArray(const Json& value) {
    if (!value.is_array())
        return false;
    for (const Json& item : value) {
        if (!item.is_number())
            return false;
    }
    return true;
}

std::string Inline(const Json& value) {
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + Inline(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += (first ? "" : ", ") + Scalar(it.key()) + ": " + Inline(it.value());
            first = false;
        }
        return out + "}";
    }
    return Scalar(value);
}

// Writes value whose first line already holds `column` columns; `tail` columns (a comma)
// follow it.
void Write(const Json& value, int indent, int column, int tail, bool root, std::string& out) {
    bool container = value.is_array() || value.is_object();
    // Tested before the root and the width, so an array of numbers stays on one line even as the
    // root or beyond LineWidth.
    if (!container || value.empty() || IsNumberArray(value)) {
        out += Inline(value);
        return;
    }
    if (!root) {
        std::string line = Inline(value);
        // With an indent of 4 and the key "name": before it, column is 12. A text of 87 columns
        // and its comma make exactly 100 and stay inline; 88 would open the container.
        if (column + Columns(line) + tail <= LineWidth) {
            out += line;
            return;
        }
    }
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    out += value.is_array() ? "[\n" : "{\n";
    std::size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++index) {
        bool last = index + 1 == value.size();
        out += inner;
        int itemColumn = indent + 2;
        if (value.is_object()) {
            std::string key = Scalar(it.key()) + ": ";
            out += key;
            itemColumn += Columns(key);
        }
        Write(it.value(), indent + 2, itemColumn, last ? 0 : 1, false, out);
        out += last ? "\n" : ",\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ');
    out += value.is_array() ? "]" : "}";
}

}  // namespace

std::string Canonical(std::string_view text) {
    // Keys seen in each object being read, innermost last.
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    // A key event comes after the object_start of its own object, so the innermost set is the one
    // to test, and sibling objects may share a key. Only the first repeat is remembered, and
    // returning true keeps each parsed value.
    Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            keys.pop_back();
        } else if (event == Json::parse_event_t::key && duplicate.empty() &&
                   !keys.back().insert(parsed.get<std::string>()).second) {
            duplicate = parsed.get<std::string>();
        }
        return true;
    };
    Json document;
    try {
        document = Json::parse(text.begin(), text.end(), noteKeys);
    } catch (const Json::exception& error) {
        throw FormatError(std::string("malformed JSON: ") + error.what());
    }
    if (!duplicate.empty())
        throw FormatError("duplicate key \"" + duplicate + "\"");
    std::string out;
    try {
        Write(document, 0, 0, 0, true, out);
    } catch (const Json::exception& error) {
        throw FormatError(error.what());
    }
    return out + "\n";
}

}  // namespace JsonFormat
