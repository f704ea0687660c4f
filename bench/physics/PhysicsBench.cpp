// A two-axle vehicle pulling a one-axle trailer over a 2 km edge-chain terrain for 20,000
// fixed steps: once through engine/physics (objects, components and the physics system) and
// once as the same scene written directly against Box2D.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"

namespace {

constexpr int Steps = 20000;
// 20,000 steps of 0.02 s simulate 400 s of driving.
constexpr float Dt = 0.02f;
constexpr float TerrainLength = 2000.0f;
// 540 degrees is about 9.42 rad, so a 0.45 wheel rolling without slip covers about 4.24 units a
// second, or some 1,700 units in 400 s: most of the terrain, short of its end.
constexpr float MotorSpeed = 540.0f;  // degrees per second, the game's forward sign
constexpr float MotorTorque = 60.0f;
constexpr float WheelRadius = 0.45f;
constexpr float WheelFriction = 0.9f;

struct Result {
    // Starts at the largest double so that the first measured run always replaces it through
    // std::min.
    double SecondsPerStep = std::numeric_limits<double>::max();
    float DistanceDriven = 0.0f;
};

// Filled by the two benchmarks and printed by main once both have run.
Result g_direct;
Result g_wrapper;

std::vector<b2Vec2> TerrainPoints() {
    std::vector<b2Vec2> points;
    points.emplace_back(-30.0f, -1.0f);
    // The last x reached is 1998, since -26 + 4 * 506 = 1998 and the next would pass 2000. With
    // the left end point and the wall that makes 509 points.
    for (float x = -26.0f; x <= TerrainLength; x += 4.0f) {
        const float y = 1.5f * std::sin(x * 0.031f) + 0.6f * std::sin(x * 0.17f) - 1.0f;
        points.emplace_back(x, y);
    }
    // A wall at the far end keeps the vehicle on the chain for every step.
    points.emplace_back(points.back().x + 0.5f, 20.0f);
    return points;
}

struct Part {
    b2Vec2 At;
    b2Vec2 Size;  // box, or (radius, 0) for a wheel
    float Mass;
};

// Chassis, its two wheels, the trailer and its wheel; hinges: wheels to their body, trailer
// to the chassis' coupler.
const Part ChassisPart{{0.0f, 1.2f}, {3.2f, 0.6f}, 8.0f};
const Part WheelParts[] = {{{-1.1f, 0.45f}, {WheelRadius, 0}, 1.0f},
                           {{1.1f, 0.45f}, {WheelRadius, 0}, 1.0f}};
const Part TrailerPart{{-3.6f, 1.2f}, {2.6f, 0.5f}, 4.0f};
const Part TrailerWheelPart{{-3.8f, 0.45f}, {WheelRadius, 0}, 0.8f};
// A world position, in the gap between the trailer's front edge (-3.6 + 1.3 = -2.3) and the
// chassis' rear edge (-1.6).
const b2Vec2 Coupler{-2.0f, 1.1f};

// The clock's epoch is arbitrary, so only the difference of two calls means anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- Directly against Box2D -------------------------------------------------------------

b2Body* DirectBody(b2World& world, const Part& part, bool wheel) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = part.At;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    // Both shapes are declared outside the branches because the fixture definition holds a pointer
    // to one of them until CreateFixture copies it.
    b2PolygonShape box;
    b2CircleShape circle;
    if (wheel) {
        circle.m_radius = part.Size.x;
        fixture.shape = &circle;
        fixture.friction = WheelFriction;
    } else {
        // SetAsBox takes half extents: the 3.2 x 0.6 chassis is passed as 1.6 and 0.3.
        box.SetAsBox(part.Size.x / 2, part.Size.y / 2);
        fixture.shape = &box;
    }
    // A non-zero density gives the body a mass and inertia of the right shape, which are then
    // scaled to the part's mass.
    fixture.density = 1.0f;
    body->CreateFixture(&fixture);
    b2MassData mass;
    body->GetMassData(&mass);
    // The inertia is scaled before the mass is overwritten, as the ratio needs the old mass. The
    // chassis has area 1.92, so its factor is 8 / 1.92, about 4.17.
    mass.I *= part.Mass / mass.mass;
    mass.mass = part.Mass;
    body->SetMassData(&mass);
    return body;
}

void DirectHinge(b2World& world, b2Body* a, b2Body* b, b2Vec2 at, bool motor) {
    b2RevoluteJointDef def;
    // Takes a world point and derives both local anchors from the bodies' current poses, so the
    // bodies must already stand in their start positions.
    def.Initialize(a, b, at);
    def.enableMotor = motor;
    // Box2D wants radians per second, with counter-clockwise positive for b relative to a. The
    // minus turns the wheel, passed as b, clockwise and so drives towards +x.
    def.motorSpeed = -MotorSpeed * 0.017453292f;
    def.maxMotorTorque = motor ? MotorTorque : 0.0f;
    world.CreateJoint(&def);
}

void BM_Direct(benchmark::State& state) {
    for (auto _ : state) {
        b2World world(b2Vec2(0.0f, -9.81f));
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        std::vector<b2Vec2> points = TerrainPoints();
        // The points now run from the wall back to the left end, which puts the open air above the
        // ground on their right.
        std::reverse(points.begin(), points.end());  // Box2D chains are solid on the right
        b2ChainShape chain;
        const size_t n = points.size();
        // The two extra points extend the first and last segments in a straight line. They only
        // guide collisions at the chain's ends: the wall top (1998.5, 20) is continued to x =
        // 1999.
        chain.CreateChain(points.data(), static_cast<int32>(n), points[0] + (points[0] - points[1]),
                          points[n - 1] + (points[n - 1] - points[n - 2]));
        b2FixtureDef terrain;
        terrain.shape = &chain;
        ground->CreateFixture(&terrain);

        b2Body* chassis = DirectBody(world, ChassisPart, false);
        for (const Part& wheel : WheelParts) {
            DirectHinge(world, chassis, DirectBody(world, wheel, true), wheel.At, true);
        }
        b2Body* trailer = DirectBody(world, TrailerPart, false);
        DirectHinge(world, trailer, DirectBody(world, TrailerWheelPart, true), TrailerWheelPart.At,
                    false);
        DirectHinge(world, chassis, trailer, Coupler, false);

        // The clock starts after the scene is built, so the per-step figure holds stepping alone.
        const double start = Now();
        for (int i = 0; i < Steps; ++i) {
            // 8 velocity and 3 position iterations for each step.
            world.Step(Dt, 8, 3);
        }
        const double perStep = (Now() - start) / Steps;
        // The fastest of the runs is kept, which drops runs slowed by other work on the machine.
        // The distance is simply that of the latest run.
        g_direct.SecondsPerStep = std::min(g_direct.SecondsPerStep, perStep);
        g_direct.DistanceDriven = chassis->GetPosition().x;
        benchmark::DoNotOptimize(g_direct.DistanceDriven);
    }
}

// ---- Through engine/physics ---------------------------------------------------------------

Engine::GameObject& WrapperBody(Engine::World& world, Engine::GameObject* parent, const Part& part,
                                bool wheel) {
    Engine::GameObject& object = world.CreateObject(wheel ? "Wheel" : "Body", parent);
    object.SetPosition(Engine::Vector3(part.At.x, part.At.y, 0.0f));
    auto& body = object.AddComponent<Engine::Rigidbody2D>();
    body.SetMass(part.Mass);
    if (wheel) {
        auto& circle = object.AddComponent<Engine::CircleCollider2D>();
        circle.SetRadius(part.Size.x);
        circle.SetMaterial({WheelFriction, 0.0f});
    } else {
        // Takes the full size, where SetAsBox in DirectBody takes halves.
        object.AddComponent<Engine::BoxCollider2D>().SetSize(
            Engine::Vector2(part.Size.x, part.Size.y));
    }
    return object;
}

void WrapperHinge(Engine::GameObject& object, Engine::GameObject& connected, b2Vec2 at,
                  bool motor) {
    auto& hinge = object.AddComponent<Engine::HingeJoint2D>();
    hinge.SetUseMotor(motor);
    // The speed goes in as degrees per second with the game's sign, without the conversion
    // DirectHinge makes.
    hinge.SetMotor({MotorSpeed, motor ? MotorTorque : 0.0f});
    // Each side gets the same world point in its own space, so the anchors coincide at the start.
    // For the coupler that is (1.6, -0.1) on the trailer and (-2.0, -0.1) on the chassis.
    hinge.SetAnchor(object.InverseTransformPoint(Engine::Vector2(at.x, at.y)));
    hinge.Connect(connected.GetComponent<Engine::Rigidbody2D>(),
                  connected.InverseTransformPoint(Engine::Vector2(at.x, at.y)));
}

void BM_Wrapper(benchmark::State& state) {
    for (auto _ : state) {
        Engine::World world;
        auto& physics = world.AddSystem(std::make_unique<Engine::Physics2D>());
        Engine::GameObject& terrain = world.CreateObject("Terrain");
        std::vector<Engine::Vector2> points;
        // Passed on from left to right, without the reversal BM_Direct makes.
        for (const b2Vec2& p : TerrainPoints()) {
            points.emplace_back(p.x, p.y);
        }
        terrain.AddComponent<Engine::EdgeCollider2D>().SetPoints(points);
        terrain.SetLayer(10);

        Engine::GameObject& chassis = WrapperBody(world, nullptr, ChassisPart, false);
        for (const Part& wheel : WheelParts) {
            WrapperHinge(WrapperBody(world, &chassis, wheel, true), chassis, wheel.At, true);
        }
        Engine::GameObject& trailer = WrapperBody(world, nullptr, TrailerPart, false);
        WrapperHinge(WrapperBody(world, &trailer, TrailerWheelPart, true), trailer,
                     TrailerWheelPart.At, false);
        WrapperHinge(trailer, chassis, Coupler, false);

        physics.FixedStep(Dt);  // joints are made before the first step
        const double start = Now();
        // Counts from 1 because the untimed step above was the first. Both benchmarks thus
        // simulate 20,000 steps, and the average divides by the 19,999 timed ones.
        for (int i = 1; i < Steps; ++i) {
            physics.FixedStep(Dt);
        }
        const double perStep = (Now() - start) / (Steps - 1);
        g_wrapper.SecondsPerStep = std::min(g_wrapper.SecondsPerStep, perStep);
        g_wrapper.DistanceDriven = chassis.Position().x;
        benchmark::DoNotOptimize(g_wrapper.DistanceDriven);
    }
}

// Three runs of the whole scene. The time in the benchmark table includes building it, unlike the
// per-step figures main prints.
BENCHMARK(BM_Direct)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wrapper)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Seconds to microseconds.
    const double direct = g_direct.SecondsPerStep * 1e6;
    const double wrapper = g_wrapper.SecondsPerStep * 1e6;
    std::printf("physics direct step: %.3f us\n", direct);
    std::printf("physics wrapper step: %.3f us\n", wrapper);
    // 1.25 would mean that a step through the engine takes a quarter longer than the direct one.
    std::printf("physics wrapper/direct: %.3f ratio\n", wrapper / direct);
    // The chassis starts at x = 0, so its final x is the distance. Comparing the two distances
    // shows whether both versions drove alike, without which the ratio says little.
    std::printf("physics direct distance: %.1f units\n", g_direct.DistanceDriven);
    std::printf("physics wrapper distance: %.1f units\n", g_wrapper.DistanceDriven);
    return 0;
}
