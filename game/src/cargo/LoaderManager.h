#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Gravlen {

// The loading scene's set-up, on an object whose trigger box is the spawn area (export
// visit) or, narrowed to a strip at its left edge, the delivery trigger at the end of the
// conveyor (import visit). Lays out the node's product from its stock, a row or a column at
// a time, and refills the area once it is empty; destroys delivered pieces; leads back to
// the map. The object's position is the area's lower left corner.
class LoaderManager : public Engine::Component {
public:
    static constexpr float ConveyorSpeed = -1.4f;  // towards -x, into the strip
    static constexpr float ConveyorForceScale = 0.1f;
    static constexpr float StripWidth = 0.2f;

    Engine::ContactFilter2D CheckFilter;
    Engine::Handle<Engine::SpriteRenderer> BackgroundRenderer;
    Engine::Handle<Engine::SurfaceEffector2D> Surface;
    std::vector<std::shared_ptr<Engine::Sprite>> BackgroundSprite;
    // Entry n - 1: the piece template and size of node n's product.
    std::vector<Engine::TemplateRef> CargoList;
    std::vector<Engine::Vector2> SizeList;
    Engine::Vector3 SpawnOffset;
    int SpawnCount = 0;

    // Lays out pieces of the node's product from its stock.
    void Spawn();
    // The map button.
    void Map();

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
    void OnTriggerEnter(const Engine::ContactInfo& contact) override;
    void OnTriggerExit(const Engine::ContactInfo& contact) override;

private:
    // The node's piece template and size, or false for a node without a product (the
    // headquarters) or beyond the lists.
    bool Product(int InNode, const Engine::TemplateRef*& InPiece, Engine::Vector2& InSize) const;
};

}  // namespace Gravlen
