#pragma once

#include <vector>

namespace Gravlen {

// What one wheel is told to do by a drive operation of the truck.
struct WheelCommand {
    enum class Kind { Motor, Loose, Brake };
    Kind Command = Kind::Loose;
    float Value = 0.0f;         // motor power or brake value
    float GearboxValue = 0.0f;  // target surface speed of a motor command

    bool operator==(const WheelCommand&) const = default;
};

// How a truck spreads engine power and brake torque over its wheels.
class DriveTrain {
public:
    // isFront: one entry per wheel in hierarchy order. engineStage is brought into 0..2.
    DriveTrain(std::vector<bool> InIsFront, float InTruckMass, float InWorkMass, int InEngineStage);

    float DriveWheel() const { return _driveWheel; }
    float TotalPower() const { return _totalPower; }
    float PowerRatio() const { return _powerRatio; }
    float BrakeRatio() const { return _brakeRatio; }

    // InIndex: gear value (1, 2, ... forward, -2 reverse); AwdStatus 0 drives the rear wheels only.
    std::vector<WheelCommand> Drive(float InIndex, int AwdStatus, float InGearRatio) const;
    std::vector<WheelCommand> Brake() const;
    std::vector<WheelCommand> Loose() const;

private:
    std::vector<bool> _isFront;
    float _truckMass;
    float _driveWheel = 0.0f;
    float _totalPower = 0.0f;
    float _powerRatio = 0.0f;
    float _brakeRatio = 0.0f;
};

// Hinge motor settings of a wheel joint.
struct WheelMotor {
    float MotorSpeed = 0.0f;  // degrees per second; positive rolls forward
    float MaxMotorTorque = 0.0f;

    bool operator==(const WheelMotor&) const = default;
};

// Turns a wheel command into its joint motor settings for a wheel of the given radius.
WheelMotor MotorFor(const WheelCommand& InCommand, float InWheelRadius);

// Outcome of a wheel's contact with another collider during one physics step.
struct WheelContact {
    bool Lock = false;
    enum class Slip { Unchanged, Set, Cleared } SlipChange = Slip::Unchanged;
    int DirtIndex = -1;  // particle kind to throw, -1 for none

    bool operator==(const WheelContact&) const = default;
};

// countSpeed: absolute surface speed; horizontalVelocity: the wheel body's x velocity.
WheelContact ContactRule(float InCountSpeed, bool InIsBrake, float InHorizontalVelocity,
                         int InGroundLayer);

// Forward surface speed of a wheel (never negative): forward rolling turns clockwise.
inline float ForwardSurfaceSpeed(float InAngularVelocityDegrees, float InSpeedRatio) {
    const float v = InAngularVelocityDegrees * InSpeedRatio;
    return -v > 0.0f ? -v : 0.0f;
}

}  // namespace Gravlen
