#pragma once

namespace Gravlen {

// Two background tiles that leapfrog each other so the camera always sees one of them.
// Tile x positions are world x; the one that moves is pushed past the other by Step.
struct ParallaxTiles {
    static constexpr float Step = 40.94f;

    // IsReverse is false while the first tile is the left one. At most one tile moves.
    static void Leapfrog(float InCameraX, float& InLeftX, float& InRightX, bool& IsReverse) {
        if (!IsReverse) {
            if (InCameraX > InRightX) {
                InLeftX += Step;
                IsReverse = true;
            } else if (InCameraX < InLeftX) {
                InRightX -= Step;
                IsReverse = true;
            }
        } else {
            if (InCameraX > InLeftX) {
                InRightX += Step;
                IsReverse = false;
            } else if (InCameraX < InRightX) {
                InLeftX -= Step;
                IsReverse = false;
            }
        }
    }
};

}  // namespace Gravlen
