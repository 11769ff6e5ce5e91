/*
 * Copies one camera's rectangle of the bound framebuffer's depth into a texture that shaders can
 * sample. Capture notes the draw binding, has Allocate build a texture and framebuffer when the
 * window size changes, blits, then puts the binding back. Depth comes from whatever is bound as
 * the read framebuffer, so that must be the one being drawn into. One failure is logged and turns
 * copying off for the object's life.
 */
#include "engine/render/SceneDepth.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

struct DepthFormat {
    GLenum internal = GL_DEPTH_COMPONENT24;
    GLenum format = GL_DEPTH_COMPONENT;
    GLenum type = GL_UNSIGNED_INT;
};

// The depth format of the bound read framebuffer (a window's own, or one of ours).
DepthFormat ReadDepthFormat() {
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    // The window's own framebuffer, number 0, names its buffers GL_DEPTH and GL_STENCIL; asking it
    // for the attachment names is an error.
    const GLenum depth = bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const GLenum stencil = bound == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint depth_bits = 0;
    GLint stencil_bits = 0;
    GLint type = GL_UNSIGNED_NORMALIZED;
    // Asking about a buffer that is not there is an error, so only what is there is asked.
    const auto present = [](GLenum attachment) {
        GLint object = GL_NONE;
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &object);
        return object != GL_NONE;
    };
    if (present(depth)) {
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth_bits);
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth,
                                              GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
    }
    if (present(stencil)) {
        glGetFramebufferAttachmentParameteriv(
            GL_READ_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil_bits);
    }
    const bool with_stencil = stencil_bits > 0;
    if (type == GL_FLOAT) {
        return with_stencil ? DepthFormat{GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL,
                                          GL_FLOAT_32_UNSIGNED_INT_24_8_REV}
                            : DepthFormat{GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT};
    }
    if (with_stencil) {
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    }
    // Only a buffer that is neither floating point nor has stencil gets here. One of 1 to 16 bits
    // takes this format; the rest, a missing depth buffer too, fall to the 24-bit default.
    if (depth_bits > 0 && depth_bits <= 16) {
        return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
    }
    return {};
}

}  // namespace

SceneDepth::~SceneDepth() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

// Leaves the new framebuffer bound for drawing, which Capture's blit counts on. The names are made
// once; a resize only gives the texture new storage.
bool SceneDepth::Allocate(int width, int height) {
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glGenFramebuffers(1, &framebuffer_);
    }
    const DepthFormat format = ReadDepthFormat();
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internal), width, height, 0,
                 format.format, format.type, nullptr);
    // The default minifying filter wants mipmaps, and with only level 0 present the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    const GLenum attachment =
        format.format == GL_DEPTH_STENCIL ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so none may be named as a draw buffer, or the framebuffer can
    // count as incomplete.
    glDrawBuffers(1, &none);
    width_ = width;
    height_ = height;
    return glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool SceneDepth::Capture(int window_width, int window_height, int x, int y, int width, int height) {
    if (!usable_ || width <= 0 || height <= 0) {
        return false;
    }
    // Errors left by others are not this copy's (a lost context repeats its own, hence the
    // bound).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLint drawn_into = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn_into);
    // Kept for the life of the window size, so a steady frame allocates nothing.
    bool complete = true;
    if (window_width != width_ || window_height != height_) {
        complete = Allocate(window_width, window_height);
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    }
    if (complete) {
        // Source and target rectangles are equal, so a pixel keeps its window position and a
        // shader can find it from gl_FragCoord. A depth blit accepts no filter but GL_NEAREST.
        glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    // Put back before the outcome is checked, so the failing path restores it too.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn_into));
    if (!complete || glGetError() != GL_NO_ERROR) {
        Log::Warning("renderer: the depth buffer cannot be copied here; particles are drawn hard");
        usable_ = false;
        return false;
    }
    return true;
}

}  // namespace engine
