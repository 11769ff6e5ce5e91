#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace content {

// The menus' small pictures, drawn in code as white shapes on a clear ground so an image's colour
// tints them.
enum class MenuIcon {
    ArrowLeft,
    ArrowRight,
    Lock,
    Power,
    Weight,
    Grip,
    Gearbox,
    Star,
    Coin,
    Flag,
    Check,
    Circle,
    // An empty star slot, the place of a star not yet won.
    StarOutline,
    Trophy,
    // The race's on-screen controls and the pause menu's settings.
    Accelerator,
    Brake,
    SteerLeft,
    SteerRight,
    SteeringWheel,
    Pause,
    Camera,
    Recover,
    Tilt,
    Stopwatch,
    LevelLow,
    LevelMedium,
    LevelHigh,
    Person,
    Chart,
    // The co-driver's settings: his voice, his call strip, and neither.
    Voice,
    PaceNote,
    Off,
};

// One shared picture per icon, made on first use.
std::shared_ptr<const engine::Texture> MenuIconTexture(MenuIcon icon);

}  // namespace content
