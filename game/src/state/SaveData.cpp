/*
 * Turns a saved record into JSON text and back. Reading has three outcomes: broken syntax or a
 * column that isn't an array throws SaveDataError, a record without both columns gives nullopt,
 * and otherwise the usable pairs come back, with each rejected one described in Skipped.
 */
#include "game/src/state/SaveData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace Gravlen {

namespace {

using Json = nlohmann::ordered_json;

// The double nearest the float's shortest text, so 0.1f is written "0.1" and reads back
// as the same float.
double ShortestDouble(float InValue) {
    // Widening the float directly would put 0.10000000149011612 in the file for 0.1f, because the
    // JSON library stores numbers as doubles.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, InValue);
    double result = InValue;
    std::from_chars(text, written.ptr, result);
    return result;
}

float ReadPlayTime(const Json& InRecord, std::vector<std::string>& InSkipped) {
    auto it = InRecord.find("PlayTime");
    if (it == InRecord.end())
        return 0.0f;
    if (!it->is_number()) {
        InSkipped.push_back("PlayTime is not a number");
        return 0.0f;
    }
    // An edited file may hold more than a float holds; converting that would be undefined.
    const double seconds = it->get<double>();
    constexpr double limit = std::numeric_limits<float>::max();
    // A file holding 1e300 gives the largest float.
    return static_cast<float>(std::fmax(-limit, std::fmin(limit, seconds)));
}

// Why the value can't be a table value, or nothing when it can.
const char* ValueProblem(const Json& InValue) {
    // The parser reads 3.0 as a floating-point number, so it is refused even though it is whole.
    if (!InValue.is_number_integer())
        return "not an integer";
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. Read as signed, 18446744073709551615 would turn into -1 and pass.
    const bool inRange =
        InValue.is_number_unsigned()
            ? InValue.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
            : (InValue.get<std::int64_t>() <= std::numeric_limits<int>::max() &&
               InValue.get<std::int64_t>() >= std::numeric_limits<int>::min());
    return inRange ? nullptr : "outside the int range";
}

}  // namespace

std::string SaveData::ToJson() const {
    Json record = Json::object();
    record["DataKey"] = DataKey;
    record["DataValue"] = DataValue;
    record["EconomicIndex"] = EconomicIndex;
    // JSON has no infinity: a sum that overflowed is written as the largest float.
    constexpr float limit = std::numeric_limits<float>::max();
    // NaN is tested first because fmin would return the limit for it.
    record["PlayTime"] =
        ShortestDouble(std::isnan(PlayTime) ? 0.0f : std::fmax(-limit, std::fmin(limit, PlayTime)));
    return record.dump();
}

std::optional<SaveData> SaveData::FromJson(std::string_view InText) {
    Json record;
    try {
        record = Json::parse(InText.begin(), InText.end());
    } catch (const Json::parse_error& error) {
        throw SaveDataError(error.what());
    }
    if (!record.is_object())
        return std::nullopt;
    auto keys = record.find("DataKey");
    auto values = record.find("DataValue");
    if (keys == record.end() || values == record.end() || keys->is_null() || values->is_null())
        return std::nullopt;
    if (!keys->is_array() || !values->is_array())
        throw SaveDataError("DataKey and DataValue must be arrays");

    SaveData data;
    // Counts the keys in the file before any are skipped, so it can exceed DataKey.size().
    data.KeyCount = keys->size();
    // The surplus of the longer array is ignored without a note in Skipped: 5 keys and 4 values
    // give 4 pairs.
    const std::size_t pairs = std::min(keys->size(), values->size());
    for (std::size_t i = 0; i < pairs; ++i) {
        const Json& key = (*keys)[i];
        const Json& value = (*values)[i];
        if (!key.is_string()) {
            data.Skipped.push_back("DataKey[" + std::to_string(i) + "] is not a string");
            continue;
        }
        if (const char* problem = ValueProblem(value)) {
            data.Skipped.push_back("the value of \"" + key.get<std::string>() + "\" is " + problem);
            continue;
        }
        // Key and value are added together, so the two vectors stay the same length and matched by
        // position even after a skip. ValueProblem has already checked the range, so the cast to
        // int loses nothing.
        data.DataKey.push_back(key.get<std::string>());
        data.DataValue.push_back(static_cast<int>(value.get<std::int64_t>()));
    }
    data.PlayTime = ReadPlayTime(record, data.Skipped);
    return data;
}

}  // namespace Gravlen
