/*
 * Drives ParallaxTiles::Leapfrog with a table of camera positions and checks the two tile
 * positions and the swap flag it writes back through its reference arguments.
 */
#include "game/src/track/ParallaxTiles.h"

#include <gtest/gtest.h>

namespace Gravlen {
namespace {

TEST(ParallaxTilesTest, TilesLeapfrogBothWaysOneAtATime) {
    struct Case {
        const char* name;
        float cameraX, left, right;
        bool reverse;
        float newLeft, newRight;
        bool newReverse;
    };
    // The tiles stand 20.47 apart, so a jump covers two gaps, 40.94: with the camera at 21, past
    // the right tile, the left one goes from 0 to 40.94 and the flag flips.
    const Case cases[] = {
        {"between the tiles", 10, 0, 20.47f, false, 0, 20.47f, false},
        {"past the right tile", 21, 0, 20.47f, false, 40.94f, 20.47f, true},
        {"left of the left tile", -1, 0, 20.47f, false, 0, 20.47f - 40.94f, true},
        {"swapped, past the first", 41, 40.94f, 20.47f, true, 40.94f, 61.41f, false},
        {"swapped, left of the second", 19, 40.94f, 20.47f, true, 0, 20.47f, false},
        {"swapped, between", 30, 40.94f, 20.47f, true, 40.94f, 20.47f, true},
    };
    for (const Case& c : cases) {
        float left = c.left;
        float right = c.right;
        bool reverse = c.reverse;
        ParallaxTiles::Leapfrog(c.cameraX, left, right, reverse);
        EXPECT_FLOAT_EQ(left, c.newLeft) << c.name;
        EXPECT_FLOAT_EQ(right, c.newRight) << c.name;
        EXPECT_EQ(reverse, c.newReverse) << c.name;
    }
}

}  // namespace
}  // namespace Gravlen
