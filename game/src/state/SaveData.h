#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Gravlen {

// Text that is not a well-formed saved record (bad JSON or a member of the wrong type).
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The saved record: the table's keys and masked values side by side, and total play time.
struct SaveData {
    std::vector<std::string> DataKey;
    std::vector<int> DataValue;
    int EconomicIndex = 0;
    float PlayTime = 0.0f;

    // JSON with the members in declaration order.
    std::string ToJson() const;

    // Nothing when the text holds no record or the record lacks one of the lists;
    // throws SaveDataError when the text does not parse or a list is not an array.
    // A pair whose key or value is of the wrong kind, or a play time that is not a number,
    // costs only itself: it is left out and described in Skipped.
    static std::optional<SaveData> FromJson(std::string_view InText);

    // Length of the key list as read, counting the pairs left out.
    std::size_t KeyCount = 0;
    // What was left out, one line each, naming the key.
    std::vector<std::string> Skipped;
};

}  // namespace Gravlen
