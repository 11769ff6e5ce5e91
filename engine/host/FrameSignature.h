#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Scene;

// A fingerprint of everything a frame would show: the window's size, each camera, the sun, the
// fog and sky, every mesh with its pose, mesh and material, the blob shadows, and the user
// interface's quads. Two frames with the same fingerprint look the same, so a host that keeps
// its last picture on screen need not draw the second. None for a scene that moves by itself
// (terrain with grass in the wind, live particles, trails): it is drawn every frame.
class FrameSignature {
  public:
    static std::optional<std::uint64_t> Of(Scene& scene, int width, int height);
};

}  // namespace engine
