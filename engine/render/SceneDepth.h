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

    // Makes the copy's store for a window of this size (its depth format read from the bound
    // framebuffer); false when this context cannot copy depth (then it is not tried again and
    // the texture is not to be read).
    bool Prepare(int window_width, int window_height);
    // Copies the rectangle of the bound framebuffer's depth drawn so far, and binds that
    // framebuffer again; false as Prepare.
    bool Capture(int window_width, int window_height, int x, int y, int width, int height);
    unsigned Texture() const { return texture_; }

  private:
    // A texture of the framebuffer's own depth format, which a copy between framebuffers needs.
    bool Allocate(int width, int height);
    static void DrainErrors();
    // Warns once and gives up copying.
    bool Failed();

    bool usable_ = true;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
