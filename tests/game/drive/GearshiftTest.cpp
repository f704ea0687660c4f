#include "game/src/drive/Gearshift.h"

#include <gtest/gtest.h>

namespace Gravlen {
namespace {

using Kind = DriveOrder::Kind;

TEST(GearshiftTest, AutomaticStepsMoveOneGearAtTheEdges) {
    const struct {
        float Speed;
        int Gear, Range;
        bool Slip;
        int Expected;
    } cases[] = {
        {3.0f, 3, 5, false, 3},   // ceil(3) is not above 3
        {3.01f, 3, 5, false, 4},  // just past the gear: up
        {9.0f, 3, 5, false, 4},   // one gear per step
        {9.0f, 5, 5, false, 5},   // the range caps it
        {9.0f, 3, 5, true, 3},    // a slipping truck never shifts up
        {1.79f, 3, 5, true, 2},   // ceil(1.99) is below 3: down, slipping or not
        {2.8f, 3, 5, false, 3},   // ceil(3.0) is not below 3
        {0.0f, 1, 5, false, 1},   // never below first
        {-4.0f, 2, 5, false, 1},  // rolling back counts as below
        {-4.0f, 1, 5, false, 1},  // and first is still the lowest
        {0.5f, 7, 5, false, 6},   // a gear above the range comes down one at a time
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gearshift::Shift(c.Gear, c.Speed, c.Range, c.Slip), c.Expected)
            << c.Speed << " in " << c.Gear;
}

TEST(GearshiftTest, TheLeverTakesTheGearOfItsGate) {
    const struct {
        int Selector;
        float Speed;
        int Range, Gear;
        const char* Text;
    } cases[] = {
        {0, 2.3f, 4, 3, "D3"}, {0, 2.3f, 2, 2, "D2"},
        {0, 0.0f, 4, 1, "D1"}, {0, -1.5f, 4, 1, "D1"},  // rolling backward
        {1, 2.3f, 4, 1, "M1"}, {2, 0.0f, 1, 2, "M2"},   // manual gates ignore the range
        {3, 2.3f, 4, 1, "R"},  {4, 2.3f, 4, 1, "R"},    // 3 or more is reverse
    };
    for (const auto& c : cases) {
        const int gear = Gearshift::Select(c.Selector, c.Speed, c.Range);
        EXPECT_EQ(gear, c.Gear) << c.Text;
        EXPECT_EQ(Gearshift::Text(c.Selector, gear), c.Text);
    }
}

TEST(GearshiftTest, TheBrakeWinsAndAllWheelDriveStopsAboveThird) {
    const struct {
        bool Brake, Drive, Engine;
        int Selector, Gear, Awd;
        DriveOrder Expected;
    } cases[] = {
        {true, true, true, 0, 2, 1, {Kind::Brake}},
        {true, false, false, 0, 2, 0, {Kind::Brake}},  // the brake holds with the engine off
        {false, true, false, 0, 2, 0, {Kind::Loose}},  // no engine, no drive
        {false, false, true, 0, 2, 0, {Kind::Loose}},
        {false, true, true, 1, 1, 0, {Kind::Drive, 1.0f, 0}},
        {false, true, true, 0, 3, 2, {Kind::Drive, 3.0f, 2}},
        {false, true, true, 0, 4, 2, {Kind::Drive, 4.0f, 0}},  // stage 2: rear wheels only
        {false, true, true, 0, 4, 1, {Kind::Drive, 4.0f, 1}},
        {false, true, true, 3, 5, 2, {Kind::Drive, -2.0f, 2}},  // reverse keeps all wheels
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gearshift::Order(c.Brake, c.Drive, c.Engine, c.Selector, c.Gear, c.Awd),
                  c.Expected)
            << c.Selector << " " << c.Gear << " " << c.Awd;
}

TEST(GearshiftTest, AllWheelDriveAtStageOneHoldsDToThirdUntilSwitchedOff) {
    using Awd = Gearshift::Awd;
    const struct {
        const char* Case;
        Awd Now;
        int Chassis, Selector;
        Awd Expected;
    } cases[] = {
        {"stage 1 in D", {0, 5, 5}, 1, 0, {1, 3, 3}},
        {"stage 1 in D, low gear", {0, 5, 2}, 1, 0, {1, 3, 2}},
        {"stage 1 in a manual gate", {0, 5, 2}, 1, 1, {1, 5, 2}},
        {"stage 2", {0, 5, 5}, 2, 0, {2, 5, 5}},
        {"stage 0 has none", {0, 5, 5}, 0, 0, {0, 5, 5}},
        {"off again", {1, 3, 3}, 1, 0, {0, 5, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gearshift::SwitchAwd(c.Now, c.Chassis, 5, c.Selector), c.Expected) << c.Case;
    EXPECT_TRUE(Gearshift::LocksGears(1));
    EXPECT_FALSE(Gearshift::LocksGears(2));
}

}  // namespace
}  // namespace Gravlen
