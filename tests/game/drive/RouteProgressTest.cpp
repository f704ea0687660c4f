/*
 * Checks the route bar's arithmetic on plain numbers: total length, marker places, filled share
 * and the node a truck has reached.
 */
#include "game/src/drive/RouteProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Gravlen {
namespace {

// Asks for four markers and keeps nullopt where MarkerX returns false, so a hidden marker differs
// from one at x 0.
std::vector<std::optional<float>> Markers(int nodeCount) {
    std::vector<std::optional<float>> markers;
    for (int i = 0; i < 4; ++i) {
        float x = 0.0f;
        markers.push_back(RouteProgress::MarkerX(i, nodeCount, x) ? std::optional(x)
                                                                  : std::nullopt);
    }
    return markers;
}

TEST(RouteProgressTest, MarkersStandAtTheirNodesShareOfTheBar) {
    using M = std::vector<std::optional<float>>;
    // Five nodes make four legs of 200, so the markers stand at 1/4, 1/2 and 3/4 of a bar 372 wide
    // and centred on 0: -93, 0 and 93.
    const struct {
        int Nodes;
        float Total;
        M Expected;
    } cases[] = {
        {0, 0.0f, M(4)},
        {1, 0.0f, M(4)},
        {2, 200.0f, M(4)},  // no intermediate node
        {3, 400.0f, {0.0f, std::nullopt, std::nullopt, std::nullopt}},
        {5, 800.0f, {-93.0f, 0.0f, 93.0f, std::nullopt}},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RouteProgress::TotalDistance(c.Nodes), c.Total) << c.Nodes;
        EXPECT_EQ(Markers(c.Nodes), c.Expected) << c.Nodes;
    }
}

TEST(RouteProgressTest, TheBarCountsEarlierLegsAndARouteOfNoLengthIsFull) {
    EXPECT_FLOAT_EQ(RouteProgress::Fill(0.0f, 200.0f, 800.0f), 0.25f);
    EXPECT_FLOAT_EQ(RouteProgress::Fill(400.0f, 200.0f, 800.0f), 0.75f);
    EXPECT_FLOAT_EQ(RouteProgress::Fill(0.0f, 50.0f, 0.0f), 1.0f);
}

TEST(RouteProgressTest, ANodeIsReachedThirtyUnitsBeforeItAndTheRouteEndsAtItsLast) {
    // The expected nodes follow from (Distance + X + 30) / 200, rounded down: 170 gives 200 and
    // node 1, 169 gives 199 and node 0. The last node is the cap, so 5400 still gives 2.
    const struct {
        float Distance, X;
        int Nodes, Reached;
    } cases[] = {
        {0.0f, 170.0f, 3, 1},   {0.0f, 169.0f, 3, 0},    {200.0f, -31.0f, 3, 0},
        {200.0f, -30.0f, 3, 1}, {400.0f, 5000.0f, 3, 2}, {0.0f, -500.0f, 3, 0},
        {0.0f, 500.0f, 0, 0},  // no route: the start
    };
    for (const auto& c : cases)
        EXPECT_EQ(RouteProgress::NodeReached(c.Distance, c.X, c.Nodes), c.Reached)
            << c.Distance << " + " << c.X;
}

}  // namespace
}  // namespace Gravlen
