#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A GL buffer rewritten after it was made: a camera's instance matrices, particles, trails, the
// interface's quads, a mesh whose data changes. Every such buffer in the renderer follows one
// rule, so that the driver never holds more than a few frames' worth of old copies:
//
// - its store only grows, to the next power of two (at least 4 KB), and never shrinks;
// - a write orphans the store at that same size (glBufferData with no data) and copies the new
//   contents into the fresh store (glBufferSubData): the GPU goes on drawing from the old copy,
//   nothing waits, and the driver gets back stores of a size it already holds instead of a new
//   size every frame;
// - it is written once per camera (or per frame), with everything the camera draws from it; the
//   draws then read their own ranges of it.
class StreamBuffer {
  public:
    // What the buffer holds. Indices go to the vertex array bound when writing.
    enum class Kind { Vertices, Indices };

    explicit StreamBuffer(Kind kind);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    unsigned Name() const { return name_; }
    size_t Capacity() const { return capacity_; }
    // Binds the buffer and makes `bytes` bytes of `data` its contents.
    void Write(const void* data, size_t bytes) { Write(kind_, name_, capacity_, data, bytes); }
    template <class T>
    void Write(const std::vector<T>& items) {
        Write(items.data(), items.size() * sizeof(T));
    }

    // The rule itself, for a buffer kept elsewhere: binds buffer `name` and writes `bytes` bytes
    // into it, growing `capacity` (the store's size, 0 for a buffer never written).
    static void Write(Kind kind, unsigned name, size_t& capacity, const void* data, size_t bytes);
    // The store that holds `bytes` bytes.
    static size_t CapacityFor(size_t bytes);

  private:
    Kind kind_;
    unsigned name_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine
