/*
 * Passes queries and steps on to the WorldState and keeps the simulated time that drawing between
 * steps relies on. FixedStep adds each dt to that time, FrameEnd realigns it with the clock when
 * the two drift apart, and InterpolationFraction turns the remaining gap into a blend factor.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/bullet/WorldState.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : clock_(scene.GetClock()), state_(std::make_unique<WorldState>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    return scene.System<PhysicsWorld>();
}

Vec3 PhysicsWorld::Gravity() const {
    return state_->Gravity();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                           RaycastHit& hit, std::uint32_t layer_mask) {
    return state_->Raycast(origin, direction, max_distance, hit, layer_mask);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 float max_distance, std::uint32_t layer_mask) {
    return state_->RaycastAll(origin, direction, max_distance, layer_mask);
}

float PhysicsWorld::InterpolationFraction() const {
    if (!clock_synced_) {
        return 1.0f;
    }
    const double ahead = clock_.TimePrecise() - stepped_time_;
    // With a 0.02 s step and the clock 0.005 s past the simulated time, the fraction is 0.25. The
    // clamp covers a gap that is negative or longer than a step.
    return std::clamp(static_cast<float>(ahead / fixed_dt_), 0.0f, 1.0f);
}

void PhysicsWorld::FrameBegin() {
    state_->Flush();
}

void PhysicsWorld::FixedStep(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) {
        Log::Warning("physics step of a time that is not positive skipped");
        return;
    }
    fixed_dt_ = dt;
    stepped_time_ += dt;
    state_->Step(dt);
}

void PhysicsWorld::FrameEnd() {
    // The clock drops the steps of a stall; so does the blend.
    const double now = clock_.TimePrecise();
    // A gap shorter than one step is kept, since it is the blend itself; after a stall, a gap of
    // several steps would hold the fraction at 1.
    if (!clock_synced_ || now - stepped_time_ >= fixed_dt_ || now < stepped_time_) {
        stepped_time_ = now;
        clock_synced_ = true;
    }
}

}  // namespace engine
