/*
 * Simulates a set of particles on the CPU and answers where each one is, how large and what
 * colour. Settings pass through range checks before they are stored, and the simulation divides by
 * durations and lifetimes relying on those lower bounds. Each step first ages and moves the live
 * particles, then, while playing, turns elapsed time and distance travelled into births. Play
 * resets the emission state those births depend on, whereas Emit spawns directly and leaves the
 * counters alone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

constexpr int kParticleLimit = 100000;

std::uint64_t NextSeed() {
    // Each system has its own stream so effects never disturb the game's random numbers.
    static std::uint64_t counter = 0x9e3779b97f4a7c15ull;
    counter += 0x9e3779b97f4a7c15ull;
    return counter;
}

// NaN and infinities take the fallback, because clamp cannot order a NaN; finite values are
// clamped.
float Sane(float value, float fallback, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

ParticleSystem::Range SaneRange(ParticleSystem::Range r, float low, float high) {
    r.min = Sane(r.min, low, low, high);
    // The repaired minimum is the fallback here, so a non-finite maximum collapses the range to a
    // single value. A reversed pair such as 3 to 1 is swapped to 1 to 3.
    r.max = Sane(r.max, r.min, low, high);
    if (r.max < r.min) {
        std::swap(r.min, r.max);
    }
    return r;
}

}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(Settings{}) {}

ParticleSystem::ParticleSystem(Settings settings) : random_state_(NextSeed()) {
    SetSettings(std::move(settings));
}

void ParticleSystem::SetSettings(Settings s) {
    s.duration = Sane(s.duration, 5.0f, 0.01f, 1e6f);
    s.lifetime = SaneRange(s.lifetime, 0.01f, 1e4f);
    s.speed = SaneRange(s.speed, -1e4f, 1e4f);
    s.size = SaneRange(s.size, 0.0f, 1e4f);
    s.end_size_factor = Sane(s.end_size_factor, 1.0f, 0.0f, 1e4f);
    s.rate_over_time = Sane(s.rate_over_time, 0.0f, 0.0f, 1e6f);
    s.rate_over_distance = Sane(s.rate_over_distance, 0.0f, 0.0f, 1e6f);
    s.max_particles = std::clamp(s.max_particles, 0, kParticleLimit);
    s.cone_angle = Sane(s.cone_angle, 0.0f, 0.0f, 180.0f);
    s.shape_radius = Sane(s.shape_radius, 0.0f, 0.0f, 1e4f);
    s.gravity = Sane(s.gravity, 0.0f, -1e4f, 1e4f);
    s.drag = Sane(s.drag, 0.0f, 0.0f, 1e4f);
    s.inherit_velocity = Sane(s.inherit_velocity, 0.0f, -10.0f, 10.0f);
    settings_ = std::move(s);
    particles_.reserve(static_cast<size_t>(settings_.max_particles));
    // Lowering the limit drops particles from the end of the list, which is not sorted by age
    // since Simulate fills gaps from the back.
    if (particles_.size() > static_cast<size_t>(settings_.max_particles)) {
        particles_.resize(static_cast<size_t>(settings_.max_particles));
    }
}

namespace {
constexpr float kFastestEmitter = 150.0f;  // m/s
}  // namespace

void ParticleSystem::Play() {
    // Calling this on a system already playing changes nothing, so its cycle and fractional births
    // carry on.
    if (!playing_) {
        cycle_time_ = 0.0f;
        time_debt_ = 0.0f;
        distance_debt_ = 0.0f;
        has_last_position_ = false;
        emitter_velocity_ = Vec3(0.0f);
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::OnActiveChanged(bool active) {
    RenderComponent::OnActiveChanged(active);
    if (active && settings_.play_on_awake) {
        Play();
    } else if (!active) {
        Stop(true);
    }
}

float ParticleSystem::Random01() {
    // xorshift64*: small, fast and good enough for the look of smoke.
    random_state_ ^= random_state_ >> 12;
    random_state_ ^= random_state_ << 25;
    random_state_ ^= random_state_ >> 27;
    const std::uint64_t r = random_state_ * 0x2545f4914f6cdd1dull;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

float ParticleSystem::Pick(const Range& range) {
    return range.min + (range.max - range.min) * Random01();
}

void ParticleSystem::Spawn(const Vec3& origin, const Quat& rotation) {
    if (particles_.size() >= static_cast<size_t>(settings_.max_particles)) {
        return;
    }
    // A direction inside the cone: uniform over the cap's area.
    const float half_angle = settings_.cone_angle * math::kDegToRad;
    const float cos_min = std::cos(half_angle);
    // Drawing the cosine evenly, not the angle, keeps directions from bunching round the axis.
    // With a cone angle of 60, cos_min is 0.5 and a draw of 0.5 gives a cosine of 0.75, about 41
    // degrees off +z.
    const float cos_theta = 1.0f - Random01() * (1.0f - cos_min);
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float phi = Random01() * 2.0f * math::kPi;
    const Vec3 local_dir(sin_theta * std::cos(phi), sin_theta * std::sin(phi), cos_theta);
    Vec3 offset(0.0f);
    if (settings_.shape_radius > 0.0f) {
        const Vec3 r(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f);
        offset = r * settings_.shape_radius;
    }
    Particle p;
    // Local particles keep unrotated directions and offsets, since WorldPosition applies the
    // object's transform when they are read.
    const Vec3 dir = settings_.world_space ? rotation * local_dir : local_dir;
    p.position = settings_.world_space ? origin + rotation * offset : offset;
    p.velocity = dir * Pick(settings_.speed);
    if (settings_.world_space) {
        p.velocity += emitter_velocity_ * settings_.inherit_velocity;
    }
    p.lifetime = Pick(settings_.lifetime);
    p.start_size = Pick(settings_.size);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    const Vec3 origin = Object().Position();
    const Quat rotation = Object().Rotation();
    for (int i = 0; i < count; ++i) {
        Spawn(origin, rotation);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) {
        return;
    }
    const Vec3 pull(0.0f, -settings_.gravity * dt, 0.0f);
    // Floored at zero so that strong drag or a long step halts a particle instead of reversing it:
    // drag 2 over 0.1 s keeps 0.8 of the velocity.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal costs no shifting but changes the order.
            // The index stays put because the moved particle has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    // Particles already alive have advanced by now, which lets them live out their lives after a
    // plain Stop.
    if (!playing_) {
        return;
    }
    const Vec3 position = Object().Position();
    const Quat rotation = Object().Rotation();
    // On the first step after Play there is no earlier position, so the emitter counts as unmoved.
    const Vec3 from = has_last_position_ ? last_position_ : position;
    const float moved = glm::length(position - from);
    emitter_velocity_ = (position - from) / dt;
    if (glm::length(emitter_velocity_) > kFastestEmitter) {
        // A jump, not a run: a car put back on the road throws nothing ahead of it.
        emitter_velocity_ = Vec3(0.0f);
    }
    time_debt_ += settings_.rate_over_time * dt;
    distance_debt_ += settings_.rate_over_distance * moved;
    // Whole births are taken from each debt separately and the fractions carried over. At 10 per
    // second and 0.016 s steps the time debt grows by 0.16, so the seventh step reaches 1.12,
    // emits one and keeps 0.12.
    const int due = static_cast<int>(time_debt_) + static_cast<int>(distance_debt_);
    time_debt_ -= std::floor(time_debt_);
    distance_debt_ -= std::floor(distance_debt_);
    for (int i = 0; i < due; ++i) {
        // Spread the births along the way the emitter went this frame, each already aged by
        // the part of the frame since it was born.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(due);
        const size_t before = particles_.size();
        Spawn(settings_.world_space ? glm::mix(from, position, t) : position, rotation);
        // Spawn adds nothing when the system is full; without this check an older particle would
        // be re-aged, or back() called on an empty list.
        if (particles_.size() > before) {
            Particle& born = particles_.back();
            const float head_start = (1.0f - t) * dt;
            born.age = head_start;
            born.position += born.velocity * head_start;
        }
    }
    last_position_ = position;
    has_last_position_ = true;
    cycle_time_ += dt;
    if (cycle_time_ >= settings_.duration) {
        if (settings_.looping) {
            // Keeps the overshoot, so a cycle of 5 s reaching 5.01 resumes at about 0.01.
            cycle_time_ = std::fmod(cycle_time_, settings_.duration);
        } else {
            playing_ = false;
        }
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return settings_.world_space ? particle.position : Object().TransformPoint(particle.position);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // A newborn's head start can exceed a short lifetime before the next step removes it, so the
    // fraction is clamped to 1.
    const float t = math::Clamp01(particle.age / particle.lifetime);
    return particle.start_size * math::Lerp(1.0f, settings_.end_size_factor, t);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = math::Clamp01(particle.age / particle.lifetime);
    const Color& a = settings_.start_color;
    const Color& b = settings_.end_color;
    return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t),
            math::Lerp(a.a, b.a, t)};
}

void ParticleSystem::Enter(RenderWorld& world) {
    world.Add(*this);
}

void ParticleSystem::Leave(RenderWorld& world) {
    world.Remove(*this);
}

}  // namespace engine
