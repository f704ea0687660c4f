/*
 * Runs the physics components on real game objects and checks that objects and bodies stay in step
 * both ways: moves, hiding, layer and parent changes reach the simulation, and steps write poses
 * back. The fixture holds one World with a Physics2D system; tests build objects through its
 * helpers, advance time with fixed steps, then read positions, queries or recorded contacts. The
 * tests that loop over ways of ending a contact build a fresh world for each. The JSON tests cover
 * templates, the layer matrix, contact filters and materials, with refused input as well as
 * accepted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataFileError.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

// Seconds per step, so 50 steps make one second.
constexpr float Dt = 0.02f;

// Writes down the contact callbacks its object receives.
class ContactLog : public Component {
public:
    // OtherAlive is taken while the callback runs, and the tag is a string of the entry's own, so
    // an entry can still be read after the other object is gone.
    struct Entry {
        std::string What;
        std::string OtherTag;
        bool OtherAlive;
    };
    std::vector<Entry> Entries;
    // Gives just the order of kinds, so a test can compare the whole history with one list and
    // catch a doubled or missing callback.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Entry& entry : Entries) {
            kinds.push_back(entry.What);
        }
        return kinds;
    }

protected:
    void OnTriggerEnter(const ContactInfo& c) override { Add("trigger enter", c); }
    void OnTriggerExit(const ContactInfo& c) override { Add("trigger exit", c); }
    void OnCollisionEnter(const ContactInfo& c) override { Add("collision enter", c); }
    void OnCollisionExit(const ContactInfo& c) override { Add("collision exit", c); }

private:
    void Add(const char* what, const ContactInfo& c) {
        // Other converts to false once the object no longer exists, while OtherTag still arrives;
        // the destroy cases below rest on that difference.
        Entries.push_back({what, c.OtherTag, static_cast<bool>(c.Other)});
    }
};

class PhysicsComponentTest : public ::testing::Test {
protected:
    // World is declared before Physics below, so it is already built when this initialiser adds
    // the system to it. Swapping the two members would use World before its construction.
    PhysicsComponentTest() : Physics(World.AddSystem(std::make_unique<Physics2D>())) {}

    // The position is local, so with a parent it is an offset: {2, -1} under a truck at {1, 0}
    // stands at (3, -1) in the world.
    GameObject& Object(const char* name, Vector2 at, GameObject* parent = nullptr) {
        GameObject& object = World.CreateObject(name, parent);
        object.SetLocalPosition(Vector3(at.x, at.y, 0.0f));
        return object;
    }
    Rigidbody2D& Body(GameObject& object, float gravityScale = 1.0f) {
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetGravityScale(gravityScale);
        return body;
    }
    BoxCollider2D& Box(GameObject& object, Vector2 size) {
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
    // The quotient is cut to a whole number of steps: Run(0.1f) makes 5 and Run(Dt) makes exactly
    // 1.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            Physics.FixedStep(Dt);
        }
    }

    // The member hides the type of the same name, hence the qualified Engine::World here and in
    // the tests that make their own.
    Engine::World World;
    Physics2D& Physics;
};

// Bodies sit at two depths under a parent that has none, so a move has to be passed down through
// the whole tree and not just to the object that was set.
TEST_F(PhysicsComponentTest, MovingAParentMovesTheBodiesAndCollidersBelowIt) {
    GameObject& pack = Object("Pack", {0, 0});
    GameObject& truck = Object("Truck", {1, 0}, &pack);
    Rigidbody2D& chassis = Body(truck, 0.0f);
    Box(truck, {2, 1});
    GameObject& wheel = Object("Wheel", {2, -1}, &truck);
    Rigidbody2D& tyre = Body(wheel, 0.0f);
    wheel.AddComponent<CircleCollider2D>().SetRadius(0.4f);
    GameObject& bed = Object("Bed", {0, 1}, &truck);
    Box(bed, {1.5f, 0.5f}).SetTrigger(true);
    Run(0.1f);

    pack.SetPosition(Vector3(10, 5, 0));  // the parent has no body of its own
    Run(Dt);
    // The truck's offset (1, 0) gives (11, 5), and the wheel's further (2, -1) gives (13, 4).
    EXPECT_NEAR(chassis.Position().x, 11.0f, 1e-3f);
    EXPECT_NEAR(chassis.Position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(tyre.Position().x, 13.0f, 1e-3f);
    EXPECT_NEAR(tyre.Position().y, 4.0f, 1e-3f);

    truck.SetPosition(Vector3(-20, 0, 0));  // teleporting a body takes its children along
    truck.SetRotation(90.0f);
    // The quarter turn takes the bed's offset (0, 1) to (-1, 0), so it stands at (-21, 0). The
    // query comes before any step, so the new pose must already be in the simulation. The truck's
    // own box, now 1 wide, ends at -20.5 and is not hit.
    const auto found =
        Physics.OverlapPoint(Vector2(-21, 0), ContactFilter2D::Layers(AllLayers, true));
    ASSERT_EQ(found.size(), 1u) << "the bed's trigger is over the truck's roof, now at -x";
    EXPECT_EQ(&found[0]->Object(), &bed);
    Run(Dt);
    // The wheel's offset (2, -1) turns into (1, 2), and (-20, 0) plus that is (-19, 2).
    EXPECT_NEAR(tyre.Position().x, -19.0f, 1e-3f);
    EXPECT_NEAR(tyre.Position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(wheel.Position().y, 2.0f, 1e-3f) << "written back to the object";
}

TEST_F(PhysicsComponentTest, StepsWriteBodiesBackToTheirObjects) {
    GameObject& ground = Object("Ground", {0, -0.5f});
    Box(ground, {20, 1});
    GameObject& crate = Object("Crate", {0, 3});
    Body(crate);
    Box(crate, {1, 1});
    Run(2.0f);
    // The ground is 1 high and centred at -0.5, so its top is at 0 and a crate 1 high rests with
    // its centre at 0.5.
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
}

// Three ways to end an overlap without moving away. Each must give the station one exit that still
// carries the truck's tag.
TEST_F(PhysicsComponentTest, TriggerExitsWhenTheOtherObjectIsHiddenOrDestroyed) {
    enum class End { Hide, Destroy, DisableCollider };
    for (const End end : {End::Hide, End::Destroy, End::DisableCollider}) {
        Engine::World world;
        auto& physics = world.AddSystem(std::make_unique<Physics2D>());
        GameObject& station = world.CreateObject("Station");
        station.SetTag("Respawn");
        station.AddComponent<BoxCollider2D>().SetTrigger(true);
        auto& stationLog = station.AddComponent<ContactLog>();
        GameObject& truck = world.CreateObject("Truck");
        truck.SetTag("Player");
        truck.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
        auto& hull = truck.AddComponent<BoxCollider2D>();
        auto& truckLog = truck.AddComponent<ContactLog>();

        // Both boxes stand at the origin and gravity is off, so they overlap from the first step.
        // The second step shows that the enter is not sent twice.
        physics.FixedStep(Dt);
        physics.FixedStep(Dt);
        ASSERT_EQ(stationLog.Kinds(), std::vector<std::string>{"trigger enter"});
        EXPECT_EQ(stationLog.Entries[0].OtherTag, "Player");
        EXPECT_EQ(truckLog.Entries.at(0).OtherTag, "Respawn");

        switch (end) {
            case End::Hide:
                truck.SetActive(false);
                break;
            case End::Destroy:
                world.Destroy(truck);
                // EndOfFrame follows Destroy so that the truck is gone before the next step.
                world.EndOfFrame();
                break;
            case End::DisableCollider:
                hull.SetEnabled(false);
                break;
        }
        // Two steps again, because a repeated exit would show up in the list.
        physics.FixedStep(Dt);
        physics.FixedStep(Dt);
        EXPECT_EQ(stationLog.Kinds(), (std::vector<std::string>{"trigger enter", "trigger exit"}))
            << static_cast<int>(end);
        EXPECT_EQ(stationLog.Entries.back().OtherTag, "Player");
        // Destruction alone leaves nothing to point to; a hidden truck, or one with a disabled
        // collider, still exists.
        EXPECT_EQ(stationLog.Entries.back().OtherAlive, end != End::Destroy);
        // Showing the truck where it still overlaps counts as a new entry, and one step is enough
        // to report it.
        if (end == End::Hide) {
            truck.SetActive(true);
            physics.FixedStep(Dt);
            EXPECT_EQ(stationLog.Kinds().back(), "trigger enter") << "shown again, inside";
        }
    }
}

TEST_F(PhysicsComponentTest, CollisionExitsWhenTheOtherObjectIsHiddenOrDestroyed) {
    for (const bool destroy : {false, true}) {
        Engine::World world;
        auto& physics = world.AddSystem(std::make_unique<Physics2D>());
        GameObject& ground = world.CreateObject("Ground");
        ground.SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider2D>().SetSize({20, 1});
        auto& groundLog = ground.AddComponent<ContactLog>();
        GameObject& crate = world.CreateObject("Crate");
        crate.SetTag("Cargo");
        crate.SetPosition({0, 0.5f, 0});
        crate.AddComponent<Rigidbody2D>();
        crate.AddComponent<BoxCollider2D>();

        // Ten steps of lasting contact must still log a single enter.
        for (int i = 0; i < 10; ++i)
            physics.FixedStep(Dt);
        ASSERT_EQ(groundLog.Kinds(), std::vector<std::string>{"collision enter"});
        if (destroy) {
            world.Destroy(crate);
            world.EndOfFrame();
        } else {
            crate.SetActive(false);
        }
        // A single step has to deliver the exit, both for a hidden crate and for a destroyed one.
        physics.FixedStep(Dt);
        EXPECT_EQ(groundLog.Kinds(),
                  (std::vector<std::string>{"collision enter", "collision exit"}))
            << (destroy ? "destroyed" : "hidden");
        EXPECT_EQ(groundLog.Entries.back().OtherTag, "Cargo");
        EXPECT_EQ(groundLog.Entries.back().OtherAlive, !destroy);
    }
}

TEST_F(PhysicsComponentTest, LayerChangeOfAnObjectTakesEffectAtOnce) {
    // Switches off the pair 4 and 10 only. The crate starts on layer 0, which still rests on layer
    // 10, so the later change of layer is what makes it fall.
    Physics.SetLayerCollision(4, 10, false);
    GameObject& ground = Object("Ground", {0, -0.5f});
    ground.SetLayer(10);
    Box(ground, {20, 1});
    GameObject& crate = Object("Crate", {0, 0.5f});
    Body(crate);
    Box(crate, {1, 1});
    Run(0.5f);
    ASSERT_NEAR(crate.Position().y, 0.5f, 0.02f);
    crate.SetLayer(4);
    // Asked before any step: a query for layer 0 must already miss the crate, without waiting for
    // the simulation to run.
    EXPECT_TRUE(Physics.OverlapPoint({0, 0.5f}, ContactFilter2D::Layers(1u << 0, false)).empty());
    Run(0.5f);
    EXPECT_LT(crate.Position().y, -0.5f);
}

TEST_F(PhysicsComponentTest, MirroredInstanceMirrorsItsCollidersAndKeepsThemSolid) {
    // A pier: a ramp polygon and a deck chain laid left to right, mirrored by scale -1.
    GameObject& pier = Object("Pier", {0, 0});
    pier.SetLocalScale(Vector2(-1.0f, 1.0f));
    GameObject& ramp = Object("Ramp", {0, 0}, &pier);
    // Mirroring takes the corners to x between -2 and -4 and reverses their winding.
    ramp.AddComponent<PolygonCollider2D>().SetPoints({{2, 0}, {4, 0}, {4, 2}});
    GameObject& deck = Object("Deck", {0, 0}, &pier);
    // An edge chain is solid on the left of its point order. The mirror turns these points into
    // 10, 5, 0, running right to left, which would hold from below only unless the order is turned
    // back.
    deck.AddComponent<EdgeCollider2D>().SetPoints({{-10, 0}, {-5, 0}, {0, 0}});
    GameObject& crate = Object("Crate", {7, 2});
    Body(crate);
    Box(crate, {1, 1});
    Run(2.0f);

    const ContactFilter2D all;
    // Before mirroring the slope is y = x - 2, so (3.5, 0.5) would lie inside the ramp. It must be
    // empty now, and its mirror image filled.
    EXPECT_TRUE(Physics.OverlapPoint({3.5f, 0.5f}, all).empty());
    ASSERT_EQ(Physics.OverlapPoint({-3.5f, 0.5f}, all).size(), 1u);
    EXPECT_EQ(&Physics.OverlapPoint({-3.5f, 0.5f}, all)[0]->Object(), &ramp);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f) << "the mirrored deck still holds from above";
}

TEST_F(PhysicsComponentTest, ReparentingKeepsTheWorldPose) {
    GameObject& left = Object("Left", {0, 0});
    GameObject& right = Object("Right", {100, 50});
    // A new parent that is both far away and turned exposes a kept local pose: (5, 0) under it
    // would put the piece near (104.3, 52.5).
    right.SetRotation(30.0f);
    GameObject& piece = Object("Piece", {5, 0}, &left);
    Rigidbody2D& body = Body(piece, 0.0f);
    Box(piece, {1, 1});
    Run(0.1f);
    // The true asks for the world pose to be kept. Body and object are both checked after more
    // steps, since either one could bring a stale pose back.
    piece.SetParent(&right, true);
    Run(0.1f);
    EXPECT_NEAR(body.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(body.Position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(piece.Position().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsComponentTest, FixedJointAddedAtRunTimeCarriesAPieceUntilRemoved) {
    GameObject& grip = Object("Grip", {0, 3});
    Rigidbody2D& gripBody = Body(grip);
    gripBody.SetType(BodyType::Kinematic);
    // The grip's underside is at 2.9 and the cargo's top at 2.8, so they do not touch and only the
    // joint can carry the cargo.
    Box(grip, {1, 0.2f});
    GameObject& cargo = Object("Cargo", {0, 2.3f});
    Body(cargo);
    Box(cargo, {1, 1});
    auto& fix = cargo.AddComponent<FixedJoint2D>();
    fix.SetConnectedBody(&gripBody);
    // The joint must be live as soon as it is connected, without a step in between.
    ASSERT_TRUE(fix.IsValid());
    gripBody.SetVelocity({1, 0});
    Run(1.0f);
    EXPECT_NEAR(cargo.Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(cargo.Position().y, 2.3f, 0.05f);
    // Only the joint component is destroyed. The cargo keeps its body and collider, so it has to
    // drop out of the grip.
    World.Destroy(fix);
    World.EndOfFrame();
    Run(0.5f);
    EXPECT_LT(cargo.Position().y, 1.5f);
}

TEST_F(PhysicsComponentTest, HingeMotorRollsAWheelForwardAndIsReadBack) {
    GameObject& ground = Object("Ground", {0, 0});
    ground.AddComponent<EdgeCollider2D>().SetPoints({{-50, 0}, {50, 0}});
    GameObject& truck = Object("Truck", {0, 1});
    Body(truck).SetMass(2.0f);
    Box(truck, {2, 0.4f});
    std::vector<HingeJoint2D*> hinges;
    for (float x : {-0.8f, 0.8f}) {
        // The wheel centres are at 1 - 0.5 = 0.5, equal to the radius, so they start on the road,
        // while the truck's box ends at 0.8 and clears it.
        GameObject& wheel = Object("Wheel", {x, -0.5f}, &truck);
        Body(wheel);
        wheel.AddComponent<CircleCollider2D>().SetRadius(0.5f);
        auto& hinge = wheel.AddComponent<HingeJoint2D>();
        hinge.SetConnectedBody(truck.GetComponent<Rigidbody2D>());
        hinges.push_back(&hinge);
    }
    // One wheel is driven and the other only rolls along, so the truck moves by the grip of a
    // single tyre.
    hinges[0]->SetUseMotor(true);
    hinges[0]->SetMotor({360.0f, 100.0f});
    Run(2.0f);
    EXPECT_GT(truck.Position().x, 1.0f);
    EXPECT_FLOAT_EQ(hinges[0]->GetMotor().MotorSpeed, 360.0f);
    EXPECT_GT(hinges[0]->JointSpeed(), 0.0f) << "turning the way the motor drives";
}

TEST_F(PhysicsComponentTest, DegenerateShapesAreRefusedNamingTheObject) {
    GameObject& crate = Object("Crate", {0, 0});
    auto& box = Box(crate, {1, 1});
    try {
        // A size has to be checked before the old shape is given up: after the throw, both the
        // stored size and the live shape must be as they were.
        box.SetSize({0, 1});
        FAIL() << "a zero-wide box was accepted";
    } catch (const ShapeError& error) {
        EXPECT_NE(std::string(error.what()).find("Crate"), std::string::npos);
    }
    EXPECT_EQ(box.Size(), Vector2(1, 1));
    EXPECT_NE(box.Shape(), nullptr);
    auto& edge = crate.AddComponent<EdgeCollider2D>();
    EXPECT_THROW(edge.SetPoints({{0, 0}}), ShapeError);
    // The refused single point leaves the two points that the collider started with.
    EXPECT_EQ(edge.Points().size(), 2u);
}

TEST_F(PhysicsComponentTest, TemplatesCarryThePhysicsComponents) {
    // The templates name component types as text, so the types are registered before anything is
    // instantiated.
    RegisterPhysicsComponents(World.Registry());
    World.Assets().AddTemplate("Road", nlohmann::json::parse(R"({
        "name": "Road", "layer": 10,
        "components": [{"type": "EdgeCollider2D",
                        "fields": {"Points": [[-50, 0], [50, 0]], "Friction": 0.9}}]})"));
    // ConnectedBody gives the name of the template's own root, so each link has to resolve to the
    // body of the new instance, which is checked below for the rear wheel. Friction appears both
    // as a field of its own and inside Material, and the last joint has no fields at all.
    World.Assets().AddTemplate("Cart", nlohmann::json::parse(R"({
        "name": "Cart", "tag": "Player",
        "components": [
            {"type": "Rigidbody2D", "fields": {"BodyType": "Dynamic", "Mass": 2,
                                               "GravityScale": 1, "Constraints": 0,
                                               "Interpolate": true}},
            {"type": "BoxCollider2D", "fields": {"Size": [2, 0.4],
                                                 "Material": {"Friction": 0.5}}}],
        "children": [
            {"name": "Rear", "transform": {"position": [-0.8, -0.5, 0]},
             "components": [
                {"type": "Rigidbody2D", "fields": {"Mass": 0.5}},
                {"type": "CircleCollider2D", "fields": {"Radius": 0.5, "Friction": 1}},
                {"type": "HingeJoint2D", "fields": {"ConnectedBody": "Cart",
                    "UseMotor": true, "MotorSpeed": 360, "MaxMotorTorque": 100}}]},
            {"name": "Front", "transform": {"position": [0.8, -0.5, 0]},
             "components": [
                {"type": "Rigidbody2D", "fields": {"Mass": 0.5}},
                {"type": "CircleCollider2D", "fields": {"Radius": 0.5}},
                {"type": "HingeJoint2D", "fields": {"ConnectedBody": "Cart"}}]},
            {"name": "Bed", "transform": {"position": [0, 0.5, 0]},
             "components": [
                {"type": "BoxCollider2D", "fields": {"Size": [1.6, 0.4], "IsTrigger": true,
                                                     "Offset": [0, 0.1]}},
                {"type": "SurfaceEffector2D", "fields": {"Speed": 0, "ForceScale": 0.1}}]},
            {"name": "Slider", "components": [
                {"type": "Rigidbody2D", "fields": {"GravityScale": 0}},
                {"type": "SliderJoint2D", "fields": {"ConnectedBody": "Cart", "Angle": 90,
                    "UseLimits": true, "LowerTranslation": 0, "UpperTranslation": 0}}]},
            {"name": "Shell", "components": [
                {"type": "PolygonCollider2D", "fields": {"Points": [[-1, 0.2], [1, 0.2], [0, 0.8]]}}]},
            {"name": "Grip", "components": [{"type": "FixedJoint2D"}]}]})"));
    World.Instantiate("Road");
    // At height 1 the wheels, set 0.5 lower and with radius 0.5, just touch the road at 0.
    GameObject& cart = World.Instantiate("Cart", nullptr, Vector3(0, 1, 0));
    Run(2.0f);
    EXPECT_GT(cart.Position().x, 1.0f) << "the rear hinge's motor from the file drives it";
    EXPECT_GT(cart.Position().y, 0.5f);
    const auto* rear = cart.Find("Rear")->GetComponent<HingeJoint2D>();
    ASSERT_NE(rear, nullptr);
    EXPECT_TRUE(rear->IsValid());
    EXPECT_EQ(rear->ConnectedBody(), cart.GetComponent<Rigidbody2D>());
    EXPECT_TRUE(cart.GetComponent<Rigidbody2D>()->Interpolate());
}

TEST(PhysicsLayerMatrixTest, IgnoredPairsStopCollidingAndBadLayersAreRefused) {
    Physics2D physics;
    physics.ReadLayerMatrix(nlohmann::json::parse(R"({"Ignore": [[4, 10], [6, 6]]})"));
    // A pair counts in both orders: it is listed as [4, 10] and asked for as (10, 4). A layer can
    // also ignore itself.
    EXPECT_FALSE(physics.LayersCollide(10, 4));
    EXPECT_FALSE(physics.LayersCollide(6, 6));
    EXPECT_TRUE(physics.LayersCollide(4, 6));
    // Layers run from 0 to 31. The value 4294967300 is 2^32 + 4 and would pass for layer 4 if it
    // were narrowed to 32 bits before the range check.
    for (const char* bad : {R"({"Ignore": [[4, 32]]})", R"({"Ignore": [[-1, 0]]})",
                            R"({"Ignore": [[4, 1e308]]})", R"({"Ignore": [[4294967300, 4]]})"}) {
        EXPECT_THROW(physics.ReadLayerMatrix(nlohmann::json::parse(bad)),
                     Platform::ArgumentOutOfRangeError)
            << bad;
    }
    // This would fail if reading cleared the old pairs before the new ones had been checked.
    EXPECT_FALSE(physics.LayersCollide(10, 4));  // a refused matrix changes nothing
    // Wrong structure is a different error from a wrong number: it comes as a DataFileError with
    // the file name and a JSON path, which starts at /Ignore even when that key is absent.
    for (const char* bad : {R"({"Ignore": {}})", R"({})", R"([])", R"({"Ignore": [[4, 1, 2]]})",
                            R"({"Ignore": [[4, 10], {"a": 1}]})"}) {
        try {
            physics.ReadLayerMatrix(nlohmann::json::parse(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.File(), "physics.json");
            EXPECT_TRUE(error.JsonPath().starts_with("/Ignore")) << error.what();
        }
    }
    EXPECT_FALSE(physics.LayersCollide(10, 4));
}

TEST(PhysicsLayerMatrixTest, AnAssetsFolderWithoutTheMatrixIsRefusedNamingIt) {
    Gravlen::Testing::TempFolder assets;
    WorldOptions options;
    options.AssetsRoot = assets.Path();
    World world(options);
    try {
        // The error must come from adding the system, not from a first step or query.
        world.AddSystem(std::make_unique<Physics2D>());
        ADD_FAILURE() << "accepted";
    } catch (const Platform::InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("physics.json is missing"), std::string::npos)
            << error.what();
    }
}

TEST_F(PhysicsComponentTest, ContactFiltersAndMaterialsReadFromJson) {
    struct Case {
        const char* Json;
        ContactFilter2D Expected;
    };
    // The list of layers 10 and 11 gives 1024 + 2048 = 3072, while a plain number is the mask
    // itself, so 16 means layer 4. Keys left out keep their defaults.
    const Case cases[] = {
        {R"({})", ContactFilter2D{}},
        {R"({"UseLayerMask": true, "LayerMask": [10, 11]})", ContactFilter2D{true, 3072u, false}},
        {R"({"UseLayerMask": true, "LayerMask": 16, "UseTriggers": true})",
         ContactFilter2D{true, 16u, true}},
    };
    for (const Case& c : cases) {
        const auto filter = nlohmann::json::parse(c.Json).get<ContactFilter2D>();
        EXPECT_EQ(filter.UseLayerMask, c.Expected.UseLayerMask) << c.Json;
        EXPECT_EQ(filter.LayerMask, c.Expected.LayerMask) << c.Json;
        EXPECT_EQ(filter.UseTriggers, c.Expected.UseTriggers) << c.Json;
    }
    // Narrowing to 32 bits would turn 4294967296 into an empty mask and -1 into a mask of all
    // layers, so both must be refused and not converted.
    for (const char* bad :
         {R"({"LayerMask": [32]})", R"({"LayerMask": [1e308]})", R"({"LayerMask": [4294967300]})",
          R"({"LayerMask": 4294967296})", R"({"LayerMask": -1})", R"({"LayerMask": 1e308})"}) {
        EXPECT_THROW(nlohmann::json::parse(bad).get<ContactFilter2D>(), nlohmann::json::exception)
            << bad;
    }
    // Both numbers fit a double but not a float, whose largest value is about 3.4e38.
    for (const char* bad : {R"({"Friction": 1e308})", R"({"Bounciness": -1e300})"}) {
        EXPECT_THROW(nlohmann::json::parse(bad).get<PhysicsMaterial>(), nlohmann::json::exception)
            << bad;
    }
    const auto material = nlohmann::json::parse(R"({"Friction": 0.9})").get<PhysicsMaterial>();
    EXPECT_FLOAT_EQ(material.Friction, 0.9f);
    EXPECT_FLOAT_EQ(material.Bounciness, 0.0f);
}

TEST_F(PhysicsComponentTest, CraneFreezesHoldAgainstPushesWhileTheArmMoves) {
    // The carriage slides on a rail along +x; the arm slides below it on a downward axis
    // (positive speed down). An idle control freezes its body's axis.
    GameObject& carriage = Object("Carriage", {0, 5});
    Rigidbody2D& carriageBody = Body(carriage);
    Box(carriage, {1, 0.5f});
    auto& rail = carriage.AddComponent<SliderJoint2D>();
    // With no connected body the rail is tied to the world itself, at (0, 5).
    rail.Connect(nullptr, Vector2(0, 5));
    GameObject& arm = Object("Arm", {0, -1}, &carriage);
    Rigidbody2D& armBody = Body(arm);
    Box(arm, {0.3f, 1});
    auto& lift = arm.AddComponent<SliderJoint2D>();
    lift.SetConnectedBody(&carriageBody);
    lift.SetAngle(-90.0f);
    // SetConstraints gets the full set each time, so rotation stays frozen in both states.
    // Non-zero input leaves x free and runs the motor at input * 1.6; zero input freezes x and
    // sets the motor speed to 0.
    const auto horizontal = [&](float input) {
        carriageBody.SetConstraints(input != 0.0f ? RigidbodyConstraints2D::FreezeRotation
                                                  : RigidbodyConstraints2D::FreezePositionX |
                                                        RigidbodyConstraints2D::FreezeRotation);
        rail.SetMotor({input * 1.6f, 500.0f});
    };
    rail.SetUseMotor(true);
    lift.SetUseMotor(true);
    lift.SetMotor({0.0f, 500.0f});
    Run(Dt);
    ASSERT_TRUE(rail.IsValid());
    ASSERT_TRUE(lift.IsValid());

    horizontal(1.0f);
    Run(1.0f);
    const float moved = carriage.Position().x;
    EXPECT_NEAR(moved, 1.6f, 0.1f) << "angle 0: positive speed along +x";

    horizontal(0.0f);
    lift.SetMotor({-1.2f, 500.0f});
    const float armStart = armBody.Position().y;
    // The force is added anew before each of the 50 steps, one second in all, so the push lasts
    // for as long as the arm moves.
    for (int i = 0; i < 50; ++i) {
        carriageBody.AddForce({5000.0f, 0.0f});
        Physics.FixedStep(Dt);
    }
    EXPECT_NEAR(carriage.Position().x, moved, 0.02f) << "the frozen axis holds the push";
    // On a downward axis, -1.2 for one second lifts the arm from about 4 to 5.2. That takes it
    // through the carriage at height 5, so the two joined bodies must not block each other.
    EXPECT_NEAR(armBody.Position().y - armStart, 1.2f, 0.1f) << "negative speed lifts the arm";
    EXPECT_NEAR(carriage.Position().y, 5.0f, 0.02f);
}

TEST_F(PhysicsComponentTest, MirroredBodyTurnsWithItsPicture) {
    // A lopsided piece under a mirror spins; its collider must stay where its object is drawn.
    GameObject& mirror = Object("Mirror", {0, 0});
    mirror.SetLocalScale(Vector2(-1.0f, 1.0f));
    GameObject& piece = Object("Piece", {2, 0}, &mirror);
    Rigidbody2D& body = Body(piece, 0.0f);
    piece.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {2, 0.5f}});
    body.SetAngularVelocity(90.0f);
    Run(0.5f);
    // 90 degrees per second for half a second gives 45, read in the object's own frame under the
    // mirror.
    EXPECT_NEAR(piece.LocalRotation(), 45.0f, 1.0f);
    // At x = 1.8 the wedge is 0.45 high, so 0.2 is inside; at x = 0.2 it is 0.05 high, so 0.4 is
    // outside. A collider turned the opposite way from its picture would miss the inside point.
    const Vector2 inside = piece.TransformPoint({1.8f, 0.2f});
    const Vector2 outside = piece.TransformPoint({0.2f, 0.4f});
    EXPECT_EQ(Physics.OverlapPoint(inside, ContactFilter2D{}).size(), 1u);
    EXPECT_TRUE(Physics.OverlapPoint(outside, ContactFilter2D{}).empty());
}

TEST_F(PhysicsComponentTest, InterpolationBlendsTheLastTwoStepsOnlyWhenAsked) {
    GameObject& ball = Object("Ball", {0, 10});
    Rigidbody2D& body = Body(ball);
    ball.AddComponent<CircleCollider2D>();
    Run(0.5f);
    const float before = body.Body()->PreviousPosition().y;
    const float now = body.Position().y;
    // The ball must still be falling, or the cases below could not tell the two poses apart.
    ASSERT_LT(now, before);
    struct Case {
        bool Interpolate;
        float T;
        float Expected;
    };
    // 0 stands for the pose before the last step and 1 for the latest. With interpolation off,
    // even 0 gives the latest.
    for (const Case c : {Case{true, 0.0f, before}, Case{true, 0.5f, (before + now) / 2},
                         Case{true, 1.0f, now}, Case{false, 0.0f, now}}) {
        body.SetInterpolate(c.Interpolate);
        Vector2 position;
        float rotation = 0.0f;
        body.InterpolatedPose(c.T, position, rotation);
        EXPECT_FLOAT_EQ(position.y, c.Expected) << c.Interpolate << " " << c.T;
    }
    EXPECT_FLOAT_EQ(ball.Position().y, now) << "the object keeps the stepped pose";
}

TEST_F(PhysicsComponentTest, DebugShapesShowCollidersAndJointsButNotFreezes) {
    GameObject& ground = Object("Ground", {0, 0});
    ground.AddComponent<EdgeCollider2D>().SetPoints({{-5, 0}, {0, 0}, {5, 0}});
    GameObject& cart = Object("Cart", {0, 1});
    Rigidbody2D& cartBody = Body(cart);
    Box(cart, {2, 0.5f}).SetTrigger(true);
    cartBody.SetConstraints(RigidbodyConstraints2D::FreezePosition);
    GameObject& wheel = Object("Wheel", {1, -0.5f}, &cart);
    Body(wheel);
    wheel.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    wheel.AddComponent<HingeJoint2D>().SetConnectedBody(&cartBody);
    Run(Dt);
    const DebugDrawData shapes = Physics.DebugShapes();
    // Two outlines are expected: the ground's open chain of three points and the cart's closed
    // trigger box of four corners. The wheel is listed among the circles instead.
    ASSERT_EQ(shapes.Shapes.size(), 2u);
    int chains = 0;
    for (const auto& line : shapes.Shapes) {
        if (!line.Closed) {
            ++chains;
            EXPECT_EQ(line.Points.size(), 3u);
        } else {
            EXPECT_TRUE(line.IsTrigger);
            EXPECT_EQ(line.Points.size(), 4u);
        }
    }
    EXPECT_EQ(chains, 1);
    ASSERT_EQ(shapes.Circles.size(), 1u);
    EXPECT_NEAR(shapes.Circles[0].Radius, 0.3f, 1e-5f);
    EXPECT_EQ(shapes.Joints.size(), 2u) << "the hinge's two arms; the freeze is not drawn";
}

TEST_F(PhysicsComponentTest, HiddenVehicleMovedAndShownAgainKeepsItsJoints) {
    GameObject& ground = Object("Ground", {0, 0});
    ground.AddComponent<EdgeCollider2D>().SetPoints({{-50, 0}, {50, 0}});
    GameObject& pack = Object("Pack", {0, 0});
    GameObject& truck = Object("Truck", {0, 1}, &pack);
    Rigidbody2D& chassis = Body(truck);
    Box(truck, {2, 0.4f});
    GameObject& wheel = Object("Wheel", {0.8f, -0.5f}, &truck);
    Rigidbody2D& tyre = Body(wheel);
    wheel.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    auto& axle = wheel.AddComponent<HingeJoint2D>();
    axle.SetConnectedBody(&chassis);
    Run(0.5f);
    const Vector2 rest = truck.Position().XY();
    const Vector2 offset = tyre.Position() - chassis.Position();

    pack.SetActive(false);
    // Hiding the parent must switch off the body of an object below it.
    EXPECT_FALSE(chassis.Body()->IsEnabled());
    Run(0.5f);  // a hidden vehicle does not fall
    // The truck is moved while its body is off. The wheel follows as its child, and both must come
    // back in the same relation, or the hinge would pull them about.
    truck.SetPosition(Vector3(20, rest.y, 0));
    pack.SetActive(true);
    Run(0.5f);
    EXPECT_NEAR(truck.Position().x, 20.0f, 0.05f);
    EXPECT_NEAR(truck.Position().y, rest.y, 0.05f);
    const Vector2 after = tyre.Position() - chassis.Position();
    EXPECT_NEAR(after.x, offset.x, 0.02f);
    EXPECT_NEAR(after.y, offset.y, 0.02f);
    EXPECT_TRUE(axle.IsValid());
}

}  // namespace
}  // namespace Engine
