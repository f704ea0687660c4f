/*
 * Rewrites the plain numbers in the coordinates of SVG gradient tags as percentages and copies all
 * other text through unchanged. It scans for '<', finds the end of a matching tag, has that tag
 * rewritten and resumes after it. Nothing is parsed into a tree: the steps work on views and
 * offsets into the input, which has to outlive them, and new text is built only in the output
 * strings.
 */
#include "engine/render/SvgGradientUnits.h"

#include <array>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <vector>

namespace Engine {

namespace {

// Tag includes the '<', so it can be compared at the position where the scan stopped. Coordinates
// are the attributes whose values may be rewritten.
struct GradientKind {
    std::string_view Tag;
    std::initializer_list<std::string_view> Coordinates;
};

const std::array<GradientKind, 2> Gradients{{
    {"<linearGradient", {"x1", "y1", "x2", "y2"}},
    {"<radialGradient", {"cx", "cy", "r", "fx", "fy"}},
}};

// The colon keeps a prefixed name in one piece. The cast is needed because isalnum is undefined
// for negative char values.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
           c == '.';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// "0.25" -> "25%"; empty when the value is not a plain number (it has a unit already).
std::string AsPercentage(std::string_view value) {
    value = Trim(value);
    // from_chars does not accept a leading plus sign.
    if (!value.empty() && value.front() == '+')
        value.remove_prefix(1);
    double number = 0.0;
    const char* end = value.data() + value.size();
    const auto parsed = std::from_chars(value.data(), end, number);
    // The number has to use up the whole value: "10%" or "5px" stops early and gives an empty
    // result.
    if (value.empty() || parsed.ec != std::errc{} || parsed.ptr != end)
        return {};
    // Six significant digits: 0.3333333 becomes "33.3333%".
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), number * 100.0,
                                       std::chars_format::general, 6);
    return std::string(text.data(), written.ptr) + "%";
}

// Offsets rather than text, so RewriteTag can replace the value and copy what lies around it
// exactly.
struct Attribute {
    std::string_view Name;
    std::size_t ValueBegin = 0;  // offsets into the tag, inside the quotes
    std::size_t ValueEnd = 0;
};

// Attributes of one start tag, which runs from its '<' to its '>'.
std::vector<Attribute> ParseAttributes(std::string_view tag) {
    std::vector<Attribute> attributes;
    std::size_t i = 1;
    while (i < tag.size() && IsNameChar(tag[i]))
        ++i;  // the element name
    while (i < tag.size()) {
        if (!IsNameChar(tag[i])) {
            ++i;
            continue;
        }
        const std::size_t nameBegin = i;
        while (i < tag.size() && IsNameChar(tag[i]))
            ++i;
        Attribute attribute{tag.substr(nameBegin, i - nameBegin)};
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        // A name without a quoted value is dropped, and the scan goes on from where it stopped.
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            continue;
        const char quote = tag[i++];
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside. Without a closing quote, the attributes found so far are returned.
        const std::size_t close = tag.find(quote, i);
        if (close == std::string_view::npos)
            break;
        attribute.ValueBegin = i;
        attribute.ValueEnd = close;
        attributes.push_back(attribute);
        i = close + 1;
    }
    return attributes;
}

// The end of the start tag that begins at `begin`, skipping '>' inside quoted values.
std::size_t TagEnd(std::string_view svg, std::size_t begin) {
    // Holds the open quote, or 0 outside a value. The result is one past the '>', so end minus
    // begin is the tag's length; npos means the tag never closes.
    char quote = 0;
    for (std::size_t i = begin; i < svg.size(); ++i) {
        if (quote) {
            if (svg[i] == quote)
                quote = 0;
        } else if (svg[i] == '"' || svg[i] == '\'') {
            quote = svg[i];
        } else if (svg[i] == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

std::string RewriteTag(std::string_view tag, const GradientKind& kind) {
    const auto attributes = ParseAttributes(tag);
    // The units are checked before anything is rewritten, because the attribute may come after the
    // coordinates.
    for (const Attribute& a : attributes) {
        if (a.Name == "gradientUnits" &&
            Trim(tag.substr(a.ValueBegin, a.ValueEnd - a.ValueBegin)) == "userSpaceOnUse")
            return std::string(tag);
    }
    std::string out;
    // Everything before this offset is already in out. For x1="0" y2="1" the values become 0% and
    // 100%, while the names, quotes and spacing between them are copied as they are.
    std::size_t copied = 0;
    for (const Attribute& a : attributes) {
        bool isCoordinate = false;
        for (std::string_view name : kind.Coordinates)
            isCoordinate = isCoordinate || a.Name == name;
        if (!isCoordinate)
            continue;
        const std::string percentage =
            AsPercentage(tag.substr(a.ValueBegin, a.ValueEnd - a.ValueBegin));
        // Left uncopied here, the value goes out unchanged with the next piece of text.
        if (percentage.empty())
            continue;
        out.append(tag.substr(copied, a.ValueBegin - copied));
        out.append(percentage);
        copied = a.ValueEnd;
    }
    out.append(tag.substr(copied));
    return out;
}

bool StartsTag(std::string_view svg, std::size_t at, std::string_view tag) {
    if (svg.substr(at, tag.size()) != tag)
        return false;
    // The next character must end the name, so a longer element name with the same beginning does
    // not match.
    const std::size_t next = at + tag.size();
    return next < svg.size() && !IsNameChar(svg[next]);
}

}  // namespace

std::string SvgGradientUnits::FractionsAsPercentages(std::string_view svg) {
    std::string out;
    out.reserve(svg.size());
    std::size_t copied = 0;
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        for (const GradientKind& kind : Gradients) {
            if (!StartsTag(svg, at, kind.Tag))
                continue;
            const std::size_t end = TagEnd(svg, at);
            // An unclosed tag is not rewritten; its text goes out with the final copy.
            if (end == std::string_view::npos)
                break;
            out.append(svg.substr(copied, at - copied));
            out.append(RewriteTag(svg.substr(at, end - at), kind));
            copied = end;
            // The loop searches from at + 1, which is the first character after the tag.
            at = end - 1;
            break;
        }
    }
    out.append(svg.substr(copied));
    return out;
}

}  // namespace Engine
