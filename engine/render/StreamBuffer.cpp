/*
 * Gives a GL buffer a fresh store at each write, sized by one growth rule that serves both owned
 * buffers and ones kept elsewhere.
 */
#include "engine/render/StreamBuffer.h"

#include <bit>

#include "engine/render/Gl.h"

namespace engine {
namespace {

constexpr size_t kSmallestStore = 4096;

}  // namespace

StreamBuffer::StreamBuffer(Kind kind) : kind_(kind) {
    glGenBuffers(1, &name_);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &name_);
}

size_t StreamBuffer::CapacityFor(size_t bytes) {
    // 5000 bytes give 8192; anything up to 4096, zero included, gives 4096.
    return std::bit_ceil(bytes < kSmallestStore ? kSmallestStore : bytes);
}

void StreamBuffer::Write(Kind kind, unsigned name, size_t& capacity, const void* data,
                         size_t bytes) {
    const GLenum gl_target = kind == Kind::Indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    glBindBuffer(gl_target, name);
    if (bytes > capacity) {
        capacity = CapacityFor(bytes);
    }
    glBufferData(gl_target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    // With no bytes the store is still replaced, so the old contents are gone.
    if (bytes > 0) {
        glBufferSubData(gl_target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace engine
