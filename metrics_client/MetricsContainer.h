#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "metrics_client/Label.h"

namespace KelvaneSdk {

// Running sums of metrics by key. One text form, used both for the stored copy and for
// the upload body: a "key value" line per metric in first-added order.
class MetricsContainer {
public:
    using Entry = std::pair<std::string, float>;

    MetricsContainer() = default;
    explicit MetricsContainer(std::vector<Entry> metrics);

    std::size_t Count() const { return _metrics.size(); }
    // Non-finite amounts, and sums that would stop being finite, are ignored.
    void Increment(std::string_view metric, float value);
    // Sorts labels in place by name, then adds under the labelled key.
    void Increment(std::string_view metric, float value, std::span<Label> labels);
    void Clear();
    void Add(const MetricsContainer* other);
    void Add(const MetricsContainer& other) { Add(&other); }
    std::string ToString() const;
    // Adds the sums of a text form; lines that do not read are skipped one by one.
    void AddFrom(std::string_view content);

    // The sum under a key, none when absent.
    std::optional<float> Value(std::string_view key) const;
    const std::vector<Entry>& Entries() const { return _metrics; }

    // The labelled key: name{a="1",b="2"} with labels sorted by name.
    static std::string BuildKey(std::string_view metric, std::span<Label> labels);

    // Hooks for a field serialiser, which stores the parallel key and value lists.
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    std::vector<std::string>& SerializedKeys() { return _keys; }
    std::vector<float>& SerializedValues() { return _values; }

private:
    void AddToKey(std::string key, float value);
    void BuildKeyInto(std::string& out, std::string_view metric, std::span<Label> labels);
    void Reindex();

    std::vector<Entry> _metrics;
    std::unordered_map<std::string, std::size_t> _index;
    std::string _sb;
    std::vector<std::string> _keys;
    std::vector<float> _values;
};

}  // namespace KelvaneSdk
