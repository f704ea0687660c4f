#include "game/src/drive/CabGauges.h"

#include <gtest/gtest.h>

namespace Gravlen {
namespace {

// The revs after this many frames from a standstill engine.
EngineRevs After(int frames, float speed, int gear, bool drive, float rpm = 0.0f) {
    EngineRevs revs{rpm, 0.0f};
    for (int i = 0; i < frames; ++i)
        revs = CabGauges::Revs(revs.RpmValue, speed, gear, drive);
    return revs;
}

TEST(CabGaugesTest, RevsStayWithinTheirRangeAndThePitchSitsHigherWhileDriving) {
    // At a gear's own speed the revs would aim at 1.2: they stop at the top.
    const EngineRevs top = After(500, 2.2f, 2, true);
    EXPECT_FLOAT_EQ(top.RpmValue, CabGauges::RpmTop);
    EXPECT_FLOAT_EQ(top.PitchValue, 1.6f);
    // Too slow for the gear: they aim below 0 and stop at 0.
    EXPECT_EQ(After(3, 0.0f, 3, true), (EngineRevs{0.0f, 0.8f}));
    // Released, they fall towards 0 whatever the speed.
    const EngineRevs released = After(1, 5.0f, 1, false, 0.8f);
    EXPECT_FLOAT_EQ(released.RpmValue, 0.768f);
    EXPECT_FLOAT_EQ(released.PitchValue, 1.368f);
    EXPECT_NEAR(After(500, 5.0f, 1, false, 0.8f).RpmValue, 0.0f, 1e-6f);
}

TEST(CabGaugesTest, NeedlesRestAtOneHundredFiftyDegrees) {
    EXPECT_FLOAT_EQ(CabGauges::SpeedAngle(0.0f, 2.0f), CabGauges::NeedleRest);
    EXPECT_FLOAT_EQ(CabGauges::SpeedAngle(1.5f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(CabGauges::RpmAngle(0.0f), 120.0f);
    EXPECT_FLOAT_EQ(CabGauges::RpmAngle(CabGauges::RpmTop), -60.0f);
    EXPECT_FLOAT_EQ(CabGauges::FollowSpeed(1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(CabGauges::FollowSpeed(0.0f, 5.0f), 0.1f);
}

}  // namespace
}  // namespace Gravlen
