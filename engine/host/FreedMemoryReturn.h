#pragma once

namespace engine {

// Hands the memory a finished scene freed back to the system. The allocator keeps freed pages
// for reuse, and a race's meshes, textures and driver buffers leave many of them scattered
// between what the next scene allocates; on a phone they would stay counted against the game.
// The host tells it of each scene change and of each drawn frame: the pages are returned a few
// frames after the change, once the driver has let go of what the old scene drew with.
class FreedMemoryReturn {
  public:
    void SceneChanged();
    void FrameDrawn();

  private:
    // Frames still to draw before returning; none pending when negative.
    int frames_left_ = -1;
};

}  // namespace engine
