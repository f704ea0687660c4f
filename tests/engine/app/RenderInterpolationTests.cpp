/*
 * Checks that a moving body is drawn at a pose blended between physics steps while game code keeps
 * seeing the stepped one. A hand-driven clock sets the length of each frame, and a probe system
 * records world positions during Render. The tests compare those records with the positions left
 * after the frame, for an interpolated crate, its child label and a body without interpolation.
 */
#include <gtest/gtest.h>

#include "engine/app/RenderInterpolation.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "platform/Clock.h"

namespace Engine {
namespace {

// Notes where objects are while the frame is drawn (it sits where the render system would).
class DrawProbe final : public IEngineSystem {
public:
    explicit DrawProbe(std::vector<GameObject*> objects) : _objects(std::move(objects)) {}
    void Render() override {
        Seen.clear();
        for (GameObject* o : _objects)
            Seen.push_back(o->Position());
    }
    std::vector<Vector3> Seen;

private:
    std::vector<GameObject*> _objects;
};

class RenderInterpolationTest : public ::testing::Test {
protected:
    RenderInterpolationTest() {
        WorldOptions options;
        options.Clock = &clock;
        world = std::make_unique<World>(options);
        physics = &world->AddSystem(std::make_unique<Physics2D>());
        auto& poses = world->AddSystem(std::make_unique<RenderInterpolation>());
        crate = &Moving("Crate", {0.0f, 0.0f}, true);
        label = &world->CreateObject("Label", crate);
        label->SetLocalPosition({0.0f, 1.0f, 0.0f});
        plain = &Moving("Plain", {0.0f, 5.0f}, false);
        // The order of adding matters: the probe sits between the system that applies the drawn
        // poses and the one that gives the stepped poses back, so it sees what a renderer would.
        probe = &world->AddSystem(std::make_unique<DrawProbe>(std::vector{crate, label, plain}));
        world->AddSystem(std::make_unique<RenderInterpolationEnd>(poses));
    }
    // With no gravity and a velocity of 10 along x, y stays constant and any lag of the drawn pose
    // shows in x alone.
    GameObject& Moving(const char* name, Vector2 at, bool interpolate) {
        GameObject& object = world->CreateObject(name);
        object.SetPosition({at.x, at.y, 0.0f});
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetInterpolate(interpolate);
        object.AddComponent<BoxCollider2D>();
        body.SetVelocity({10.0f, 0.0f});
        return object;
    }
    void Frame(double seconds = 1.0 / 60.0) {
        clock.AdvanceSeconds(seconds);
        world->Frame();
    }

    // Declared before the world, which holds a pointer to it, so that it is destroyed after the
    // world.
    Platform::ManualClock clock;
    std::unique_ptr<World> world;
    Physics2D* physics = nullptr;
    GameObject* crate = nullptr;
    GameObject* label = nullptr;
    GameObject* plain = nullptr;
    DrawProbe* probe = nullptr;
};

TEST_F(RenderInterpolationTest, DrawsBetweenStepsAndGivesTheSteppedPoseBack) {
    Frame();
    Frame();
    const float t = physics->InterpolationFactor();
    // The factor must lie well inside the step, or the drawn and stepped poses would be too close
    // to tell apart.
    ASSERT_GT(t, 0.1f);
    ASSERT_LT(t, 0.9f);
    Vector2 expected;
    float rotation = 0.0f;
    crate->GetComponent<Rigidbody2D>()->InterpolatedPose(t, expected, rotation);
    const Vector3 stepped = crate->Position();
    ASSERT_GT(stepped.x - expected.x, 0.01f);  // the drawn pose lags the stepped one

    ASSERT_EQ(probe->Seen.size(), 3u);
    EXPECT_NEAR(probe->Seen[0].x, expected.x, 1e-5f);
    EXPECT_NEAR(probe->Seen[1].x, expected.x, 1e-5f);  // children go along
    EXPECT_NEAR(probe->Seen[1].y, 1.0f, 1e-5f);
    EXPECT_EQ(probe->Seen[2].x, plain->Position().x);  // not interpolated
    // Game code sees the stepped poses again.
    EXPECT_EQ(crate->Position().x, stepped.x);
    EXPECT_EQ(crate->GetComponent<Rigidbody2D>()->Position().x, stepped.x);
    EXPECT_NEAR(label->Position().x, stepped.x, 1e-5f);
}

TEST_F(RenderInterpolationTest, AnObjectMovedByCodeIsDrawnWhereItWasPut) {
    Frame();
    Frame();
    crate->SetPosition({50.0f, 0.0f, 0.0f});
    // At 10 units per second, 0.001 s would move the crate 0.01, far beyond the 1e-4 tolerance, so
    // a step or a blend with the old pose near 0 would fail the checks.
    Frame(0.001);  // no physics step in this frame
    EXPECT_NEAR(probe->Seen[0].x, 50.0f, 1e-4f);
    EXPECT_NEAR(crate->Position().x, 50.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine
