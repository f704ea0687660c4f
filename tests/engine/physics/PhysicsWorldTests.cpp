/*
 * Exercises the physics layer beneath the components directly: bodies, colliders, joints, a
 * surface effector, contact events and queries, with Box2D vectors and no game objects. Bodies,
 * colliders and joints are handles that attach to a PhysicsWorld when built and detach when
 * destroyed. A test builds its handles, calls Step, then reads poses or the events of the last
 * step. The world is declared before its handles, so they normally go first; one test reverses
 * that on purpose. Several tests run a table of cases, each in a fresh world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoints.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

// Seconds per step, so the loops of 100 steps below cover 2 seconds.
constexpr float Dt = 0.02f;

// The corners run counter-clockwise from the lower left around the centre c. BoxPoints(20, 1, (0,
// -0.5)) spans x from -10 to 10 and y from -1 to 0, a floor with its top at 0. A zero side makes
// corners coincide, which the refusal test uses.
PolygonGeometry BoxPoints(float w, float h, b2Vec2 c = b2Vec2(0.0f, 0.0f)) {
    return PolygonGeometry{{c + b2Vec2(-w / 2, -h / 2), c + b2Vec2(w / 2, -h / 2),
                            c + b2Vec2(w / 2, h / 2), c + b2Vec2(-w / 2, h / 2)}};
}

// Members are destroyed in reverse order, so the collider goes before the body it is attached to.
// Keep the two in this order.
struct Piece {
    std::unique_ptr<PhysicsBody> Body;
    std::unique_ptr<PhysicsCollider> Collider;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Both parts live on the heap, so the body keeps its address, and the collider its link, when
    // the Piece is moved.
    Piece Make(BodyType type, b2Vec2 at, ColliderGeometry geometry, int layer = 0) {
        Piece piece;
        piece.Body = std::make_unique<PhysicsBody>(World, type, at, 0.0f);
        piece.Collider = std::make_unique<PhysicsCollider>(*piece.Body, std::move(geometry), "P");
        piece.Collider->SetLayer(layer);
        return piece;
    }
    // Flat ground: a chain laid left to right with its top at y = 0.
    Piece Ground(int layer = 10) {
        return Make(BodyType::Static, b2Vec2(0, 0),
                    ChainGeometry{{b2Vec2(-100, 0), b2Vec2(0, 0), b2Vec2(100, 0)}}, layer);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            World.Step(Dt);
        }
    }
    // Covers the last step of the fixture's world only. Filtering by self picks one side, because
    // a contact is reported to each of its two colliders.
    int CountEvents(std::uint64_t self, ContactKind kind) const {
        int count = 0;
        for (const ContactEvent& event : World.Events()) {
            count += event.SelfId == self && event.Kind == kind ? 1 : 0;
        }
        return count;
    }

    // The fixture outlives the locals of a test body, so handles made in a test are destroyed
    // before this world.
    PhysicsWorld World;
};

TEST_F(PhysicsWorldTest, PositiveHingeMotorSpeedRollsTheCartTowardPlusX) {
    struct Case {
        float Speed;
        float Sign;
    };
    for (const Case c : {Case{360.0f, 1.0f}, Case{-360.0f, -1.0f}}) {
        // A world of its own lets the second case start at rest, with nothing left over from the
        // first.
        PhysicsWorld world;
        PhysicsBody ground(world, BodyType::Static, b2Vec2(0, 0), 0);
        PhysicsCollider road(ground, ChainGeometry{{b2Vec2(-50, 0), b2Vec2(50, 0)}}, "Road");
        PhysicsBody chassis(world, BodyType::Dynamic, b2Vec2(0, 1), 0);
        PhysicsCollider frame(chassis, BoxPoints(2.0f, 0.4f), "Chassis");
        chassis.SetMass(2.0f);
        // These vectors are destroyed in reverse, hinges before tyres before wheels, so no handle
        // outlives the body it is attached to.
        std::vector<std::unique_ptr<PhysicsBody>> wheels;
        std::vector<std::unique_ptr<PhysicsCollider>> tyres;
        std::vector<std::unique_ptr<PhysicsHinge>> hinges;
        for (float x : {-0.8f, 0.8f}) {
            wheels.push_back(
                std::make_unique<PhysicsBody>(world, BodyType::Dynamic, b2Vec2(x, 0.5f), 0.0f));
            tyres.push_back(std::make_unique<PhysicsCollider>(
                *wheels.back(), CircleGeometry{b2Vec2(0, 0), 0.5f}, "Wheel"));
            // Both anchors name one point in the world: the wheel's centre, and the chassis at (0,
            // 1) plus (x, -0.5). The joint therefore starts without a pull.
            hinges.push_back(std::make_unique<PhysicsHinge>(*wheels.back(), &chassis, b2Vec2(0, 0),
                                                            b2Vec2(x, -0.5f)));
        }
        hinges[0]->SetUseMotor(true);
        hinges[0]->SetMotor({c.Speed, 100.0f});
        for (int i = 0; i < 100; ++i) {
            world.Step(Dt);
        }
        // Multiplying by Sign folds both directions into one check, so the cart must travel more
        // than 1 toward the expected side.
        EXPECT_GT(chassis.Position().x * c.Sign, 1.0f) << c.Speed;
        EXPECT_GT(chassis.Position().y, 0.5f) << "the chain holds the cart from above";
        // Box2D counts counter-clockwise as positive, so rolling toward +x means a negative
        // angular velocity although the motor speed is positive.
        EXPECT_LT(wheels[0]->AngularVelocity() * c.Sign, 0.0f) << "forward is clockwise";
        EXPECT_FLOAT_EQ(hinges[0]->GetMotor().MotorSpeed, c.Speed);
    }
}

TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhetherABoxRestsOnTheGround) {
    struct Case {
        int BoxLayer;
        bool MatrixAllows;
        bool Rests;
    };
    // The switch covers the pair 4 and 10 alone, so the same box on layer 4 rests or falls by that
    // flag and nothing else.
    for (const Case c : {Case{0, true, true}, Case{4, false, false}, Case{4, true, true}}) {
        PhysicsWorld world;
        world.SetLayerCollision(4, 10, c.MatrixAllows);
        PhysicsBody ground(world, BodyType::Static, b2Vec2(0, 0), 0);
        PhysicsCollider floor(ground, BoxPoints(20, 1, b2Vec2(0, -0.5f)), "Floor");
        floor.SetLayer(10);
        PhysicsBody box(world, BodyType::Dynamic, b2Vec2(0, 1), 0);
        PhysicsCollider shape(box, BoxPoints(1, 1), "Box");
        shape.SetLayer(c.BoxLayer);
        for (int i = 0; i < 100; ++i) {
            world.Step(Dt);
        }
        // A box at rest has its centre at 0.5, while one that is let through is far below 0.4
        // after 2 seconds.
        EXPECT_EQ(box.Position().y > 0.4f, c.Rests) << c.BoxLayer << " " << c.MatrixAllows;
    }
}

TEST_F(PhysicsWorldTest, ChangingALayerAtRunTimeTakesEffectAtOnce) {
    World.SetLayerCollision(4, 10, false);
    Piece ground = Make(BodyType::Static, b2Vec2(0, 0), BoxPoints(20, 1, b2Vec2(0, -0.5f)), 10);
    Piece box = Make(BodyType::Dynamic, b2Vec2(0, 0.5f), BoxPoints(1, 1), 0);
    // After a second at rest Box2D may have put the box to sleep, so the change of layer has to
    // reach a contact that is no longer being worked on.
    Run(1.0f);
    ASSERT_NEAR(box.Body->Position().y, 0.5f, 0.05f);
    box.Collider->SetLayer(4);  // the lost-things layer passes through the ground
    Run(0.5f);
    EXPECT_LT(box.Body->Position().y, -0.5f);
    box.Collider->SetLayer(0);
    // The box is lifted clear and stopped, because it was falling and would otherwise carry that
    // speed into the new drop.
    box.Body->SetPose(b2Vec2(0, 3), 0);
    box.Body->SetVelocity(b2Vec2(0, 0));
    Run(2.0f);
    EXPECT_NEAR(box.Body->Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, TriggerEntersAndExitsInPairs) {
    enum class End { LeaveArea, DisableBody, DisableCollider, DestroyBody };
    for (const End end :
         {End::LeaveArea, End::DisableBody, End::DisableCollider, End::DestroyBody}) {
        PhysicsWorld world;
        PhysicsBody station(world, BodyType::Static, b2Vec2(0, 0), 0);
        PhysicsCollider area(station, BoxPoints(4, 4), "Station");
        area.SetTrigger(true);
        area.SetTag("Respawn");
        auto truck = std::make_unique<PhysicsBody>(world, BodyType::Dynamic, b2Vec2(0, 0), 0);
        truck->SetGravityScale(0.0f);
        auto shape = std::make_unique<PhysicsCollider>(*truck, BoxPoints(1, 1), "Truck");
        shape->SetTag("Player");
        shape->SetLayer(3);
        // The ids are read now because the truck's collider may be gone by the time the exit is
        // checked.
        const std::uint64_t areaId = area.Id();
        const std::uint64_t truckId = shape->Id();

        world.Step(Dt);
        // One overlap makes two events, one addressed to each side.
        std::vector<ContactEvent> entered = world.Events();
        ASSERT_EQ(entered.size(), 2u);
        for (const ContactEvent& event : entered) {
            EXPECT_EQ(event.Kind, ContactKind::TriggerEnter);
        }
        const auto toArea = std::find_if(entered.begin(), entered.end(),
                                         [&](const auto& e) { return e.SelfId == areaId; });
        ASSERT_NE(toArea, entered.end());
        EXPECT_EQ(toArea->OtherId, truckId);
        EXPECT_EQ(toArea->OtherTag, "Player");
        EXPECT_EQ(toArea->OtherLayer, 3);

        world.Step(Dt);
        EXPECT_EQ(world.Events().size(), 2u);  // staying inside
        EXPECT_EQ(world.Events()[0].Kind, ContactKind::TriggerStay);

        switch (end) {
            case End::LeaveArea:
                // The area reaches to x = 2 only, so 10 is well clear of it.
                truck->SetPose(b2Vec2(10, 0), 0);
                break;
            case End::DisableBody:
                truck->SetEnabled(false);
                break;
            case End::DisableCollider:
                shape->SetEnabled(false);
                break;
            case End::DestroyBody:
                // The collider goes before its body, the same order that Piece keeps.
                shape.reset();
                truck.reset();
                break;
        }
        world.Step(Dt);
        int exitsToArea = 0;
        // The step after the end may hold exits only; a stay or an enter among them means the
        // overlap was not closed properly.
        for (const ContactEvent& event : world.Events()) {
            ASSERT_EQ(event.Kind, ContactKind::TriggerExit) << static_cast<int>(end);
            if (event.SelfId == areaId) {
                ++exitsToArea;
                // In the last case the collider no longer exists, so its tag must have been
                // remembered for this event.
                EXPECT_EQ(event.OtherTag, "Player");
            }
        }
        EXPECT_EQ(exitsToArea, 1) << static_cast<int>(end);
        // A disabled collider can still be found by its id; a destroyed one cannot.
        EXPECT_EQ(world.FindCollider(truckId) != nullptr, end != End::DestroyBody);
        world.Step(Dt);
        EXPECT_TRUE(world.Events().empty()) << "one exit only";
    }
}

TEST_F(PhysicsWorldTest, CollisionEventsCarryPointsAndANormalTowardSelf) {
    Piece ground = Make(BodyType::Static, b2Vec2(0, 0), BoxPoints(20, 1, b2Vec2(0, -0.5f)), 10);
    Piece box = Make(BodyType::Dynamic, b2Vec2(0, 0.6f), BoxPoints(1, 1), 0);
    bool entered = false;
    // The box starts 0.1 above the floor. The loop ends at the step that reports the enter, so the
    // step after it is the one that must report a stay to each side.
    for (int i = 0; i < 50 && !entered; ++i) {
        World.Step(Dt);
        for (const ContactEvent& event : World.Events()) {
            if (event.Kind == ContactKind::CollisionEnter && event.SelfId == box.Collider->Id()) {
                entered = true;
                EXPECT_EQ(event.OtherLayer, 10);
                EXPECT_GE(event.PointCount, 1);
                // The normal depends on whose event it is: in the box's own event it points from
                // the ground toward the box.
                EXPECT_NEAR(event.Normal.y, 1.0f, 1e-3f) << "pushes the box up";
                EXPECT_NEAR(event.Points[0].y, 0.0f, 0.05f);
            }
        }
    }
    EXPECT_TRUE(entered);
    World.Step(Dt);
    EXPECT_EQ(CountEvents(box.Collider->Id(), ContactKind::CollisionStay), 1);
    EXPECT_EQ(CountEvents(ground.Collider->Id(), ContactKind::CollisionStay), 1);
}

TEST_F(PhysicsWorldTest, BoxCastFindsTheNearestColliderOfTheMask) {
    Piece near = Make(BodyType::Static, b2Vec2(0, -2), BoxPoints(4, 1), 3);
    Piece middle = Make(BodyType::Static, b2Vec2(0.5f, -5), BoxPoints(4, 1), 10);
    Piece far = Make(BodyType::Static, b2Vec2(0, -9), BoxPoints(4, 1), 11);
    Piece area = Make(BodyType::Static, b2Vec2(0, -1), BoxPoints(4, 0.5f), 10);
    area.Collider->SetTrigger(true);
    struct Case {
        std::uint32_t Mask;
        bool Triggers;
        PhysicsCollider* Expected;
        float Distance;  // from the box's bottom (y = -0.1) to the top face
    };
    // Each distance is the gap from -0.1 down to a top face: the middle one at -4.5 gives 4.4 and
    // the area at -0.75 gives 0.65. The third case passes over the area, though it is nearest,
    // because triggers are off; the fourth finds it ahead of the solid box on the same layer.
    const Case cases[] = {
        {1u << 10 | 1u << 11, false, middle.Collider.get(), 4.4f},
        {1u << 11, false, far.Collider.get(), 8.4f},
        {AllLayers, false, near.Collider.get(), 1.4f},
        {1u << 10, true, area.Collider.get(), 0.65f},
        {1u << 5, false, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        const auto hit = World.BoxCast(b2Vec2(0, 0), b2Vec2(1, 0.2f), 0, b2Vec2(0, -1), 40,
                                       ContactFilter2D::Layers(c.Mask, c.Triggers));
        if (c.Expected == nullptr) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.Mask;
        EXPECT_EQ(hit->Collider, c.Expected) << c.Mask;
        EXPECT_NEAR(hit->Distance, c.Distance, 0.002f) << c.Mask;
        EXPECT_NEAR(hit->Normal.y, 1.0f, 1e-3f);
    }
    // The middle box is 4.4 away, beyond the limit of 1. The area at 0.65 is within reach but is a
    // trigger, so nothing is found.
    const auto tooShort = World.BoxCast(b2Vec2(0, 0), b2Vec2(1, 0.2f), 0, b2Vec2(0, -1), 1.0f,
                                        ContactFilter2D::Layers(1u << 10, false));
    EXPECT_FALSE(tooShort.has_value());
}

TEST_F(PhysicsWorldTest, OverlapQueriesAreExactNotBoundingBoxes) {
    Piece ball = Make(BodyType::Static, b2Vec2(0, 0), CircleGeometry{b2Vec2(0, 0), 1.0f}, 6);
    // In the world the corners are (4, -1), (6, -1) and (6, 1), with the slope on y = x - 5, so
    // (4.5, 0.5) is above it and (5.5, -0.5) is inside. The circle of radius 2 at (2.5, 0) takes
    // in the corner (4, -1), about 1.80 away.
    Piece ramp = Make(BodyType::Static, b2Vec2(5, 0),
                      PolygonGeometry{{b2Vec2(-1, -1), b2Vec2(1, -1), b2Vec2(1, 1)}}, 10);
    const ContactFilter2D all;
    struct Case {
        const char* Name;
        std::vector<PhysicsCollider*> Found;
        std::vector<PhysicsCollider*> Expected;
    };
    // The queries run while this table is built. The first box comes closest at (0.8, 0.8), 1.13
    // from the centre, outside the radius though within the bounds; the second at (0.6, 0.6) is
    // 0.85 away and touches.
    const Case cases[] = {
        {"box in the circle's bounds corner",
         World.OverlapBox(b2Vec2(0.9f, 0.9f), b2Vec2(0.2f, 0.2f), 0, all),
         {}},
        {"box touching the circle",
         World.OverlapBox(b2Vec2(0.7f, 0.7f), b2Vec2(0.2f, 0.2f), 0, all),
         {ball.Collider.get()}},
        {"point above the ramp's slope", World.OverlapPoint(b2Vec2(4.5f, 0.5f), all), {}},
        {"point inside the ramp",
         World.OverlapPoint(b2Vec2(5.5f, -0.5f), all),
         {ramp.Collider.get()}},
        {"circle over both",
         World.OverlapCircle(b2Vec2(2.5f, 0), 2.0f, all),
         {ball.Collider.get(), ramp.Collider.get()}},
        {"layer mask",
         World.OverlapCircle(b2Vec2(2.5f, 0), 2.0f, ContactFilter2D::Layers(1u << 10, false)),
         {ramp.Collider.get()}},
    };
    for (const Case& c : cases) {
        auto found = c.Found;
        auto expected = c.Expected;
        // Both lists are sorted by address, so the test does not depend on the order in which
        // results arrive.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.Name;
    }
}

TEST_F(PhysicsWorldTest, BoxOnAConveyorDriftsAtTheSetSpeed) {
    for (const float speed : {-1.4f, 2.0f}) {
        PhysicsWorld world;
        PhysicsBody belt(world, BodyType::Static, b2Vec2(0, 0), 0);
        PhysicsCollider surface(belt, BoxPoints(40, 1, b2Vec2(0, -0.5f)), "Conveyor");
        surface.SetMaterial({1.0f, 0.0f});
        PhysicsSurfaceEffector conveyor(world, surface);
        conveyor.Speed = speed;
        conveyor.ForceScale = 0.1f;
        PhysicsBody box(world, BodyType::Dynamic, b2Vec2(0, 0.5f), 0);
        PhysicsCollider shape(box, BoxPoints(1, 1), "Cargo");
        shape.SetMaterial({1.0f, 0.0f});
        // The box starts still and gets 3 seconds to reach the speed of the belt, in either
        // direction.
        for (int i = 0; i < 150; ++i) {
            world.Step(Dt);
        }
        EXPECT_NEAR(box.Velocity().x, speed, 0.05f);
        EXPECT_NEAR(box.Position().y, 0.5f, 0.05f);
        EXPECT_NEAR(box.Rotation(), 0.0f, 1.0f) << "pushed at its centre, it does not tip";
    }
}

TEST_F(PhysicsWorldTest, AxisFreezesHoldUnderLoadWhileFreeAxesMove) {
    struct Case {
        RigidbodyConstraints2D Constraints;
        bool HoldsX;
        bool HoldsY;
    };
    const Case cases[] = {
        {RigidbodyConstraints2D::FreezePositionX, true, false},
        {RigidbodyConstraints2D::FreezePositionY, false, true},
        {RigidbodyConstraints2D::FreezePosition, true, true},
        {RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation, true,
         false},
        {RigidbodyConstraints2D::None, false, false},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        PhysicsBody arm(world, BodyType::Dynamic, b2Vec2(1, 2), 0);
        PhysicsCollider shape(arm, BoxPoints(1, 1), "Arm");
        arm.SetMass(5.0f);
        // The speed is given before the freeze, so a frozen axis must also stop motion that is
        // already under way.
        arm.SetVelocity(b2Vec2(3, 3));
        arm.SetConstraints(c.Constraints);
        // A heavy piece hangs off a hinge at the arm's corner: load and torque at once.
        PhysicsBody load(world, BodyType::Dynamic, b2Vec2(2, 1), 0);
        PhysicsCollider weight(load, BoxPoints(0.5f, 0.5f), "Load");
        load.SetMass(20.0f);
        // The anchors meet at (2, 1): the load's centre, and the arm's (1, 2) plus (1, -1).
        PhysicsHinge hook(load, &arm, b2Vec2(0, 0), b2Vec2(1, -1));
        for (int i = 0; i < 100; ++i) {
            arm.AddForce(b2Vec2(200, 0));
            world.Step(Dt);
        }
        const b2Vec2 moved = arm.Position() - b2Vec2(1, 2);
        // Compared for equality so that it fails both ways: a held axis must stay within 0.02, and
        // a free one must move further, which catches a freeze that holds too much.
        EXPECT_EQ(std::fabs(moved.x) < 0.02f, c.HoldsX) << moved.x;
        EXPECT_EQ(std::fabs(moved.y) < 0.02f, c.HoldsY) << moved.y;
        if (HasFlag(c.Constraints, RigidbodyConstraints2D::FreezeRotation)) {
            EXPECT_NEAR(arm.Rotation(), 0.0f, 0.01f);
        }
        EXPECT_NEAR(b2Distance(hook.WorldAnchor(), hook.WorldConnectedAnchor()), 0.0f, 0.02f)
            << "the freeze does not tear the hinge";
    }
}

TEST_F(PhysicsWorldTest, FreezeSwitchedAtRunTimeHoldsFromThePoseOfTheSwitch) {
    Piece carriage = Make(BodyType::Dynamic, b2Vec2(0, 0), BoxPoints(1, 1));
    carriage.Body->SetGravityScale(0.0f);
    carriage.Body->SetVelocity(b2Vec2(1, 0));
    Run(1.0f);
    // The pose to hold is wherever the carriage is at the switch, about 1, and not where it was
    // created.
    const float x = carriage.Body->Position().x;
    EXPECT_NEAR(x, 1.0f, 0.05f);
    carriage.Body->SetConstraints(RigidbodyConstraints2D::FreezePositionX |
                                  RigidbodyConstraints2D::FreezeRotation);
    // The speed is set again after the switch, so the freeze has to hold against a push that comes
    // later.
    carriage.Body->SetVelocity(b2Vec2(1, 0));
    Run(1.0f);
    EXPECT_NEAR(carriage.Body->Position().x, x, 0.01f);
    carriage.Body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    carriage.Body->SetVelocity(b2Vec2(1, 0));
    Run(1.0f);
    // Once freed, it must go on from the held place: one second at speed 1 gives x + 1.
    EXPECT_NEAR(carriage.Body->Position().x, x + 1.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, FixedJointCarriesAPieceAndReleasingLetsItFall) {
    // The grip's underside at 1.9 and the cargo's top at 1.7 leave a gap, so the joint alone does
    // the carrying.
    Piece grip = Make(BodyType::Kinematic, b2Vec2(0, 2), BoxPoints(1, 0.2f));
    Piece cargo = Make(BodyType::Dynamic, b2Vec2(0.3f, 1.2f), BoxPoints(1, 1));
    grip.Body->SetVelocity(b2Vec2(0, 1));
    auto fix = std::make_unique<PhysicsFixed>(*cargo.Body, grip.Body.get());
    ASSERT_TRUE(fix->IsValid());
    Run(1.0f);
    // Rising at 1 for one second takes the cargo from 1.2 to 2.2. The sideways offset of 0.3 is
    // the one it had when the joint was made.
    EXPECT_NEAR(cargo.Body->Position().y, 2.2f, 0.05f);
    EXPECT_NEAR(cargo.Body->Position().x, 0.3f, 0.02f);
    // Destroying the handle is what releases the piece.
    fix.reset();
    grip.Body->SetVelocity(b2Vec2(0, 0));
    Run(1.0f);
    EXPECT_LT(cargo.Body->Position().y, 0.0f);
}

TEST_F(PhysicsWorldTest, DestroyingABodyInvalidatesItsJoints) {
    Piece chassis = Make(BodyType::Dynamic, b2Vec2(0, 2), BoxPoints(2, 0.5f));
    auto wheel = std::make_unique<Piece>(
        Make(BodyType::Dynamic, b2Vec2(1, 1.5f), CircleGeometry{b2Vec2(0, 0), 0.4f}));
    // The wheel is the first body of the axle but the connected one of the weld, so its
    // destruction is tried from both ends of a joint.
    PhysicsHinge axle(*wheel->Body, chassis.Body.get(), b2Vec2(0, 0), b2Vec2(1, -0.5f));
    PhysicsFixed weld(*chassis.Body, wheel->Body.get());
    ASSERT_TRUE(axle.IsValid());
    ASSERT_TRUE(weld.IsValid());
    wheel.reset();
    EXPECT_FALSE(axle.IsValid());
    EXPECT_FALSE(weld.IsValid());
    EXPECT_EQ(World.Box2D().GetJointCount(), 0);
    // A hinge that has lost its joint still accepts motor settings and gives them back.
    axle.SetMotor({100.0f, 10.0f});
    EXPECT_FLOAT_EQ(axle.GetMotor().MotorSpeed, 100.0f);
    weld.Connect(nullptr, b2Vec2(0, 0));  // reconnected to the world
    EXPECT_TRUE(weld.IsValid());
    Run(0.5f);
    // Nothing else supports the chassis, so staying at 2 shows that the new weld to the world is
    // holding it.
    EXPECT_NEAR(chassis.Body->Position().y, 2.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, ReconnectingAHingeMovesItToTheNewBodyAndAnchor) {
    Piece hookArm = Make(BodyType::Static, b2Vec2(0, 5), BoxPoints(1, 1));
    Piece truck = Make(BodyType::Static, b2Vec2(10, 0), BoxPoints(3, 1));
    Piece hook = Make(BodyType::Dynamic, b2Vec2(0, 4), BoxPoints(0.2f, 0.2f));
    PhysicsHinge line(*hook.Body, hookArm.Body.get(), b2Vec2(0, 0), b2Vec2(0, -1));
    Run(0.2f);
    EXPECT_NEAR(hook.Body->Position().x, 0.0f, 0.01f);
    // The hook is first put where the new anchor will be, (10, 0) + (1.5, 0.2) = (11.5, 0.2), so
    // the hinge joins two points that already meet.
    hook.Body->SetPose(b2Vec2(11.5f, 0.2f), 0);
    line.Connect(truck.Body.get(), b2Vec2(1.5f, 0.2f));
    Run(0.5f);
    EXPECT_EQ(line.ConnectedBody(), truck.Body.get());
    EXPECT_NEAR(hook.Body->Position().x, 11.5f, 0.02f);
    EXPECT_NEAR(hook.Body->Position().y, 0.2f, 0.02f);
}

TEST_F(PhysicsWorldTest, DegenerateShapesAreRefusedNamingTheObject) {
    PhysicsBody body(World, BodyType::Dynamic, b2Vec2(0, 0), 0);
    // In order: no radius, no width, too few corners, corners on one line, a crossing outline, a
    // chain of one point, and chain points 0.001 apart, which is closer than Box2D's slop of
    // 0.005.
    const ColliderGeometry bad[] = {
        CircleGeometry{b2Vec2(0, 0), 0.0f},
        BoxPoints(0.0f, 1.0f),
        PolygonGeometry{{b2Vec2(0, 0), b2Vec2(1, 0)}},
        PolygonGeometry{{b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(2, 0)}},
        PolygonGeometry{{b2Vec2(0, 0), b2Vec2(2, 2), b2Vec2(2, 0), b2Vec2(0, 2)}},
        ChainGeometry{{b2Vec2(0, 0)}},
        ChainGeometry{{b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(1.001f, 0)}},
    };
    for (const ColliderGeometry& geometry : bad) {
        try {
            PhysicsCollider collider(body, geometry, "Crate (2)");
            ADD_FAILURE() << "accepted shape " << geometry.index();
        } catch (const ShapeError& error) {
            EXPECT_NE(std::string(error.what()).find("Crate (2)"), std::string::npos);
        }
    }
    // A constructor that throws must leave no fixture on the body, since no handle would exist to
    // remove it.
    EXPECT_EQ(body.Box2D()->GetFixtureList(), nullptr);
    PhysicsCollider kept(body, BoxPoints(1, 1), "Crate");
    // A refused change keeps the old outline and its one fixture.
    EXPECT_THROW(kept.SetGeometry(BoxPoints(1, 0)), ShapeError);
    EXPECT_EQ(std::get<PolygonGeometry>(kept.Geometry()).Points.size(), 4u);
    EXPECT_EQ(kept.Fixtures().size(), 1u);
}

TEST_F(PhysicsWorldTest, ConcavePolygonsAreSplitAndKeepTheirOutline) {
    // An L shape: the notch at the upper right stays empty.
    Piece l = Make(BodyType::Static, b2Vec2(0, 0),
                   PolygonGeometry{{b2Vec2(0, 0), b2Vec2(2, 0), b2Vec2(2, 1), b2Vec2(1, 1),
                                    b2Vec2(1, 2), b2Vec2(0, 2)}});
    // Box2D polygons are convex, so the L needs more than one fixture under its single collider.
    EXPECT_GT(l.Collider->Fixtures().size(), 1u);
    // This point is within the bounds of the L but in its notch, so an outline filled out to a box
    // would be caught here.
    EXPECT_TRUE(World.OverlapPoint(b2Vec2(1.5f, 1.5f), ContactFilter2D{}).empty());
    EXPECT_EQ(World.OverlapPoint(b2Vec2(0.5f, 1.5f), ContactFilter2D{}).size(), 1u);
}

TEST_F(PhysicsWorldTest, HandlesOutlivingTheirWorldStayInert) {
    auto world = std::make_unique<PhysicsWorld>();
    auto body = std::make_unique<PhysicsBody>(*world, BodyType::Dynamic, b2Vec2(0, 0), 0.0f);
    auto other = std::make_unique<PhysicsBody>(*world, BodyType::Dynamic, b2Vec2(1, 0), 0.0f);
    auto collider = std::make_unique<PhysicsCollider>(*body, BoxPoints(1, 1), "Box");
    auto joint = std::make_unique<PhysicsFixed>(*body, other.get());
    // The world frees its Box2D objects as it goes. The handles must notice this, and their
    // destructors below must not reach into that memory.
    world.reset();
    EXPECT_FALSE(body->IsAlive());
    EXPECT_FALSE(joint->IsValid());
    joint.reset();
    collider.reset();
    body.reset();
    other.reset();
}

TEST_F(PhysicsWorldTest, EdgeChainsAreSolidOnTheLeftOfTheirPointOrder) {
    struct Case {
        bool LeftToRight;
        float StartY;
        float VelocityY;
        bool Stopped;  // the ball ends on the side it came from
    };
    // For points laid left to right, the left of the direction of travel is above; reversed, it is
    // below. The balls come from both sides to show that the point order decides, not gravity.
    const Case cases[] = {
        {true, 2.0f, 0.0f, true},     // falls onto ground laid left to right
        {true, -2.0f, 20.0f, false},  // passes up through it from below
        {false, 2.0f, 0.0f, false},   // ground laid right to left is solid below
        {false, -2.0f, 20.0f, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        std::vector<b2Vec2> points{b2Vec2(-10, 0), b2Vec2(0, 0.5f), b2Vec2(10, 0)};
        if (!c.LeftToRight) {
            std::reverse(points.begin(), points.end());
        }
        PhysicsBody ground(world, BodyType::Static, b2Vec2(0, 0), 0);
        PhysicsCollider chain(ground, ChainGeometry{points}, "Ground");
        // At x = 0.5 the chain has dropped from its peak to 0.5 - 0.5 * 0.05 = 0.475, so the ball
        // starts clear of it on either side.
        PhysicsBody ball(world, BodyType::Dynamic, b2Vec2(0.5f, c.StartY), 0);
        PhysicsCollider shape(ball, CircleGeometry{b2Vec2(0, 0), 0.3f}, "Ball");
        ball.SetVelocity(b2Vec2(0, c.VelocityY));
        for (int i = 0; i < 100; ++i) {
            world.Step(Dt);
        }
        // 0.4 parts the two sides: a ball lying on top has its centre near 0.78, while one held
        // underneath stays below 0.2.
        const bool sameSide = (ball.Position().y > 0.4f) == (c.StartY > 0.0f);
        EXPECT_EQ(sameSide, c.Stopped) << c.LeftToRight << " " << c.StartY;
    }
}

}  // namespace
}  // namespace Engine
