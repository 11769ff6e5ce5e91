#pragma once

namespace engine {

// A copy of the depth buffer as it stands after the opaque things are drawn, for the
// see-through ones to read (particles thin out where they meet the ground). The copy is the
// size of the window and each camera copies only its own rectangle into it. Needs a current
// context for its whole life.
class SceneDepth {
  public:
    SceneDepth() = default;
    ~SceneDepth();
    SceneDepth(const SceneDepth&) = delete;
    SceneDepth& operator=(const SceneDepth&) = delete;

    // Copies the rectangle of the bound framebuffer's depth drawn so far, and binds that
    // framebuffer again; false when this context cannot (then it is not tried again and the
    // texture is not to be read).
    bool Capture(int window_width, int window_height, int x, int y, int width, int height);
    unsigned Texture() const { return texture_; }

  private:
    // A texture of the framebuffer's own depth format, which a copy between framebuffers needs.
    bool Allocate(int width, int height);

    bool usable_ = true;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
