#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Gravlen {

// A map graph file that breaks the rules below; what() names the file and the node.
class MapGraphError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The world of the route map, read from data/map.json:
//
//   {"Nodes": [{"Index": 0, "Position": [-150, -120], "Track": 0, "Neighbours": [1, 2]}, ...]}
//
// Node i is entry i (0 the headquarters, then the producers); Position is its place on the
// map panel; Track its track type (the terrain a route through it is built with);
// Neighbours the nodes a route may go to next, in the order that breaks ties between equally
// short routes. Every node can reach every other.
struct MapNodeRecord {
    int Index = 0;
    Engine::Vector2 Position;
    int Track = 0;
    std::vector<int> Neighbours;
};

class MapGraph {
public:
    static constexpr const char* DefaultName = "data/map";

    // trackTypes: the number of track types there are.
    static MapGraph Parse(std::string_view InJson, const std::string& InFile, int InTrackTypes);

    const std::vector<MapNodeRecord>& Nodes() const { return _nodes; }
    // The most steps of any shortest route: how many line pieces the map needs.
    int LongestRoute() const;
    // Steps of the shortest route from one node to every node (-1: unreachable).
    std::vector<int> Distances(int InFrom) const;

private:
    std::vector<MapNodeRecord> _nodes;
};

}  // namespace Gravlen
