#include <gtest/gtest.h>

#include "engine/app/StandardWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/CameraView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/src/GameComponents.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// The boat station as the track builder places it at a leg's end, upright and mirrored as
// the arrival pier: the deck that is drawn is the deck that carries the wheels, the pier
// stays out of the boat, and the water reaches past the view of a 21:9 phone.
TEST(BoatStationTest, DeckDrawnWhereItCarriesTheWheelsAndSceneryClearOfTheBoat) {
    Testing::TestWorld world(GRAVLEN_ASSETS_DIR);
    Engine::RegisterEngineComponents(world.World.Registry());
    RegisterGameComponents(world.World.Registry());
    Engine::RegisterSpriteLoader(world.World.Assets());
    for (const float mirror : {1.0f, -1.0f}) {
        Engine::GameObject& station = world.World.Instantiate(
            "track/BoatStation", nullptr, {100.0f, -2.0f, 0.0f}, 0.0f, {mirror, 1.0f});
        Engine::GameObject* pier = station.Find("Pier");
        Engine::GameObject* boat = station.Find("Boat");
        Engine::GameObject* water = station.Find("Water");
        ASSERT_TRUE(pier && boat && water);
        const auto* deck = pier->GetComponent<Engine::BoxCollider2D>();
        const auto* pierSprite = pier->GetComponent<Engine::SpriteRenderer>();
        ASSERT_TRUE(deck && pierSprite);
        Engine::Vector2 min, max;
        ASSERT_TRUE(pierSprite->Bounds(min, max));
        const float colliderTop = pier->Position().y + deck->Offset().y + deck->Size().y * 0.5f;
        EXPECT_NEAR(colliderTop, -2.0f, 0.02f) << "the deck is level with the ground";
        EXPECT_NEAR(max.y, colliderTop, 0.02f) << "the drawn deck is the collider";

        const auto* boatSprite = boat->GetComponent<Engine::SpriteRenderer>();
        EXPECT_GT(boatSprite->SortingOrder, pierSprite->SortingOrder)
            << "the pier's posts must not cross the boat";

        // The camera follows the truck to the boat sign at most; the water goes on past
        // the right edge of the widest view there.
        Engine::Vector2 waterMin, waterMax;
        ASSERT_TRUE(water->GetComponent<Engine::SpriteRenderer>()->Bounds(waterMin, waterMax));
        const Engine::CameraView view{{100.0f + mirror * 14.0f, 0.0f}, 5.0f, 2340, 1080};
        EXPECT_LE(waterMin.x, view.Min().x) << mirror;
        EXPECT_GE(waterMax.x, view.Max().x) << mirror;
        EXPECT_LE(waterMin.y, view.Min().y) << "water reaches the bottom of the view";
        world.World.Destroy(station);
        world.Frame();
    }
}

}  // namespace
}  // namespace Gravlen
