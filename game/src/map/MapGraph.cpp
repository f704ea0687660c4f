#include "game/src/map/MapGraph.h"

#include <algorithm>
#include <deque>

#include <nlohmann/json.hpp>

#include "platform/JsonNumber.h"

namespace Gravlen {

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw MapGraphError(file + ": " + what);
}

std::string NodeName(std::size_t i) {
    return "node " + std::to_string(i);
}

}  // namespace

MapGraph MapGraph::Parse(std::string_view json, const std::string& file, int trackTypes) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        Fail(file, std::string("not JSON: ") + error.what());
    }
    if (!root.is_object() || !root.contains("Nodes") || !root["Nodes"].is_array())
        Fail(file, "expected {\"Nodes\": [...]}");
    const auto& list = root["Nodes"];
    if (list.empty())
        Fail(file, "no nodes");
    MapGraph graph;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string name = NodeName(i);
        MapNodeRecord node;
        const std::string path = "/Nodes/" + std::to_string(i) + "/";
        // Outside numbers are range-checked before they are converted.
        auto number = [&]<class T>(const nlohmann::json& value, const std::string& member) {
            try {
                return Platform::CheckedNumber<T>(value);
            } catch (const Platform::NumberError& error) {
                Fail(file, path + member + ": " + error.what());
            }
        };
        try {
            node.Index = number.operator()<int>(entry.at("Index"), "Index");
            const auto& position = entry.at("Position");
            if (!position.is_array() || position.size() != 2)
                Fail(file, name + ": Position must be [x, y]");
            node.Position = {number.operator()<float>(position[0], "Position/0"),
                             number.operator()<float>(position[1], "Position/1")};
            node.Track = number.operator()<int>(entry.at("Track"), "Track");
            const auto& neighbours = entry.at("Neighbours");
            if (!neighbours.is_array())
                Fail(file, path + "Neighbours: expected a list");
            for (std::size_t k = 0; k < neighbours.size(); ++k)
                node.Neighbours.push_back(
                    number.operator()<int>(neighbours[k], "Neighbours/" + std::to_string(k)));
        } catch (const nlohmann::json::exception& error) {
            Fail(file, name + ": " + error.what());
        }
        if (node.Index != static_cast<int>(i))
            Fail(file,
                 name + ": Index is " + std::to_string(node.Index) + ", not its place in the list");
        if (node.Track < 0 || node.Track >= trackTypes)
            Fail(file, name + ": no track type " + std::to_string(node.Track));
        if (node.Neighbours.empty())
            Fail(file, name + ": no neighbours");
        graph._nodes.push_back(std::move(node));
    }
    const int count = static_cast<int>(graph._nodes.size());
    for (const auto& node : graph._nodes) {
        const std::string name = NodeName(static_cast<std::size_t>(node.Index));
        for (std::size_t k = 0; k < node.Neighbours.size(); ++k) {
            const int m = node.Neighbours[k];
            if (m < 0 || m >= count)
                Fail(file, name + ": neighbour " + std::to_string(m) + " is not a node");
            if (m == node.Index)
                Fail(file, name + ": lists itself as a neighbour");
            if (std::find(node.Neighbours.begin(), node.Neighbours.begin() + static_cast<long>(k),
                          m) != node.Neighbours.begin() + static_cast<long>(k))
                Fail(file, name + ": neighbour " + std::to_string(m) + " listed twice");
        }
    }
    for (const auto& node : graph._nodes) {
        const auto distances = graph.Distances(node.Index);
        for (int m = 0; m < count; ++m)
            if (distances[static_cast<std::size_t>(m)] < 0)
                Fail(file, NodeName(static_cast<std::size_t>(node.Index)) + ": no route to " +
                               NodeName(static_cast<std::size_t>(m)));
    }
    return graph;
}

std::vector<int> MapGraph::Distances(int from) const {
    std::vector<int> distance(_nodes.size(), -1);
    std::deque<int> queue{from};
    distance[static_cast<std::size_t>(from)] = 0;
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

int MapGraph::LongestRoute() const {
    int longest = 0;
    for (const auto& node : _nodes) {
        const auto distances = Distances(node.Index);
        longest = std::max(longest, *std::max_element(distances.begin(), distances.end()));
    }
    return longest;
}

}  // namespace Gravlen
