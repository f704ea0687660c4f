/*
 * Checks the arithmetic of driving on plain values, with no scene or physics. DriveTrain turns a
 * wheel layout, two masses and an engine stage into one command per wheel, in the order of the
 * layout; MotorFor turns such a command into motor speed and torque. ContactRule and
 * ForwardSurfaceSpeed cover the wheel on the ground: when it locks, slips or throws dirt, and how
 * fast it rolls forward.
 */
#include "game/src/truck/DriveTrain.h"

#include <gtest/gtest.h>

namespace Gravlen {
namespace {

using Kind = WheelCommand::Kind;

// One front wheel and two rear wheels, in hierarchy order front first.
DriveTrain ThreeWheeler(int engineStage = 0) {
    return DriveTrain({true, false, false}, 10.0f, 1.0f, engineStage);
}

// A rear wheel counts 1 in both ratios, a front wheel 0.75 for power and 55/45 for braking. Two
// rear wheels and one front wheel give 2.75 and about 3.22, while DriveWheel counts the rear
// wheels alone.
TEST(DriveTrainTest, RatiosFollowTheWheelLayout) {
    const DriveTrain train = ThreeWheeler();
    EXPECT_FLOAT_EQ(train.DriveWheel(), 2.0f);
    EXPECT_FLOAT_EQ(train.PowerRatio(), 2.75f);
    EXPECT_FLOAT_EQ(train.BrakeRatio(), 2.0f + 55.0f / 45.0f);
}

TEST(DriveTrainTest, EngineStageRaisesPowerAndIsClamped) {
    struct Case {
        int stage;
        float power;
    };
    for (const Case c :
         {Case{0, 11.0f}, Case{1, 13.2f}, Case{2, 15.4f}, Case{7, 15.4f}, Case{-3, 11.0f}}) {
        EXPECT_FLOAT_EQ(ThreeWheeler(c.stage).TotalPower(), c.power) << c.stage;
    }
}

// Of the 11, the front wheel gets 0.75 * 11 / 2.75 = 3 and the rear wheels 4 each, so nothing is
// lost in the split. The speed is 2 * (1 + 0.2) = 2.4 for front and rear alike.
TEST(DriveTrainTest, AllWheelDriveSplitsPowerByShare) {
    const DriveTrain train = ThreeWheeler();
    const float a = 11.0f;  // gear 1 gets the full power
    const auto commands = train.Drive(1.0f, 1, 2.0f);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].Command, Kind::Motor);
    EXPECT_FLOAT_EQ(commands[0].Value, 0.75f * a / 2.75f);
    EXPECT_FLOAT_EQ(commands[1].Value, a / 2.75f);
    EXPECT_FLOAT_EQ(commands[2].Value, a / 2.75f);
    EXPECT_FLOAT_EQ(commands[0].Value + commands[1].Value + commands[2].Value, a);
    for (const auto& c : commands) {
        EXPECT_FLOAT_EQ(c.GearboxValue, 2.4f);
    }
}

// With the front wheel loose, the power is divided by the 2 rear wheels instead of 2.75. In gear 2
// that is 11 * 2 / 3 = 7.33, or 3.67 per wheel; in reverse it is 22, or 11 per wheel, at 2 * (-2 +
// 0.2) = -3.6.
TEST(DriveTrainTest, RearWheelDriveFreesTheFrontAxle) {
    const DriveTrain train = ThreeWheeler();
    struct Case {
        float gear;
        float rearPower;  // a / DriveWheel
        float speed;      // GearRatio * (gear + 0.2)
    };
    // Gear n gets 2/(n+1) of the power; reverse (-2) twice the power, backward speed.
    for (const Case c : {Case{1, 5.5f, 2.4f}, Case{2, 11.0f / 1.5f / 2.0f, 4.4f},
                         Case{3, 2.75f, 6.4f}, Case{-2, 11.0f, -3.6f}}) {
        const auto commands = train.Drive(c.gear, 0, 2.0f);
        EXPECT_EQ(commands[0], (WheelCommand{Kind::Loose, 0.0f, 0.0f})) << c.gear;
        for (int i : {1, 2}) {
            EXPECT_EQ(commands[i].Command, Kind::Motor);
            EXPECT_FLOAT_EQ(commands[i].Value, c.rearPower) << c.gear;
            EXPECT_FLOAT_EQ(commands[i].GearboxValue, c.speed) << c.gear;
        }
    }
}

// Here k is 10 / 3.22, about 3.10 for a rear wheel, and the front wheel gets about 3.79; together
// they make 10.
TEST(DriveTrainTest, BrakeGivesFrontFiftyFivePartsAndAddsUpToTruckMass) {
    const DriveTrain train = ThreeWheeler();
    const auto commands = train.Brake();
    const float k = 10.0f / train.BrakeRatio();
    EXPECT_EQ(commands[0].Command, Kind::Brake);
    EXPECT_FLOAT_EQ(commands[0].Value, k * 55.0f / 45.0f);
    EXPECT_FLOAT_EQ(commands[1].Value, k);
    EXPECT_FLOAT_EQ(commands[0].Value + commands[1].Value + commands[2].Value, 10.0f);
}

// Rear-wheel drive divides by the number of rear wheels, so a layout without one must be rejected
// in the constructor, before any command is asked for.
TEST(DriveTrainTest, TruckWithoutRearWheelIsRefused) {
    EXPECT_THROW(DriveTrain({}, 10.0f, 1.0f, 0), std::invalid_argument);
    EXPECT_THROW(DriveTrain({true, true}, 10.0f, 1.0f, 0), std::invalid_argument);
}

// A speed of 2.4 at radius 0.5 becomes 2.4 * 57.3 / 0.5, about 275. A loose wheel keeps a torque
// of 1, not 0, and a brake is a motor with target speed 0.
TEST(WheelMotorTest, CommandsSetSpeedAndTorque) {
    const float r = 0.5f;
    const float speedRatio = r / 57.3f;
    struct Case {
        WheelCommand command;
        WheelMotor motor;
    };
    for (const Case& c : {Case{{Kind::Motor, 4.0f, 2.4f}, {2.4f / speedRatio, 6.0f}},
                          Case{{Kind::Loose, 0.0f, 0.0f}, {0.0f, 1.0f}},
                          Case{{Kind::Brake, 4.0f, 0.0f}, {0.0f, 6.0f}}}) {
        const WheelMotor motor = MotorFor(c.command, r);
        EXPECT_FLOAT_EQ(motor.MotorSpeed, c.motor.MotorSpeed);
        EXPECT_FLOAT_EQ(motor.MaxMotorTorque, c.motor.MaxMotorTorque);
    }
}

// Below 0.6 the wheel can lock if braked, and its slip state is left alone. From 0.6 on, the
// rolling speed is compared with the size of vx, so direction does not matter: 5 against 1 slips,
// 5 against 4.5 does not. Dirt needs slip and layer 11 or 12; -1 means none.
TEST(WheelContactTest, SlipDirtAndLockByGround) {
    using Slip = WheelContact::Slip;
    struct Case {
        const char* name;
        float countSpeed;
        bool isBrake;
        float vx;
        int layer;
        WheelContact expected;
    };
    const Case cases[] = {
        {"slow braked wheel locks", 0.59f, true, 0.0f, 11, {true, Slip::Unchanged, -1}},
        {"slow free wheel keeps state", 0.59f, false, 0.0f, 11, {false, Slip::Unchanged, -1}},
        {"spinning on layer 10: slip, no dirt", 5.0f, false, 1.0f, 10, {false, Slip::Set, -1}},
        {"spinning on layer 0: slip, no dirt", 5.0f, false, 1.0f, 0, {false, Slip::Set, -1}},
        {"spinning on layer 11: dirt 1", 5.0f, false, 1.0f, 11, {false, Slip::Set, 1}},
        {"spinning on layer 12: dirt 2", 5.0f, false, -1.0f, 12, {false, Slip::Set, 2}},
        {"rolling with the ground", 5.0f, false, 4.5f, 12, {false, Slip::Cleared, -1}},
        {"rolling backward with the ground", 5.0f, false, -4.5f, 12, {false, Slip::Cleared, -1}},
        {"braked but fast: no lock", 0.6f, true, 0.6f, 11, {false, Slip::Cleared, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContactRule(c.countSpeed, c.isBrake, c.vx, c.layer), c.expected) << c.name;
    }
}

// Negative angular velocity is forward: 573 * 0.5 / 57.3 = 5. Backward rolling gives 0, not -5.
TEST(WheelSpeedTest, OnlyForwardRollingCounts) {
    const float ratio = 0.5f / 57.3f;
    EXPECT_FLOAT_EQ(ForwardSurfaceSpeed(-573.0f, ratio), 5.0f);  // clockwise: forward
    EXPECT_FLOAT_EQ(ForwardSurfaceSpeed(573.0f, ratio), 0.0f);   // rolling backward
}

}  // namespace
}  // namespace Gravlen
