#include "game/src/drive/RouteProgress.h"

#include <algorithm>
#include <cmath>

namespace Gravlen {

float RouteProgress::TotalDistance(int nodeCount) {
    return static_cast<float>(std::max(nodeCount - 1, 0)) * RouteStep;
}

float RouteProgress::Fill(float Distance, float truckX, float TotalDistance) {
    if (!(TotalDistance > 0.0f))
        return 1.0f;
    return (Distance + truckX) / TotalDistance;
}

bool RouteProgress::MarkerX(int i, int nodeCount, float& x) {
    if (i >= nodeCount - 2)
        return false;
    x = MarkerSpan / static_cast<float>(nodeCount - 1) * static_cast<float>(i + 1) -
        MarkerSpan / 2.0f;
    return true;
}

int RouteProgress::NodeReached(float Distance, float truckX, int nodeCount) {
    return std::clamp(static_cast<int>(std::floor((Distance + truckX + NodeReach) / RouteStep)), 0,
                      std::max(nodeCount - 1, 0));
}

}  // namespace Gravlen
