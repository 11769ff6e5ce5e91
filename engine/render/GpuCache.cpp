/*
 * Copies meshes, textures and grass batches into OpenGL objects when they are first asked for, and
 * again once their revision has moved on. The GL names live in the source object's own GpuSlot,
 * stamped with the generation of the cache that made them. An Upload looks there through
 * Current(), returns a copy with a matching revision at once, and otherwise creates or refills it.
 * The file-wide live generation decides whether a dying resource may still make GL calls, so
 * assets can outlive the renderer. Uploads need a current context and change its bindings.
 */
#include "engine/render/GpuCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"
#include "engine/render/StreamBuffer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The context whose objects may be freed: 0 when no renderer is alive.
unsigned g_live_generation = 0;
// Counts up for each cache built, the first getting 1, so a later context is not mistaken for an
// earlier one and 0 stays free to mean none.
unsigned g_last_generation = 0;

// Position 12, normal 12, uv 8 and colour 4 bytes add up to 36 only without padding.
static_assert(sizeof(MeshVertex) == 36, "the vertex layout below expects 36 bytes");

class GlMesh : public GpuSlot::Resource {
  public:
    explicit GlMesh(unsigned generation) : generation_(generation) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
    }
    // GL names mean something only in the context that made them. After that context has gone, the
    // same number could name another object in a newer one, so the names are simply dropped.
    ~GlMesh() override {
        if (generation_ == g_live_generation) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ibo);
        }
    }
    unsigned generation_;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    // Indices to draw, not vertices or triangles.
    int count = 0;
    // The stores' sizes once the mesh has changed after its first upload; until then they
    // hold exactly its data.
    size_t vertex_capacity = 0;
    size_t index_capacity = 0;
};

class GlTexture : public GpuSlot::Resource {
  public:
    explicit GlTexture(unsigned generation) : generation_(generation) { glGenTextures(1, &id); }
    ~GlTexture() override {
        if (generation_ == g_live_generation) {
            glDeleteTextures(1, &id);
        }
    }
    unsigned generation_;
    GLuint id = 0;
};

class GlGrass : public GpuSlot::Resource {
  public:
    explicit GlGrass(unsigned generation) : generation_(generation) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
    }
    ~GlGrass() override {
        if (generation_ == g_live_generation) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
        }
    }
    unsigned generation_;
    GLuint vao = 0;
    GLuint vbo = 0;
    // Plants, not indices: each one is a quad of 4 corners and 6 indices.
    int count = 0;
};

// The slot's resource when it belongs to this context and is of the right kind, else null.
template <class T>
T* Current(const GpuSlot& slot, unsigned generation) {
    // An empty slot or another kind of resource casts to null, and a copy from an older context
    // fails the generation test. In each case the caller builds a new one.
    auto* resource = dynamic_cast<T*>(slot.Get());
    return resource != nullptr && resource->generation_ == generation ? resource : nullptr;
}

// While a buffer is bound to GL_ARRAY_BUFFER, the pointer argument of glVertexAttribPointer is
// read as a byte offset into it.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuCache::GpuCache() : generation_(++g_last_generation) {
    if (g_live_generation != 0) {
        Log::Warning("a second renderer takes over the GPU copies of the first");
    }
    g_live_generation = generation_;
    // Shared by all caches and kept until the program ends. A later cache finds the old generation
    // in its slot and uploads it afresh.
    static const Texture white("white", 1, 1, Color{1, 1, 1, 1});
    white_ = &white;
    glGenBuffers(1, &quad_indices_);
}

GpuCache::~GpuCache() {
    glDeleteBuffers(1, &quad_indices_);
    // A newer cache may have taken over, and its generation must stay live. Once this is 0,
    // resources still held by assets skip their GL deletes.
    if (g_live_generation == generation_) {
        g_live_generation = 0;
    }
}

// Records the layout in the bound vertex array, reading from the bound array buffer, so both must
// be bound first.
void GpuCache::DescribeVertices() {
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE scales the bytes to 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(MeshVertex, color)));
}

// Writes the whole billboard four times, once per corner, in the order QuadIndices expects. Corner
// x runs from -0.5 to 0.5 and y from 0 to 1, which puts the origin at the middle of the bottom
// edge.
void GpuCache::AppendCorners(const Billboard& billboard, std::vector<BillboardCorner>& out) {
    static const Vec2 kCorners[4] = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {-0.5f, 1.0f}, {0.5f, 1.0f}};
    for (const Vec2& corner : kCorners) {
        out.push_back({corner, billboard});
    }
}

// `first` is the byte offset in the bound array buffer where the corners start.
void GpuCache::DescribeBillboardCorners(size_t first) {
    const GLsizei stride = sizeof(BillboardCorner);
    const size_t b = first + offsetof(BillboardCorner, billboard);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(first + offsetof(BillboardCorner, corner)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(b + offsetof(Billboard, position)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, Offset(b + offsetof(Billboard, size)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(b + offsetof(Billboard, color)));
}

GpuCache::MeshBuffers GpuCache::Upload(const Mesh& mesh) {
    GlMesh* gl = Current<GlMesh>(mesh.Gpu(), generation_);
    if (gl != nullptr && mesh.Gpu().Revision() == mesh.Revision()) {
        return {gl->vao, gl->count};
    }
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    const size_t vertex_bytes = vertices.size() * sizeof(MeshVertex);
    const size_t index_bytes = indices.size() * sizeof(std::uint32_t);
    if (gl == nullptr) {
        auto fresh = std::make_unique<GlMesh>(generation_);
        gl = fresh.get();
        // The slot owns the resource from here on and `gl` only borrows it. Revision 0 is a
        // placeholder until the data is in.
        mesh.Gpu().Set(std::move(fresh), 0);
        glBindVertexArray(gl->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
        // The element buffer binding is stored in the vertex array, so the vertex array has to be
        // bound before it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ibo);
        DescribeVertices();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_bytes), vertices.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index_bytes), indices.data(),
                     GL_STATIC_DRAW);
    } else {
        // A mesh that changes after its first upload (marks, ribbons rebuilt as they grow) is
        // streamed from then on.
        glBindVertexArray(gl->vao);
        StreamBuffer::Write(StreamBuffer::Kind::Vertices, gl->vbo, gl->vertex_capacity,
                            vertices.data(), vertex_bytes);
        StreamBuffer::Write(StreamBuffer::Kind::Indices, gl->ibo, gl->index_capacity,
                            indices.data(), index_bytes);
    }
    // Unbound so that a later element buffer binding cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    gl->count = static_cast<int>(indices.size());
    mesh.Gpu().SetRevision(mesh.Revision());
    return {gl->vao, gl->count};
}

unsigned GpuCache::Upload(const Texture* texture) {
    if (texture == nullptr) {
        texture = white_;
    }
    GlTexture* gl = Current<GlTexture>(texture->Gpu(), generation_);
    if (gl != nullptr && texture->Gpu().Revision() == texture->Revision()) {
        return gl->id;
    }
    // Noted before `gl` is filled in below, since afterwards a new texture looks the same as an
    // old one.
    const bool fresh_store = gl == nullptr;
    if (fresh_store) {
        auto fresh = std::make_unique<GlTexture>(generation_);
        gl = fresh.get();
        texture->Gpu().Set(std::move(fresh), 0);
    }
    // Only an upload binds the texture. The early return above leaves the bindings alone, so
    // callers cannot count on it being bound.
    glBindTexture(GL_TEXTURE_2D, gl->id);
    // Rows are tightly packed. With an alignment of 8, a 3-pixel row of 12 bytes would be read as
    // 16 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture keeps its size, so a change (a glyph added to a font's page) goes into the
    // texture's own store rather than a new one.
    if (fresh_store) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, texture->Pixels().data());
    }
    // The smaller levels are derived from level 0, so this has to follow each pixel upload or
    // distant surfaces would show old contents.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = texture->Repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    texture->Gpu().SetRevision(texture->Revision());
    return gl->id;
}

// One index buffer serves all quads and only grows. It keeps its name when refilled, so vertex
// arrays that already refer to it see the longer list without being bound again.
unsigned GpuCache::QuadIndices(int quads) {
    if (quads <= quad_capacity_) {
        return quad_indices_;
    }
    // At least doubles to keep refills rare: from 100, a request for 120 gives 200 and one for 500
    // gives 500.
    quad_capacity_ = std::max(quads, 2 * quad_capacity_);
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<size_t>(quad_capacity_) * 6);
    // Corners in triangle-strip order: two triangles a quad.
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(quad_capacity_); ++q) {
        const std::uint32_t v = q * 4;
        // Quad 1 gives 4, 5, 6 and 6, 5, 7: both triangles share the diagonal and wind the same
        // way.
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    // Filled as an element buffer with no vertex array bound, so no vertex array picks it up
    // by accident. (WebGL keeps a buffer first filled through another target from ever serving
    // as an element buffer.) Every caller binds its own vertex array afterwards.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    return quad_indices_;
}

GpuCache::GrassBuffers GpuCache::Upload(const TerrainRenderer::GrassBatch& batch) {
    GlGrass* gl = Current<GlGrass>(batch.gpu, generation_);
    if (gl != nullptr && batch.gpu.Revision() == batch.revision) {
        return {gl->vao, gl->count};
    }
    const int plants = static_cast<int>(batch.instances.size());
    // Must come before the vertex array is bound, because growing the index buffer unbinds it.
    const unsigned indices = QuadIndices(plants);
    if (gl == nullptr) {
        auto fresh = std::make_unique<GlGrass>(generation_);
        gl = fresh.get();
        batch.gpu.Set(std::move(fresh), 0);
        glBindVertexArray(gl->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        DescribeBillboardCorners();
    } else {
        glBindVertexArray(gl->vao);
        // The array buffer binding is not part of the vertex array's state, so glBufferData below
        // needs it set again. The index buffer is still attached from the first upload.
        glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
    }
    std::vector<BillboardCorner> corners;
    corners.reserve(batch.instances.size() * 4);
    for (const TerrainRenderer::GrassInstance& g : batch.instances) {
        AppendCorners({g.position, {g.width, g.height}, g.color}, corners);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(BillboardCorner)),
                 corners.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gl->count = plants;
    // Set last, so the next call with an unchanged batch takes the early return.
    batch.gpu.SetRevision(batch.revision);
    return {gl->vao, gl->count};
}

}  // namespace engine
