#pragma once

#include <memory>

namespace engine {

// Where the renderer keeps the GPU copy of a CPU resource (a mesh, a texture, an instance
// buffer). The owner only carries the slot; copying the owner gives the copy an empty slot, so
// each CPU object has at most one GPU twin and frees it when it goes.
class GpuSlot {
  public:
    // The renderer's side of the slot; its destructor releases the GPU objects.
    class Resource {
      public:
        virtual ~Resource() = default;
    };

    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        Reset();
        return *this;
    }
    GpuSlot(GpuSlot&&) noexcept = default;
    GpuSlot& operator=(GpuSlot&&) noexcept = default;

    Resource* Get() const { return resource_.get(); }
    // The revision of the CPU data that the GPU copy holds.
    unsigned Revision() const { return revision_; }
    void Set(std::unique_ptr<Resource> resource, unsigned revision) {
        resource_ = std::move(resource);
        revision_ = revision;
    }
    void SetRevision(unsigned revision) { revision_ = revision; }
    void Reset() {
        resource_.reset();
        revision_ = 0;
    }

  private:
    std::unique_ptr<Resource> resource_;
    unsigned revision_ = 0;
};

}  // namespace engine
