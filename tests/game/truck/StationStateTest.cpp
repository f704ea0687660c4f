/*
 * Steps a station stop through its states on an int that the caller keeps: 0 outside, 1 inside but
 * not yet stopped, 2 with the offer open.
 */
#include "game/src/truck/StationState.h"

#include <gtest/gtest.h>

namespace Gravlen {
namespace {

using Offer = StationState::Offer;

// The speed must be below 2: exactly 2.0 does not open the offer, 1.9 does. Entering again must
// not set 2 back to 1, or the offer would open twice.
TEST(StationStateTest, ArrivingFastOpensOnlyOnceSlowedDown) {
    int status = 0;
    StationState::Enter(status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(StationState::Frame(status, 6.0f), Offer::None);
    EXPECT_EQ(StationState::Frame(status, 2.0f), Offer::None);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(StationState::Frame(status, 1.9f), Offer::Open);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(StationState::Frame(status, 0.0f), Offer::None);  // opens once
    StationState::Enter(status);                                // overlapping area
    EXPECT_EQ(status, 2);
    EXPECT_EQ(StationState::Leave(status), Offer::Close);
    EXPECT_EQ(status, 0);
}

// Close is reported only for an offer that was opened.
TEST(StationStateTest, LeavingWithoutStoppingOpensNothing) {
    int status = 0;
    StationState::Enter(status);
    EXPECT_EQ(StationState::Leave(status), Offer::None);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(StationState::Frame(status, 0.0f), Offer::None);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace Gravlen
