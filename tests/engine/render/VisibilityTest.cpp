/*
 * Moves two cameras around one crate and checks that its components hear only the changes between
 * being seen by no camera and by at least one. VisibilityLog turns the callbacks into strings in a
 * vector, and world.Frame() lets the render system take in the positions set before it. The log is
 * compared in order, so an extra or repeated event fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
namespace {

class VisibilityLog final : public Component {
public:
    explicit VisibilityLog(std::vector<std::string>* log) : _log(log) {}

protected:
    void OnBecameVisible() override { _log->push_back(Object().Name() + " visible"); }
    void OnBecameInvisible() override { _log->push_back(Object().Name() + " invisible"); }

private:
    std::vector<std::string>* _log;
};

TEST(VisibilityTest, ObjectsHearWhenAnyCameraStartsOrStopsSeeingThem) {
    WorldOptions options;
    options.AssetsRoot = GRAVLEN_ASSETS_DIR;
    World world(options);
    world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderTarget>(1280, 720)));
    std::vector<std::string> log;
    auto sprite = world.Assets().Load<Sprite>("sprites/crate");  // 0.64 units square
    ASSERT_TRUE(sprite);

    GameObject& crate = world.CreateObject("Crate");
    crate.AddComponent<SpriteRenderer>().Picture = sprite;
    crate.AddComponent<VisibilityLog>(&log);
    crate.SetPosition({20, 0, 0});
    GameObject& first = world.CreateObject("First");
    first.AddComponent<Camera>();  // sees x within about +-8.9
    GameObject& second = world.CreateObject("Second");
    second.AddComponent<Camera>();
    second.SetPosition({100, 0, 0});

    // The crate spans x 19.68 to 20.32, while the cameras see up to about 8.9 and from about 91.1,
    // so starting unseen logs nothing.
    world.Frame();
    EXPECT_TRUE(log.empty());
    first.SetPosition({12, 0, 0});  // the crate's left edge is at 19.68, in view up to 20.9
    world.Frame();
    second.SetPosition({25, 0, 0});  // a second camera seeing it changes nothing
    world.Frame();
    // The second camera still covers about 16.1 to 33.9, so losing the first one logs nothing.
    first.SetPosition({0, 0, 0});
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Crate visible"}));
    second.GetComponent<Camera>()->SetEnabled(false);  // nobody sees it now
    world.Frame();
    EXPECT_EQ(log.back(), "Crate invisible");
    first.SetPosition({20, 0, 0});
    world.Frame();
    // No frame runs after this, so the event has to arrive during the SetEnabled call.
    crate.GetComponent<SpriteRenderer>()->SetEnabled(false);  // a renderer switched off
    EXPECT_EQ(log, (std::vector<std::string>{"Crate visible", "Crate invisible", "Crate visible",
                                             "Crate invisible"}));
}

}  // namespace
}  // namespace Engine
