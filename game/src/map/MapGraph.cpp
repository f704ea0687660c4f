/*
 * Reads the route map's JSON into node records and refuses a file that breaks the graph's rules by
 * throwing MapGraphError. Parse first reads the entries, then checks the neighbour indices, then
 * searches from each node to prove that it reaches all the others. That order is needed, because
 * Distances uses neighbours as vector indices without a check. LongestRoute runs the same search
 * on the finished graph.
 */
#include "game/src/map/MapGraph.h"

#include <algorithm>
#include <deque>

#include <nlohmann/json.hpp>

#include "platform/JsonNumber.h"

namespace Gravlen {

namespace {

[[noreturn]] void Fail(const std::string& InFile, const std::string& InWhat) {
    throw MapGraphError(InFile + ": " + InWhat);
}

std::string NodeName(std::size_t i) {
    return "node " + std::to_string(i);
}

}  // namespace

MapGraph MapGraph::Parse(std::string_view InJson, const std::string& InFile, int InTrackTypes) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(InJson);
    } catch (const nlohmann::json::exception& error) {
        Fail(InFile, std::string("not JSON: ") + error.what());
    }
    // Tested from left to right: a root that is not an object must be refused before it is indexed
    // by name.
    if (!root.is_object() || !root.contains("Nodes") || !root["Nodes"].is_array())
        Fail(InFile, "expected {\"Nodes\": [...]}");
    const auto& list = root["Nodes"];
    if (list.empty())
        Fail(InFile, "no nodes");
    MapGraph graph;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string name = NodeName(i);
        MapNodeRecord node;
        const std::string path = "/Nodes/" + std::to_string(i) + "/";
        // Outside numbers are range-checked before they are converted.
        auto number = [&]<class T>(const nlohmann::json& InValue, const std::string& InMember) {
            // A number that does not fit becomes a MapGraphError with its place in the file, such
            // as /Nodes/2/Position/0 for the x of the third entry.
            try {
                return Platform::CheckedNumber<T>(InValue);
            } catch (const Platform::NumberError& error) {
                Fail(InFile, path + InMember + ": " + error.what());
            }
        };
        // A missing member makes at throw a JSON exception, which the catch below turns into an
        // error naming the node. A MapGraphError thrown by Fail in here is not a JSON exception
        // and passes through unchanged.
        try {
            node.Index = number.operator()<int>(entry.at("Index"), "Index");
            const auto& position = entry.at("Position");
            if (!position.is_array() || position.size() != 2)
                Fail(InFile, name + ": Position must be [x, y]");
            node.Position = {number.operator()<float>(position[0], "Position/0"),
                             number.operator()<float>(position[1], "Position/1")};
            node.Track = number.operator()<int>(entry.at("Track"), "Track");
            const auto& neighbours = entry.at("Neighbours");
            if (!neighbours.is_array())
                Fail(InFile, path + "Neighbours: expected a list");
            for (std::size_t k = 0; k < neighbours.size(); ++k)
                node.Neighbours.push_back(
                    number.operator()<int>(neighbours[k], "Neighbours/" + std::to_string(k)));
        } catch (const nlohmann::json::exception& error) {
            Fail(InFile, name + ": " + error.what());
        }
        // Index is used later as a position in the vector, so the two must agree.
        if (node.Index != static_cast<int>(i))
            Fail(InFile,
                 name + ": Index is " + std::to_string(node.Index) + ", not its place in the list");
        if (node.Track < 0 || node.Track >= InTrackTypes)
            Fail(InFile, name + ": no track type " + std::to_string(node.Track));
        if (node.Neighbours.empty())
            Fail(InFile, name + ": no neighbours");
        graph._nodes.push_back(std::move(node));
    }
    // A neighbour may stand later in the list than the node naming it, so these checks wait until
    // the count is known.
    const int count = static_cast<int>(graph._nodes.size());
    for (const auto& node : graph._nodes) {
        const std::string name = NodeName(static_cast<std::size_t>(node.Index));
        for (std::size_t k = 0; k < node.Neighbours.size(); ++k) {
            const int m = node.Neighbours[k];
            if (m < 0 || m >= count)
                Fail(InFile, name + ": neighbour " + std::to_string(m) + " is not a node");
            if (m == node.Index)
                Fail(InFile, name + ": lists itself as a neighbour");
            // Looks only at the k entries before this one: in [1, 2, 1] the third entry finds the
            // first 1 and the file is refused.
            if (std::find(node.Neighbours.begin(), node.Neighbours.begin() + static_cast<long>(k),
                          m) != node.Neighbours.begin() + static_cast<long>(k))
                Fail(InFile, name + ": neighbour " + std::to_string(m) + " listed twice");
        }
    }
    // A neighbour need not list the node back, so routes can be one-way. A search from node 0
    // alone would not show that the others can return; each node therefore takes a turn as the
    // start.
    for (const auto& node : graph._nodes) {
        const auto distances = graph.Distances(node.Index);
        for (int m = 0; m < count; ++m)
            if (distances[static_cast<std::size_t>(m)] < 0)
                Fail(InFile, NodeName(static_cast<std::size_t>(node.Index)) + ": no route to " +
                                 NodeName(static_cast<std::size_t>(m)));
    }
    return graph;
}

// Breadth-first search: nodes leave the queue in order of distance, so the first distance written
// for a node is its shortest and is not changed again. InFrom must be a valid index. With 0
// leading to 1 and 2, and 1 leading to 3, a start at 0 gives 0, 1, 1, 2.
std::vector<int> MapGraph::Distances(int InFrom) const {
    std::vector<int> distance(_nodes.size(), -1);
    std::deque<int> queue{InFrom};
    distance[static_cast<std::size_t>(InFrom)] = 0;
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        for (int m : _nodes[static_cast<std::size_t>(n)].Neighbours)
            if (distance[static_cast<std::size_t>(m)] < 0) {
                distance[static_cast<std::size_t>(m)] = distance[static_cast<std::size_t>(n)] + 1;
                queue.push_back(m);
            }
    }
    return distance;
}

// Makes one full search per node and keeps the largest distance found. For a chain 0, 1, 2 linked
// both ways the answer is 2, from either end.
int MapGraph::LongestRoute() const {
    int longest = 0;
    for (const auto& node : _nodes) {
        const auto distances = Distances(node.Index);
        longest = std::max(longest, *std::max_element(distances.begin(), distances.end()));
    }
    return longest;
}

}  // namespace Gravlen
