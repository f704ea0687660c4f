/*
 * Works out wheel commands and motor settings by plain arithmetic, without engine types. The
 * constructor folds the wheel layout, masses and engine stage into fixed totals and ratios. Drive,
 * Brake and Loose turn these into one command per wheel, in the order of the flags given, and
 * MotorFor turns a command into hinge settings. ContactRule stands apart and judges lock and slip
 * for a single contact.
 */
#include "game/src/truck/DriveTrain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Gravlen {
namespace {

// Per wheel the front brakes with 55 parts to the rear's 45.
constexpr float FrontBrakeShare = 55.0f / 45.0f;
// A front wheel takes three quarters of a rear wheel's share in all-wheel drive.
constexpr float FrontPowerShare = 0.75f;

}  // namespace

DriveTrain::DriveTrain(std::vector<bool> InIsFront, float InTruckMass, float InWorkMass,
                       int InEngineStage)
    : _isFront(std::move(InIsFront)), _truckMass(InTruckMass) {
    const auto rear = std::count(_isFront.begin(), _isFront.end(), false);
    // The speed average and the rear-wheel share divide by these counts.
    if (_isFront.empty() || rear == 0) {
        throw std::invalid_argument("a truck needs at least one rear wheel");
    }
    const float front = static_cast<float>(_isFront.size()) - static_cast<float>(rear);
    _driveWheel = static_cast<float>(rear);
    const int stage = std::clamp(InEngineStage, 0, 2);
    // Two rear wheels and one front, masses of 100 and 50 and stage 1 give a power of 150 * 1.2 =
    // 180 and a power ratio of 2 + 0.75 = 2.75.
    _totalPower = (InTruckMass + InWorkMass) * (1.0f + 0.2f * static_cast<float>(stage));
    _powerRatio = _driveWheel + FrontPowerShare * front;
    _brakeRatio = _driveWheel + front * FrontBrakeShare;
}

// A total power of 180 gives 180 in gear 1, 120 in gear 2 and 360 in reverse (-2); an index of -1
// would make the divisor 0. At a gear ratio of 5, gear 2 aims for speed 11 and reverse for -9.
std::vector<WheelCommand> DriveTrain::Drive(float InIndex, int AwdStatus, float InGearRatio) const {
    const float a = _totalPower / std::fabs(0.5f * InIndex + 0.5f);
    const float v = InGearRatio * InIndex + InGearRatio * 0.2f;
    std::vector<WheelCommand> commands;
    commands.reserve(_isFront.size());
    for (bool front : _isFront) {
        if (AwdStatus != 0) {
            // With 180 over two rear wheels and one front, each rear gets about 65.5 and the front
            // 49.1, which adds up to 180 again.
            const float share = front ? a / _powerRatio * FrontPowerShare : a / _powerRatio;
            commands.push_back({WheelCommand::Kind::Motor, share, v});
        } else if (front) {
            commands.push_back({WheelCommand::Kind::Loose, 0.0f, 0.0f});
        } else {
            commands.push_back({WheelCommand::Kind::Motor, a / _driveWheel, v});
        }
    }
    return commands;
}

std::vector<WheelCommand> DriveTrain::Brake() const {
    // Dividing by the ratio makes the brake values of all wheels add up to the truck's mass.
    const float k = _truckMass / _brakeRatio;
    std::vector<WheelCommand> commands;
    commands.reserve(_isFront.size());
    for (bool front : _isFront) {
        commands.push_back({WheelCommand::Kind::Brake, front ? k * FrontBrakeShare : k, 0.0f});
    }
    return commands;
}

std::vector<WheelCommand> DriveTrain::Loose() const {
    return std::vector<WheelCommand>(_isFront.size(), WheelCommand{});
}

WheelMotor MotorFor(const WheelCommand& InCommand, float InWheelRadius) {
    // 57.3 is about the degrees in a radian: radius 0.573 and surface speed 5 give 500 degrees per
    // second. A motor command needs a radius other than 0.
    const float speedRatio = InWheelRadius / 57.3f;
    switch (InCommand.Command) {
        case WheelCommand::Kind::Motor:
            return {InCommand.GearboxValue / speedRatio, InWheelRadius * InCommand.Value * 3.0f};
        case WheelCommand::Kind::Brake:
            return {0.0f, InWheelRadius * InCommand.Value * 3.0f};
        case WheelCommand::Kind::Loose:
            break;
    }
    // A free wheel keeps a small holding torque: rolling resistance.
    return {0.0f, InWheelRadius * 2.0f};
}

WheelContact ContactRule(float InCountSpeed, bool InIsBrake, float InHorizontalVelocity,
                         int InGroundLayer) {
    WheelContact result;
    if (InCountSpeed < 0.6f) {
        result.Lock = InIsBrake;
        return result;
    }
    // A surface speed of 5 slips when the body moves at 4 (limit 4.8) and grips when it moves at
    // 4.5 (limit 5.4).
    if (InCountSpeed > std::fabs(1.2f * InHorizontalVelocity)) {
        result.SlipChange = WheelContact::Slip::Set;
        // Ground surfaces sit on layers 10 and up; emitter n serves layer 10 + n.
        if (InGroundLayer > 10) {
            result.DirtIndex = InGroundLayer - 10;
        }
        return result;
    }
    result.SlipChange = WheelContact::Slip::Cleared;
    return result;
}

}  // namespace Gravlen
