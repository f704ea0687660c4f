/*
 * Keeps metric sums in a list, with a hash index from key to list position. Increments, merges and
 * parsed text all end in AddToKey, which adds to an existing sum or appends a new entry. Labels
 * are sorted and escaped into the key, so the same set of distinct labels reaches the same sum
 * whatever order the caller used. The list and the index must change together, as each index value
 * is a position in the list.
 */
#include "metrics_client/MetricsContainer.h"

#include <algorithm>
#include <cmath>

#include "metrics_client/InvariantNumber.h"
#include "metrics_client/TextClasses.h"

namespace KelvaneSdk {

namespace {

// Orders UTF-8 text as its UTF-16 code units would order: U+E000..U+FFFF after the
// supplementary planes (whose lead surrogates are D800..DBFF).
int Utf16OrderWeight(unsigned char lead) {
    // Leads EE and EF become 2EE and 2EF, above F0 to F4, the leads of the supplementary planes.
    // Other leads keep their byte order.
    if (lead == 0xEE || lead == 0xEF)
        return 0x200 + lead;
    return lead;
}

bool Utf16Less(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x == y)
            continue;
        // Two lead bytes decide by plane; inside one sequence bytes order as code points.
        const bool xLead = (x & 0xC0) != 0x80;
        const bool yLead = (y & 0xC0) != 0x80;
        if (xLead && yLead)
            return Utf16OrderWeight(x) < Utf16OrderWeight(y);
        return x < y;
    }
    // With no differing byte, the shorter name sorts first, so "ad" comes before "ads".
    return a.size() < b.size();
}

// Label values are outside text (ad network names): line breaks and other controls are
// escaped so that a value cannot start a line of its own.
void AppendEscapedLabelValue(std::string& out, std::string_view value) {
    static constexpr char Hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '\n') {
            out.append("\\n");
        } else if (c == '\r') {
            out.append("\\r");
        } else if (c == '"') {
            out.append("\\\"");
        } else if (c == '\\') {
            out.append("\\\\");
        } else if (c < 0x20 || c == 0x7F) {
            out.append("\\u00");
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 0xF]);
        } else if (c == 0xC2 && i + 1 < value.size() &&
                   static_cast<unsigned char>(value[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(value[i + 1]) <= 0x9F) {
            // U+0080..U+009F (NEL among them)
            const auto unit = static_cast<unsigned char>(value[++i]);
            out.append("\\u00");
            out.push_back(Hex[unit >> 4]);
            out.push_back(Hex[unit & 0xF]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

}  // namespace

MetricsContainer::MetricsContainer(std::vector<Entry> metrics) : _metrics(std::move(metrics)) {
    Reindex();
}

// Rebuilds the index from the list and merges repeated keys, which keep their first position but
// take the last value: a 1, b 2, a 3 becomes a 3, b 2.
void MetricsContainer::Reindex() {
    _index.clear();
    std::vector<Entry> merged;
    merged.reserve(_metrics.size());
    for (auto& entry : _metrics) {
        auto [it, added] = _index.try_emplace(entry.first, merged.size());
        if (added)
            merged.push_back(std::move(entry));
        else
            merged[it->second].second = entry.second;  // a later duplicate replaces
    }
    _metrics = std::move(merged);
}

void MetricsContainer::AddToKey(std::string key, float value) {
    if (!std::isfinite(value))
        return;
    auto it = _index.find(key);
    if (it == _index.end()) {
        // The position is the size before the append, and the index copies the key before the next
        // line moves it away.
        _index.emplace(key, _metrics.size());
        _metrics.emplace_back(std::move(key), value);
        return;
    }
    // A sum that would overflow keeps its old value: 3e38 plus 3e38 exceeds the float range, so
    // 3e38 stays.
    const float sum = _metrics[it->second].second + value;
    if (std::isfinite(sum))
        _metrics[it->second].second = sum;
}

void MetricsContainer::Increment(std::string_view metric, float value) {
    if (metric.empty())
        return;
    AddToKey(std::string(metric), value);
}

void MetricsContainer::Increment(std::string_view metric, float value, std::span<Label> labels) {
    if (metric.empty())
        return;
    if (labels.empty()) {
        Increment(metric, value);
        return;
    }
    BuildKeyInto(_sb, metric, labels);
    // The key is passed by value, so _sb keeps its text buffer for the next labelled increment.
    AddToKey(_sb, value);
}

void MetricsContainer::BuildKeyInto(std::string& out, std::string_view metric,
                                    std::span<Label> labels) {
    // The sort is stable, so labels with equal names stay in the caller's order, and swapping two
    // of those gives a different key.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const Label& a, const Label& b) { return Utf16Less(a.Name, b.Name); });
    out.clear();
    out.append(metric);
    if (labels.empty())
        return;
    out.push_back('{');
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out.append(labels[i].Name);
        out.append("=\"");
        AppendEscapedLabelValue(out, labels[i].Value);
        out.push_back('"');
    }
    out.push_back('}');
}

std::string MetricsContainer::BuildKey(std::string_view metric, std::span<Label> labels) {
    // BuildKeyInto is a member function, so this static form needs a temporary container. The
    // caller's labels are still reordered.
    MetricsContainer scratch;
    std::string key;
    scratch.BuildKeyInto(key, metric, labels);
    return key;
}

void MetricsContainer::Clear() {
    _metrics.clear();
    _index.clear();
}

void MetricsContainer::Add(const MetricsContainer* other) {
    if (other == nullptr)
        return;
    // Adding a container to itself walks a copy, so the loop does not read the list that AddToKey
    // is changing; a sum of 2 becomes 4.
    const std::vector<Entry> copy = other == this ? _metrics : std::vector<Entry>();
    for (const auto& [key, value] : other == this ? copy : other->_metrics)
        AddToKey(key, value);
}

std::string MetricsContainer::ToString() const {
    std::string text;
    for (const auto& [key, value] : _metrics) {
        text.append(key);
        text.push_back(' ');
        InvariantNumber::AppendFloat(text, value);
        text.push_back('\n');
    }
    return text;
}

void MetricsContainer::AddFrom(std::string_view content) {
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = pos;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n')
            ++end;
        const std::string_view line = content.substr(pos, end - pos);
        pos = end;
        if (pos < content.size()) {
            // A CR LF pair counts as one line end.
            if (content[pos] == '\r' && pos + 1 < content.size() && content[pos + 1] == '\n')
                ++pos;
            ++pos;
        }
        if (line.empty() || line.front() == '#' || TextClasses::TrimUtf8(line).empty())
            continue;
        // Splits at the last space because label values may contain spaces: ads{net="My Net"} 2
        // gives the key ads{net="My Net"} and the amount 2.
        const std::size_t space = line.rfind(' ');
        if (space == std::string_view::npos)
            continue;
        const std::optional<float> value =
            InvariantNumber::ParseFloat(TextClasses::TrimUtf8(line.substr(space + 1)));
        if (!value)
            continue;
        // Goes through AddToKey, so repeated keys add up here, unlike in Reindex, and amounts join
        // sums already in the container.
        AddToKey(std::string(TextClasses::TrimUtf8(line.substr(0, space))), *value);
    }
}

std::optional<float> MetricsContainer::Value(std::string_view key) const {
    auto it = _index.find(std::string(key));
    if (it == _index.end())
        return std::nullopt;
    return _metrics[it->second].second;
}

// Only keys and values are copied out; the index is left out because it can be rebuilt from them.
void MetricsContainer::OnBeforeSerialize() {
    _keys.clear();
    _values.clear();
    for (const auto& [key, value] : _metrics) {
        _keys.push_back(key);
        _values.push_back(value);
    }
}

void MetricsContainer::OnAfterDeserialize() {
    // Lists of unequal length are cut to the shorter: three keys and two values restore two
    // entries.
    const std::size_t n = std::min(_keys.size(), _values.size());
    _metrics.clear();
    for (std::size_t i = 0; i < n; ++i)
        _metrics.emplace_back(_keys[i], _values[i]);
    Reindex();
    _sb = std::string();
}

}  // namespace KelvaneSdk
