/*
 * Builds terrain through TrackManager in a headless drive scene and checks the scene objects and
 * the GameData values it leaves behind. Each test hands Build a list of track types and a start
 * index. The manager takes both from GameData when its object is activated, and writes back the
 * leg's length and the index the leg ended on. Signs then walks the scene for the signs that are
 * left.
 */
#include "game/src/track/TrackManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SplineShape.h"
#include "game/src/state/GameData.h"
#include "game/src/track/TrackSign.h"
#include "game/testsupport/HeadlessDrive.h"
#include "tests/support/GameStateReset.h"

namespace Gravlen {
namespace {

// A drive scene holding only the track builder, built for the given route position.
class TrackManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GameData is static and outlives a test, so it is reset before the scene exists and again
        // after it is gone.
        Testing::ResetGameData();
        Drive = std::make_unique<HeadlessDrive>(GRAVLEN_ASSETS_DIR, 5,
                                                std::make_unique<Engine::NullRenderTarget>(64, 36));
    }
    void TearDown() override {
        Drive.reset();
        Testing::ResetGameData();
    }

    TrackManager& Build(std::vector<int> tracks, int trackIndex) {
        GameData::Tracks = std::move(tracks);
        GameData::TrackIndex = trackIndex;
        Engine::GameObject& holder = Drive->World().CreateObject("Track");
        // Kept inactive while it is filled, because activation starts the build, which needs the
        // route, the audio source and the asset lists in place.
        holder.SetActive(false);
        holder.AddComponent<Engine::AudioSource>();
        auto& manager = holder.AddComponent<TrackManager>();
        // Both lists are indexed by track type: 0 is the meadow, 1 the desert.
        manager.TrackList = {{"track/MeadowTerrain"}, {"track/DesertTerrain"}};
        manager.SceneryList = {{"track/MeadowScenery"}, {"track/DesertScenery"}};
        manager.BoatStation = {"track/BoatStation"};
        manager.FuelStation = {"track/FuelStation"};
        manager.RoadSign = {"track/RoadSign"};
        manager.Post = {"track/Post"};
        holder.SetActive(true);  // builds
        Drive->Frame();          // carries out the destroys the build asked for
        return manager;
    }

    std::vector<TrackSign*> Signs() const {
        std::vector<TrackSign*> signs;
        const Engine::Scene& scene = Drive->World().Scenes().ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            Collect(scene.Root(i), signs);
        }
        return signs;
    }
    static void Collect(const Engine::GameObject& o, std::vector<TrackSign*>& out) {
        o.GetComponents(out);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            Collect(o.Child(i), out);
        }
    }

    std::unique_ptr<HeadlessDrive> Drive;
};

TEST_F(TrackManagerTest, TerrainColliderFollowsTheSplinePoints) {
    TrackManager& manager = Build({1, 1}, 0);
    ASSERT_NE(manager.Terrain(), nullptr);
    EXPECT_EQ(manager.Terrain()->Layer(), 12);  // the desert's ground
    auto* shape = manager.Terrain()->GetComponent<Engine::SplineShape>();
    auto* edge = manager.Terrain()->GetComponent<Engine::EdgeCollider2D>();
    ASSERT_TRUE(shape && edge);
    ASSERT_EQ(edge->Points().size(), shape->PointCount());
    // Without potholes a leg of 200 has 3 + 47 + 3 = 53 points.
    ASSERT_GT(shape->PointCount(), 50u);
    for (std::size_t k = 0; k < shape->PointCount(); ++k) {
        EXPECT_EQ(edge->Points()[k], shape->Point(k).Position) << k;
    }
    EXPECT_EQ(shape->Point(1).Mode, Engine::SplineTangentMode::Broken);
    EXPECT_EQ(shape->Point(2).RightTangent, (Engine::Vector2{0.2f, 0.0f}));
    EXPECT_FLOAT_EQ(GameData::TrackLength, 200.0f);
    EXPECT_EQ(GameData::TrackIndex, 1);
    EXPECT_FLOAT_EQ(manager.HeightRange, 12.0f);
    EXPECT_TRUE(manager.GetComponent<Engine::AudioSource>()->IgnoreListenerVolume());
}

TEST_F(TrackManagerTest, MirroredArrivalPierLosesItsBoatSign) {
    // Starting at index 1, the leg comes off the boat: 100 for the rest of the crossing plus 200
    // for the hop between the two desert nodes.
    Build({0, 1, 1}, 1);
    EXPECT_FLOAT_EQ(GameData::TrackLength, 300.0f);
    EXPECT_EQ(GameData::TrackIndex, 2);
    const auto signs = Signs();
    ASSERT_EQ(signs.size(), 1u);  // the pier's boat sign is gone, the end sign stays
    EXPECT_FALSE(signs[0]->IsBoat);
    // Tells the end sign, at about 300, from one at the arrival pier near x 10.
    EXPECT_GT(signs[0]->Object().Position().x, 299.0f);
}

TEST_F(TrackManagerTest, BoatLegKeepsTheBoatSignPastThePier) {
    // The 200 hop and half of the crossing make 300; the boat station stands at 280, and its sign
    // has to lie beyond that.
    Build({0, 0, 1}, 0);
    EXPECT_FLOAT_EQ(GameData::TrackLength, 300.0f);
    EXPECT_EQ(GameData::TrackIndex, 2);
    const auto signs = Signs();
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_TRUE(signs[0]->IsBoat);
    EXPECT_GT(signs[0]->Object().Position().x, 280.0f);
}

}  // namespace
}  // namespace Gravlen
