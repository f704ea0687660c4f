/*
 * Turns distance along a route into a bar fill, marker places and a node index.
 */
#include "game/src/drive/RouteProgress.h"

#include <algorithm>
#include <cmath>

namespace Gravlen {

float RouteProgress::TotalDistance(int InNodeCount) {
    return static_cast<float>(std::max(InNodeCount - 1, 0)) * RouteStep;
}

float RouteProgress::Fill(float Distance, float InTruckX, float TotalDistance) {
    if (!(TotalDistance > 0.0f))
        return 1.0f;
    return (Distance + InTruckX) / TotalDistance;
}

bool RouteProgress::MarkerX(int i, int InNodeCount, float& x) {
    // With 5 nodes, markers 0, 1 and 2 stand at -93, 0 and 93; i = 3 is refused.
    if (i >= InNodeCount - 2)
        return false;
    x = MarkerSpan / static_cast<float>(InNodeCount - 1) * static_cast<float>(i + 1) -
        MarkerSpan / 2.0f;
    return true;
}

int RouteProgress::NodeReached(float Distance, float InTruckX, int InNodeCount) {
    // A distance sum of 165 still gives node 0, 175 gives node 1.
    return std::clamp(static_cast<int>(std::floor((Distance + InTruckX + NodeReach) / RouteStep)),
                      0, std::max(InNodeCount - 1, 0));
}

}  // namespace Gravlen
