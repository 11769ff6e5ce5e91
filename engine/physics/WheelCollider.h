#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/physics/SuspensionSpring.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class BodyProxy;
class PhysicsWorld;
class RigidBody;
class WheelSolver;
class WorldState;

// A car wheel on a child object of the car: a suspension ray from the wheel's top along the
// object's down axis, a spinning wheel and a tyre with forward and sideways friction curves.
// It pushes and drives the RigidBody of its nearest ancestor (or of its own object). The wheel
// object's axes give the wheel's frame: z forward, x right (the axle), y up.
class WheelCollider : public Component {
  public:
    WheelCollider();
    ~WheelCollider() override;

    // The wheel's top (its centre at full compression) in the wheel object's frame.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // Kilograms; the spin inertia is that of a disc, mass × radius² / 2.
    float Mass() const { return mass_; }
    void SetMass(float mass);

    // How far the wheel can drop below its top, metres.
    float SuspensionDistance() const { return suspension_distance_; }
    void SetSuspensionDistance(float distance);
    engine::SuspensionSpring SuspensionSpring() const { return spring_; }
    void SetSuspensionSpring(const engine::SuspensionSpring& spring);

    FrictionCurve ForwardFriction() const { return forward_friction_; }
    void SetForwardFriction(const FrictionCurve& curve);
    FrictionCurve SidewaysFriction() const { return sideways_friction_; }
    void SetSidewaysFriction(const FrictionCurve& curve);
    // The tyre's own sideways grip: a factor on whatever sideways curve is set, so that a car
    // can run rear tyres that hold more than its front ones (1 unless told; negative counts as 0).
    float SidewaysGrip() const { return sideways_grip_; }
    void SetSidewaysGrip(float factor);

    // N·m about the axle; positive drives forwards, negative backwards (and brakes a wheel that
    // rolls forwards). With no motor torque a wheel that has almost stopped holds still.
    float MotorTorque() const { return motor_torque_; }
    void SetMotorTorque(float torque);
    // N·m that slows the spin whichever way it turns; negative values count as 0.
    float BrakeTorque() const { return brake_torque_; }
    void SetBrakeTorque(float torque);
    // Degrees about the wheel's up axis; positive turns towards the right (+x).
    float SteerAngle() const { return steer_angle_; }
    void SetSteerAngle(float degrees);

    // Revolutions per minute, positive while rolling forwards.
    float RotationSpeed() const;
    bool IsGrounded() const { return grounded_; }
    // The contact of the last step; false (and `hit` untouched) while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre (suspension travel applied) and its rotation (steering and spin
    // applied), in the world.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    // The body this wheel acts on; null while it has none.
    RigidBody* AttachedBody() const;

  protected:
    void OnActiveChanged(bool active) override;
    void OnDetached() override;

  private:
    friend class BodyProxy;
    friend class WheelSolver;
    friend class WorldState;

    void Leave();

    Vec3 center_{0.0f};
    float radius_ = 0.34f;
    float mass_ = 20.0f;
    float suspension_distance_ = 0.2f;
    engine::SuspensionSpring spring_;
    FrictionCurve forward_friction_;
    FrictionCurve sideways_friction_;
    float sideways_grip_ = 1.0f;
    float motor_torque_ = 0.0f;
    float brake_torque_ = 0.0f;
    float steer_angle_ = 0.0f;

    // Simulation state, written by the physics step.
    bool grounded_ = false;
    WheelHit hit_;
    float suspension_length_ = 0.2f;  // from the top down to the wheel's centre
    float spin_ = 0.0f;               // radians per second
    float spin_angle_ = 0.0f;         // radians, for drawing
    PhysicsWorld* world_ = nullptr;
    BodyProxy* body_ = nullptr;
    bool pending_ = false;
};

}  // namespace engine
