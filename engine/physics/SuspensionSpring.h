#pragma once

namespace engine {

// A wheel's suspension spring. The force is spring × compression + damper × compression speed;
// the spring's free length is placed so that the wheel carries its share of the body's weight at
// `target_position` of its travel (0 fully extended, 1 fully compressed).
struct SuspensionSpring {
    float spring = 35000.0f;       // N/m
    float damper = 4500.0f;        // N·s/m
    float target_position = 0.5f;  // 0 to 1

    bool operator==(const SuspensionSpring&) const = default;
};

}  // namespace engine
