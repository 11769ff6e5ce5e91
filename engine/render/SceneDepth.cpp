#include "engine/render/SceneDepth.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {

SceneDepth::SceneDepth(bool gles) : usable_(!gles) {}

SceneDepth::~SceneDepth() {
    glDeleteTextures(1, &texture_);
}

bool SceneDepth::Capture(int window_width, int window_height, int x, int y, int width, int height) {
    if (!usable_ || width <= 0 || height <= 0) {
        return false;
    }
    // Errors left by others are not this copy's (a lost context repeats its own, hence the
    // bound).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
    }
    glActiveTexture(GL_TEXTURE7);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Kept for the life of the window size, so a steady frame allocates nothing.
    if (window_width != width_ || window_height != height_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, window_width, window_height, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        width_ = window_width;
        height_ = window_height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x, y, width, height);
    glActiveTexture(GL_TEXTURE0);
    if (glGetError() != GL_NO_ERROR) {
        Log::Warning("renderer: the depth buffer cannot be copied here; particles are drawn hard");
        usable_ = false;
        return false;
    }
    return true;
}

}  // namespace engine
