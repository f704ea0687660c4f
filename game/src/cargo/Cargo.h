#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// One cargo piece, on the root of the piece: where it was laid out, and who holds it. When
// the piece goes it settles: back into its producer's stock when left behind in the
// export visit at its node, delivered when it ends in an import visit, else gone.
class Cargo : public Engine::Component {
public:
    static constexpr int FreeStatus = 0;
    static constexpr int HeldStatus = 1;  // in the crane's grip
    static constexpr int LostLayer = 4;

    // 0 free, 1 held by the grip, else the code of the bed that carries it.
    int CargoStatus = FreeStatus;
    // The map node at which the piece was laid out.
    int CargoIndex = 0;

    // Marks the piece lost: its whole hierarchy moves to the lost layer and each sprite is
    // drawn one step further back.
    void Loss();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Gravlen
