/*
 * Checks how the cameras fit their view to the screen and how the drive camera follows the truck.
 * The first tests compare sizes worked out from the screen's width and height, for a new camera
 * and after a change of shape. The DriveCameraTest cases place a truck by hand, run frames and
 * read where the camera went. Drags reach that camera through a CameraOffset, which changes its
 * Offset.x, while GameData carries the truck and the trailer index between them.
 */
#include "game/src/camera/Cameras.h"

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/Truck.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

TEST(CamerasTest, OrthographicSizeKeepsTheHalfWidthOnWideScreens) {
    const struct {
        int Width, Height;
        float Size;
    } cases[] = {{1920, 1080, 5.0f}, {2160, 1080, 5.0f},  {2182, 1080, 4.95f}, {2340, 1080, 4.62f},
                 {2400, 1080, 4.5f}, {2560, 1080, 4.22f}, {1024, 768, 5.0f},   {0, 0, 5.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(OrthographicSize(c.Width, c.Height), c.Size) << c.Width << "x" << c.Height;
}

TEST(CamerasTest, BothCameraKindsTakeTheSizeOfTheScreen) {
    Testing::TestWorld w;
    // The render target has to be in place before the cameras are created, since their sizes are
    // checked straight after AddComponent, with no frame in between.
    w.World.AddSystem(std::make_unique<Engine::RenderSystem>(
        std::make_unique<Engine::NullRenderTarget>(2340, 1080)));
    Engine::GameObject& plain = w.World.CreateObject("Camera");
    auto& camera = plain.AddComponent<Engine::Camera>();
    auto& manager = plain.AddComponent<ScreenManager>();
    EXPECT_FLOAT_EQ(manager.SizeCount, 4.62f);
    EXPECT_FLOAT_EQ(camera.Size, 4.62f);
    Engine::GameObject& drive = w.World.CreateObject("DriveCamera");
    auto& driveCamera = drive.AddComponent<Engine::Camera>();
    auto& follower = drive.AddComponent<TruckCamera>();
    EXPECT_FLOAT_EQ(follower.ScreenSize, 4.62f);
    EXPECT_FLOAT_EQ(driveCamera.Size, 4.62f);
}

TEST(CamerasTest, TheAreaCameraFitsItsAreaAgainWhenTheScreenChangesShape) {
    Testing::TestWorld w;
    auto& ui = w.World.AddSystem(std::make_unique<Engine::UiSystem>());
    ui.SetScreenSize(1280, 720);
    Engine::GameObject& object = w.World.CreateObject("Camera");
    object.SetActive(false);
    auto& camera = object.AddComponent<Engine::Camera>();
    auto& area = object.AddComponent<AreaCamera>();  // 20 units wide, ground at -5
    object.SetActive(true);
    EXPECT_FLOAT_EQ(camera.Size, 5.625f);
    // Half the height that shows 20 units of width is 10 divided by the aspect: 10 / 1.333 = 7.5
    // for 2048 x 1536. For 2520 x 1080 that would be 4.29, but the size doesn't go below 5. The
    // last row returns to the first shape, so the fit must not depend on the one before.
    const struct {
        int Width, Height;
        float Size;
    } shapes[] = {{2048, 1536, 7.5f}, {2520, 1080, 5.0f}, {1280, 720, 5.625f}};
    for (const auto& shape : shapes) {
        ui.SetScreenSize(shape.Width, shape.Height);
        w.Frame();
        EXPECT_FLOAT_EQ(camera.Size, shape.Size) << shape.Width << "x" << shape.Height;
        EXPECT_FLOAT_EQ(object.Position().y, area.Bottom + shape.Size);  // the ground stays
    }
}

// The drive camera in a pack of its own, following a truck that stands where told.
class DriveCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::TruckInfo = std::make_shared<const TruckData>();
        Engine::GameObject& truckObject = W.World.CreateObject("Truck");
        TheTruck = &truckObject.AddComponent<Truck>();
        GameData::SetObject<Truck>(TheTruck);
        Pack = &W.World.CreateObject("Pack");
        // The pack is inactive while the camera is added, so the camera becomes active only once
        // the truck is registered in GameData.
        Pack->SetActive(false);
        Engine::GameObject& cameraObject = W.World.CreateObject("DriveCamera", Pack);
        Camera = &cameraObject.AddComponent<TruckCamera>();
        Pack->SetActive(true);
    }
    Engine::Vector3 CameraAt() const { return Camera->Object().Position(); }

    Testing::TestWorld W;
    Truck* TheTruck = nullptr;
    Engine::GameObject* Pack = nullptr;
    TruckCamera* Camera = nullptr;
};

TEST_F(DriveCameraTest, FollowsXExactlyAndYSmoothly) {
    TheTruck->Object().SetPosition({0.0f, 1.0f, 0.0f});
    W.Frame();
    EXPECT_FLOAT_EQ(CameraAt().y, 0.8f);
    TheTruck->Object().SetPosition({12.0f, 3.0f, 0.0f});
    W.Frame();
    EXPECT_FLOAT_EQ(CameraAt().x, 12.0f);
    // In this frame the followed height closes 0.06 of the gap to the truck, and the camera sits
    // 0.2 below it: 1 + 2 * 0.06 - 0.2 = 0.92. The x position takes the whole step to 12 at once.
    EXPECT_NEAR(CameraAt().y, 1.0f + (3.0f - 1.0f) * 0.06f - 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraAt().z, -10.0f);
}

TEST_F(DriveCameraTest, AfterACrossingStartsLevelWithTheTrucksStartPose) {
    TheTruck->Object().SetPosition({300.0f, 40.0f, 0.0f});
    // Two seconds let the followed height climb towards 40. Activating the pack again must drop
    // that height as well as the drag offset, or the first frame would ease down from far above
    // 1.3.
    W.Run(2.0);
    Camera->Offset.x = 4.0f;
    Pack->SetActive(false);  // the boat
    TheTruck->StartPosition = {0.0f, 1.5f, 0.0f};
    TheTruck->Object().SetPosition(TheTruck->StartPosition);
    Pack->SetActive(true);  // the next leg
    EXPECT_FLOAT_EQ(Camera->Offset.x, 0.0f);
    W.Frame();
    EXPECT_NEAR(CameraAt().y, 1.5f - 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraAt().x, 0.0f);
}

TEST_F(DriveCameraTest, DraggingLooksAheadOrBackWithinItsRange) {
    // With a trailer the camera may look back twice as far, 10 units instead of 5; the limit ahead
    // is 5 either way.
    const struct {
        int Trailer;
        float Back;
    } cases[] = {{0, -5.0f}, {1, -10.0f}};
    for (const auto& c : cases) {
        GameData::TrailerIndex = c.Trailer;
        auto& area = W.World.CreateObject("DragArea").AddComponent<CameraOffset>();
        area.VehicleCameraScript = Camera;
        Camera->Offset.x = 0.0f;
        Engine::PointerEventData event;
        event.Position = {100.0f, 300.0f};
        area.OnPointerDown(event);
        // The drag covers 2000 pixels, over 28 units at 70 pixels each, so it runs well past both
        // limits and the offset has to be held at the limit.
        for (float x = 100.0f; x <= 2100.0f; x += 100.0f) {  // to the right: look back
            event.Position.x = x;
            area.OnDrag(event);
        }
        EXPECT_FLOAT_EQ(Camera->Offset.x, c.Back) << "trailer " << c.Trailer;
        for (float x = 2100.0f; x >= -2000.0f; x -= 100.0f) {  // to the left: look ahead
            event.Position.x = x;
            area.OnDrag(event);
        }
        EXPECT_FLOAT_EQ(Camera->Offset.x, 5.0f);
        // 70 pixels at 1280 x 720 are one unit.
        area.OnPointerDown(event);
        // The new pointer-down makes the current position the start, so the overshoot of the long
        // drag doesn't count: one unit to the right takes the offset from 5 to 4.
        event.Position.x += 70.0f;
        area.OnDrag(event);
        EXPECT_NEAR(Camera->Offset.x, 4.0f, 1e-5f);
    }
}

TEST_F(DriveCameraTest, ATapOnTheRoadTellsAWaitingTutorialStep) {
    auto& area = W.World.CreateObject("DragArea").AddComponent<CameraOffset>();
    int told = 0;
    // The first tap comes before anyone listens and must pass without effect; only the second is
    // counted.
    area.OnPointerClick({});
    GameData::TutorialEvent.Add([&told] { ++told; });
    area.OnPointerClick({});
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace Gravlen
