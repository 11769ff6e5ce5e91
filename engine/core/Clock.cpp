/*
 * Turns raw frame times into scaled game time and a number of fixed steps to run. BeginFrame
 * limits the frame time, scales it and adds it to an accumulator, then takes out whole steps and
 * carries the remainder into the next frame.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Clock::SetTimeScale(float scale) {
    // Zero is accepted: scaled time then stands still while unscaled time runs on.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("time scale must be a finite number >= 0; keeping the current one");
        return;
    }
    time_scale_ = scale;
}

void Clock::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.001f || seconds > 0.1f) {
        Log::Warning(
            "the fixed physics step must lie between 0.001 and 0.1 s; keeping the current one");
        return;
    }
    fixed_delta_time_ = seconds;
}

void Clock::SetMaxStepsPerFrame(int steps) {
    max_steps_per_frame_ = std::max(1, steps);
}

void Clock::SetTargetFrameRate(int fps) {
    target_frame_rate_ = std::clamp(fps, 1, 1000);
}

int Clock::BeginFrame(float unscaled_dt) {
    if (!std::isfinite(unscaled_dt) || unscaled_dt < 0.0f) {
        unscaled_dt = 0.0f;
    }
    unscaled_dt = std::min(unscaled_dt, max_frame_time_);
    ++frame_count_;
    unscaled_delta_time_ = unscaled_dt;
    unscaled_time_ += unscaled_dt;
    delta_time_ = unscaled_dt * time_scale_;
    time_ += static_cast<double>(delta_time_);

    // Steps are counted on the same double clock as waits, so "one step per frame" holds
    // exactly when the frame time equals the fixed step.
    step_accumulator_ += static_cast<double>(delta_time_);
    const double step = static_cast<double>(fixed_delta_time_);
    // The small tolerance counts a ratio of 0.9999999 as one step; the remainder can then fall
    // just below zero, hence the reset.
    int steps = static_cast<int>(std::floor(step_accumulator_ / step + 1e-6));
    step_accumulator_ -= steps * step;
    if (step_accumulator_ < 0.0) {
        step_accumulator_ = 0.0;
    }
    // Excess steps are dropped, not carried over: with a limit of 5, 8 due steps become 5 and the
    // accumulator empties.
    if (steps > max_steps_per_frame_) {
        steps = max_steps_per_frame_;
        step_accumulator_ = 0.0;
    }
    return steps;
}

}  // namespace engine
