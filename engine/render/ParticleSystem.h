#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class Texture;

// Smoke, dust, sparks: camera-facing patches emitted from the object, each living a while and
// changing size and colour over its life. The simulation runs every frame in game time (also in
// a headless run, where nothing is drawn); activating the object starts it when it plays on
// activation, deactivating it stops it and clears its particles.
class ParticleSystem : public RenderComponent {
  public:
    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };
    struct Settings {
        // Seconds of one emission cycle; a system that does not loop stops emitting after it.
        float duration = 5.0f;
        bool looping = true;
        bool play_on_awake = true;
        Range lifetime{1.0f, 1.0f};
        // Metres per second along the emission direction.
        Range speed{2.0f, 2.0f};
        Range size{0.5f, 0.5f};
        // The size at the end of a particle's life, as a factor of its start size.
        float end_size_factor = 1.0f;
        // Colour at birth and at death; the particle fades between them.
        Color start_color{1.0f, 1.0f, 1.0f, 1.0f};
        Color end_color{1.0f, 1.0f, 1.0f, 0.0f};
        // Particles per second while playing, and per metre the emitter moves.
        float rate_over_time = 10.0f;
        float rate_over_distance = 0.0f;
        int max_particles = 500;
        // Emitted inside a cone round the object's forward axis (0: straight ahead, 180: all
        // round), from a sphere of this radius.
        float cone_angle = 25.0f;
        float shape_radius = 0.0f;
        // Metres per second squared pulling along -y (negative lifts smoke).
        float gravity = 0.0f;
        // Share of speed lost per second.
        float drag = 0.0f;
        // Share of the emitter's own velocity a world-space particle is born with: dust from a
        // moving car's tyres first runs on with it, then hangs behind.
        float inherit_velocity = 0.0f;
        // World-space particles stay behind when the emitter moves; local ones move with it.
        bool world_space = true;
        bool additive = false;
        std::shared_ptr<const Texture> texture;
    };
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float start_size = 1.0f;
    };

    ParticleSystem();
    explicit ParticleSystem(Settings settings);

    const Settings& GetSettings() const { return settings_; }
    // Odd values are brought into range.
    void SetSettings(Settings settings);

    void Play();
    // Stops emitting; with `clear` the live particles go too, otherwise they live out their
    // lives.
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    // Advances the system by `dt` seconds of game time.
    void Simulate(float dt);

    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Where a particle is, and how big and what colour it is now (world space).
    Vec3 WorldPosition(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

  protected:
    void OnActiveChanged(bool active) override;
    void Enter(RenderWorld& world) override;
    void Leave(RenderWorld& world) override;

  private:
    void Spawn(const Vec3& origin, const Quat& rotation);
    float Random01();
    float Pick(const Range& range);

    Settings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycle_time_ = 0.0f;
    float time_debt_ = 0.0f;
    float distance_debt_ = 0.0f;
    bool has_last_position_ = false;
    Vec3 last_position_{0.0f};
    Vec3 emitter_velocity_{0.0f};
    std::uint64_t random_state_;
};

}  // namespace engine
