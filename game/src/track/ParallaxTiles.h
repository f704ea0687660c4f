#pragma once

namespace Gravlen {

// Two background tiles that leapfrog each other so the camera always sees one of them.
// Tile x positions are world x; the one that moves is pushed past the other by Step.
struct ParallaxTiles {
    static constexpr float Step = 40.94f;

    // IsReverse is false while the first tile is the left one. At most one tile moves.
    static void Leapfrog(float cameraX, float& leftX, float& rightX, bool& IsReverse) {
        if (!IsReverse) {
            if (cameraX > rightX) {
                leftX += Step;
                IsReverse = true;
            } else if (cameraX < leftX) {
                rightX -= Step;
                IsReverse = true;
            }
        } else {
            if (cameraX > leftX) {
                rightX += Step;
                IsReverse = false;
            } else if (cameraX < rightX) {
                leftX -= Step;
                IsReverse = false;
            }
        }
    }
};

}  // namespace Gravlen
