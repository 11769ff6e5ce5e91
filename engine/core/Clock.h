#pragma once

#include <cstdint>

namespace engine {

// Game time. Scaled time stands still at time scale 0 (pause); unscaled time always runs. Inside
// a fixed physics step DeltaTime() is the fixed step.
class Clock {
  public:
    float Time() const { return static_cast<float>(time_); }
    double TimePrecise() const { return time_; }
    float DeltaTime() const { return in_fixed_step_ ? fixed_delta_time_ : delta_time_; }
    float UnscaledTime() const { return static_cast<float>(unscaled_time_); }
    float UnscaledDeltaTime() const { return unscaled_delta_time_; }
    std::uint64_t FrameCount() const { return frame_count_; }

    float TimeScale() const { return time_scale_; }
    // Negative or non-finite scales are refused (kept at the current value).
    void SetTimeScale(float scale);

    float FixedDeltaTime() const { return fixed_delta_time_; }
    void SetFixedDeltaTime(float seconds);
    int MaxStepsPerFrame() const { return max_steps_per_frame_; }
    void SetMaxStepsPerFrame(int steps);
    int TargetFrameRate() const { return target_frame_rate_; }
    void SetTargetFrameRate(int fps);
    // The longest frame the clock accepts; a longer stall counts as this much.
    float MaxFrameTime() const { return max_frame_time_; }

    // Driven by the runtime: starts a frame of `unscaled_dt` real seconds and returns how many
    // fixed steps are due in it.
    int BeginFrame(float unscaled_dt);
    void SetInFixedStep(bool in_step) { in_fixed_step_ = in_step; }

  private:
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    float time_scale_ = 1.0f;
    float fixed_delta_time_ = 0.02f;
    double step_accumulator_ = 0.0;
    int max_steps_per_frame_ = 8;
    int target_frame_rate_ = 60;
    float max_frame_time_ = 0.25f;
    std::uint64_t frame_count_ = 0;
    bool in_fixed_step_ = false;
};

}  // namespace engine
