#pragma once

namespace Gravlen {

// A route in route distance: each step between two nodes is RouteStep long, earlier legs add
// up in the cab's Distance, and the progress bar shows the share driven with a marker at each
// intermediate node.
struct RouteProgress {
    static constexpr float RouteStep = 200.0f;
    // A node counts as reached this far before it.
    static constexpr float NodeReach = 30.0f;
    // The progress bar runs from -MarkerSpan / 2 to MarkerSpan / 2.
    static constexpr float MarkerSpan = 372.0f;

    // The length of a route of nodeCount nodes.
    static float TotalDistance(int InNodeCount);
    // Fill of the progress bar for a truck at x; a route of no length is full.
    static float Fill(float Distance, float InTruckX, float TotalDistance);
    // Local x of marker i on the bar; false for a marker past the last intermediate node.
    static bool MarkerX(int i, int InNodeCount, float& x);
    // The route node (its index in the route) a truck at x has reached.
    static int NodeReached(float Distance, float InTruckX, int InNodeCount);
};

}  // namespace Gravlen
