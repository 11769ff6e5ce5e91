/*
 * Turns a height field into a per-camera list of ground chunks, each at a level of detail, and a
 * list of grass batches. Collect drives it: it compares the revisions and the data address that
 * the last builds recorded, rebuilds what is stale, frees what has long gone undrawn, then culls
 * and picks levels. Meshes are made on first use and stamped with the collection that used them.
 * The lists point into this object's own storage, so they must be used before a later Collect
 * rebuilds or frees it. Setters mostly store a value and leave the work to the next Collect.
 */
#include "engine/render/TerrainRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/terrain/TerrainData.h"

namespace engine {
namespace {

// Repeatable noise in [0, 1) for placing plants: the same field always grows the same grass.
float Hash01(int x, int z, int k, int salt) {
    // Unsigned arithmetic makes overflow and negative inputs wrap in a defined way, so the result
    // repeats exactly.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(z) * 0xd8163841u ^
                      static_cast<std::uint32_t>(k) * 0xcb1ab31fu ^
                      static_cast<std::uint32_t>(salt) * 0x165667b1u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24 and 1 is
    // never reached.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float DistanceToBox(const Vec3& point, const Vec3& min, const Vec3& max) {
    // On each axis at most one of the two differences is positive, and inside the box neither is,
    // which gives 0. For a box from 0 to 2 and a point at 5, the differences are -5 and 3, so that
    // axis adds 3.
    return glm::length(glm::max(glm::max(min - point, point - max), Vec3(0.0f)));
}

Color Mix(const Color& a, const Color& b, float t) {
    return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t),
            math::Lerp(a.a, b.a, t)};
}

}  // namespace

TerrainRenderer::TerrainRenderer(std::shared_ptr<TerrainData> data) {
    SetData(std::move(data));
}

TerrainRenderer::~TerrainRenderer() = default;

void TerrainRenderer::SetData(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    // Comparing addresses is not enough to notice new data, since it may be allocated where the
    // old data lay. Clearing this forces Collect to rebuild.
    built_for_ = nullptr;
}

const TerrainRenderer::Layer& TerrainRenderer::GetLayer(int index) const {
    // An index out of range reads the nearest layer, while SetLayer refuses it.
    return layers_[std::clamp(index, 0, kMaxLayers - 1)];
}

void TerrainRenderer::SetLayer(int index, Layer layer) {
    if (index < 0 || index >= kMaxLayers) {
        Log::Warning("terrain: texture layer " + std::to_string(index) + " is not 0 to 3");
        return;
    }
    if (!std::isfinite(layer.tile_size) || layer.tile_size <= 0.0f) {
        layer.tile_size = 10.0f;
    }
    layers_[index] = std::move(layer);
    // LayerAverage reads the stored layer, so this must follow the move. The average reflects the
    // texture's pixels as they are now.
    layer_averages_[index] = LayerAverage(index);
}

const TerrainRenderer::GrassLayer& TerrainRenderer::GetGrassLayer(int index) const {
    return grass_layers_[std::clamp(index, 0, kMaxGrassLayers - 1)];
}

void TerrainRenderer::SetGrassLayer(int index, GrassLayer layer) {
    if (index < 0 || index >= kMaxGrassLayers) {
        Log::Warning("terrain: grass layer " + std::to_string(index) + " is not 0 to 3");
        return;
    }
    grass_layers_[index] = std::move(layer);
    // Sizes and colours are baked into the planted instances, so a changed look needs replanting.
    // Zero stands for "not built", which relies on the data's live revisions being nonzero.
    built_grass_ = 0;
}

void TerrainRenderer::SetPixelError(float pixels) {
    if (!std::isfinite(pixels) || pixels <= 0.0f) {
        Log::Warning("terrain: pixel error refused");
        return;
    }
    // A refused value leaves the old one in force; an accepted one is held between 0.1 and 200
    // pixels, and PickLevel compares projected errors with it.
    pixel_error_ = std::clamp(pixels, 0.1f, 200.0f);
}

void TerrainRenderer::SetDetailDistance(float metres) {
    if (!std::isfinite(metres) || metres < 0.0f) {
        Log::Warning("terrain: grass distance refused");
        return;
    }
    // Zero is accepted and turns the grass off: Collect then returns before planting or listing
    // any.
    detail_distance_ = metres;
}

void TerrainRenderer::SetDetailDensity(float density) {
    if (!std::isfinite(density)) {
        Log::Warning("terrain: grass density refused");
        return;
    }
    // A share of the painted density, so it can only thin the grass. Collect sees the difference
    // from built_density_ and replants.
    detail_density_ = math::Clamp01(density);
}

void TerrainRenderer::SetBaseMapDistance(float metres) {
    if (!std::isfinite(metres) || metres < 0.0f) {
        Log::Warning("terrain: base map distance refused");
        return;
    }
    base_map_distance_ = metres;
}

void TerrainRenderer::SetGrassWaving(float amount, float speed, float strength) {
    // Unlike the setters above, a value that is not finite becomes 0 here instead of keeping the
    // old one.
    waving_amount_ = std::isfinite(amount) ? std::max(0.0f, amount) : 0.0f;
    waving_speed_ = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
    waving_strength_ = std::isfinite(strength) ? std::max(0.0f, strength) : 0.0f;
}

Vec3 TerrainRenderer::Origin() const {
    // Chunk bounds and plants are stored relative to this point and shifted in Collect, so moving
    // the object needs no rebuild. Only the position is used, not rotation or scale.
    return Object().Position();
}

float TerrainRenderer::LevelError(int chunk, int level) const {
    // Zero also answers for level 0, which is the exact surface.
    if (chunk < 0 || chunk >= ChunkCount() || level < 0 || level >= level_count_) {
        return 0.0f;
    }
    return chunks_[static_cast<size_t>(chunk)].errors[static_cast<size_t>(level)];
}

Color TerrainRenderer::LayerAverage(int index) const {
    const Layer& layer = layers_[std::clamp(index, 0, kMaxLayers - 1)];
    if (!layer.texture) {
        return layer.tint;
    }
    const Texture& t = *layer.texture;
    constexpr int kSamples = 32;
    float sum[4] = {0, 0, 0, 0};
    for (int y = 0; y < kSamples; ++y) {
        for (int x = 0; x < kSamples; ++x) {
            // A fixed 32 by 32 grid keeps the cost the same for any texture size. A width of 256
            // is read at every eighth pixel, from 0 to 248; a width of 8 reads each column four
            // times.
            const Color c = t.GetPixel(x * t.Width() / kSamples, y * t.Height() / kSamples);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            sum[3] += c.a;
        }
    }
    const float n = kSamples * kSamples;
    return {sum[0] / n * layer.tint.r, sum[1] / n * layer.tint.g, sum[2] / n * layer.tint.b,
            sum[3] / n * layer.tint.a};
}

void TerrainRenderer::RebuildChunks() {
    const TerrainData& data = *data_;
    const int cells_total = data.Resolution() - 1;
    const int chunk_cells = std::min(kChunkCells, cells_total);
    // Rounded up, so the last chunk in a row may be partial. With 101 samples there are 100 cells;
    // chunks of 32 cells make 4 per side, the last starting at 96 and spanning 4.
    const int per_side = (cells_total + chunk_cells - 1) / chunk_cells;
    level_count_ = 1;
    // Level n steps 2^n cells, up to the largest step that fits a chunk: 32 cells give 6 levels,
    // with steps of 1 to 32.
    while ((1 << level_count_) <= chunk_cells) {
        ++level_count_;
    }
    const float cell = data.CellSize();
    chunks_.clear();
    chunks_.resize(static_cast<size_t>(per_side) * static_cast<size_t>(per_side));
    for (int cz = 0; cz < per_side; ++cz) {
        for (int cx = 0; cx < per_side; ++cx) {
            Chunk& c = chunks_[static_cast<size_t>(cz * per_side + cx)];
            c.first_x = cx * chunk_cells;
            c.first_z = cz * chunk_cells;
            c.cells = chunk_cells;
            const int span_x = std::min(chunk_cells, cells_total - c.first_x);
            const int span_z = std::min(chunk_cells, cells_total - c.first_z);
            float low = data.HeightAt(c.first_x, c.first_z);
            float high = low;
            // The bounds are inclusive because a span of n cells has n + 1 samples; neighbouring
            // chunks share their border samples.
            for (int iz = 0; iz <= span_z; ++iz) {
                for (int ix = 0; ix <= span_x; ++ix) {
                    const float h = data.HeightAt(c.first_x + ix, c.first_z + iz);
                    low = std::min(low, h);
                    high = std::max(high, h);
                }
            }
            c.errors.assign(static_cast<size_t>(level_count_), 0.0f);
            for (int level = 1; level < level_count_; ++level) {
                const int s = 1 << level;
                // Finds the coarse cell around a sample, with the last cell cut off at the chunk's
                // edge. For s = 4 and a span of 10, offset 9 gives 8 to 10, not 8 to 12. The end
                // is always past the start, so the divisions below never meet zero.
                auto coarse = [s](int offset, int span) {
                    const int j = std::min(offset / s, (span - 1) / s);
                    return std::pair<int, int>(j * s, std::min((j + 1) * s, span));
                };
                float worst = 0.0f;
                for (int iz = 0; iz <= span_z; ++iz) {
                    const auto [z0, z1] = coarse(std::min(iz, span_z - 1), span_z);
                    const float tz = static_cast<float>(iz - z0) / static_cast<float>(z1 - z0);
                    for (int ix = 0; ix <= span_x; ++ix) {
                        const auto [x0, x1] = coarse(std::min(ix, span_x - 1), span_x);
                        const float tx = static_cast<float>(ix - x0) / static_cast<float>(x1 - x0);
                        auto h = [&](int x, int z) {
                            return data.HeightAt(c.first_x + x, c.first_z + z);
                        };
                        const float a = math::Lerp(h(x0, z0), h(x1, z0), tx);
                        const float b = math::Lerp(h(x0, z1), h(x1, z1), tx);
                        // The level's error is the largest vertical gap between a true height and
                        // the bilinear surface through the coarse cell's four corners.
                        worst = std::max(worst, std::abs(h(ix, iz) - math::Lerp(a, b, tz)));
                    }
                }
                // A coarser level never claims to be better than a finer one.
                c.errors[static_cast<size_t>(level)] =
                    std::max(worst, c.errors[static_cast<size_t>(level - 1)]);
            }
            // The last error is the largest, since errors never fall from level to level. The box
            // reaches this far below the lowest height, and LevelMesh passes the same depth to the
            // mesh builder, so the two formulas must change together.
            const float skirt = c.errors.back() + cell * 0.5f;
            c.min = {static_cast<float>(c.first_x) * cell, low - skirt,
                     static_cast<float>(c.first_z) * cell};
            c.max = {static_cast<float>(c.first_x + span_x) * cell, high,
                     static_cast<float>(c.first_z + span_z) * cell};
            c.levels.clear();
            c.levels.resize(static_cast<size_t>(level_count_));
            c.last_drawn.assign(static_cast<size_t>(level_count_), 0);
        }
    }
    built_heights_ = data.HeightRevision();
}

const Mesh& TerrainRenderer::LevelMesh(Chunk& chunk, int level) {
    // ReleaseUnseen goes by this stamp, so it is set on every use, not only when the mesh is
    // built.
    chunk.last_drawn[static_cast<size_t>(level)] = collections_;
    std::unique_ptr<Mesh>& mesh = chunk.levels[static_cast<size_t>(level)];
    if (!mesh) {
        const float skirt = chunk.errors.back() + data_->CellSize() * 0.5f;
        mesh = std::make_unique<Mesh>(MeshBuilder::HeightField(*data_, chunk.first_x, chunk.first_z,
                                                               chunk.cells, 1 << level, skirt));
    }
    return *mesh;
}

// Takes the coarsest level whose error stays within pixel_error_ on screen. At 1000 pixels per
// metre and 100 m away, a metre covers 10 pixels; errors of 0, 0.2, 0.4 and 0.9 m become 0, 2, 4
// and 9 pixels, so a limit of 5 picks level 2. Stopping at the first failure is right because
// errors never fall with the level.
int TerrainRenderer::PickLevel(const Chunk& chunk, float distance, const View& view) const {
    // Orthographic size does not depend on distance. In perspective the floor of 0.01 avoids
    // dividing by zero when the camera is inside the chunk's box.
    const float scale = view.orthographic ? view.pixels_per_metre
                                          : view.pixels_per_metre / std::max(distance, 0.01f);
    int level = 0;
    while (level + 1 < level_count_ &&
           chunk.errors[static_cast<size_t>(level + 1)] * scale <= pixel_error_) {
        ++level;
    }
    return level;
}

void TerrainRenderer::RebuildWeights() {
    const TerrainData& data = *data_;
    const int size = std::max(1, data.WeightResolution());
    // The texture is replaced only when its size changes; otherwise its pixels are rewritten in
    // place.
    if (!weight_map_ || weight_map_->Width() != size) {
        weight_map_ = std::make_unique<Texture>("terrain weights", size, size, Color{1, 0, 0, 0});
        // Without repeating, filtering at one border does not blend in weights from the opposite
        // border.
        weight_map_->SetRepeat(false);
    }
    if (data.TextureLayers() > kMaxLayers && !warned_layers_) {
        Log::Warning("terrain: " + std::to_string(data.TextureLayers()) +
                     " texture layers; only the first 4 are drawn");
        warned_layers_ = true;
    }
    std::vector<std::uint8_t>& pixels = weight_map_->MutablePixels();
    const int layers = std::min(data.TextureLayers(), kMaxLayers);
    for (int iz = 0; iz < size; ++iz) {
        for (int ix = 0; ix < size; ++ix) {
            std::uint8_t* p = &pixels[(static_cast<size_t>(iz) * size + ix) * 4];
            for (int l = 0; l < 4; ++l) {
                // An unpainted field shows layer 0.
                const float w = layers == 0  ? (l == 0 ? 1.0f : 0.0f)
                                : l < layers ? data.Weight(ix, iz, l)
                                             : 0.0f;
                // Each layer takes one colour channel, rounded to the nearest step: 0.5 becomes
                // 127.5 and is stored as 128.
                p[l] = static_cast<std::uint8_t>(std::lround(math::Clamp01(w) * 255.0f));
            }
        }
    }
    built_weights_ = data.WeightRevision();
}

const Texture& TerrainRenderer::WeightMap() {
    if (!data_) {
        static const Texture none("no terrain weights", 1, 1, Color{1, 0, 0, 0});
        return none;
    }
    // Collect is what records new data in built_for_, so calls made between SetData and Collect
    // rebuild the map each time.
    if (!weight_map_ || built_weights_ != data_->WeightRevision() || built_for_ != data_.get()) {
        RebuildWeights();
    }
    return *weight_map_;
}

void TerrainRenderer::PlantCell(int ix, int iz, int layer, GrassPatch& patch) const {
    const TerrainData& data = *data_;
    const int density = data.GrassDensity(ix, iz, layer);
    if (density <= 0) {
        return;
    }
    const float wanted = static_cast<float>(density) * detail_density_;
    int count = static_cast<int>(wanted);
    // The fraction becomes a chance of one more plant, so thin grass keeps its average density. A
    // density of 5 at 0.5 wants 2.5: two plants, and a third in about half the cells.
    if (Hash01(ix, iz, 99, layer) < wanted - static_cast<float>(count)) {
        ++count;
    }
    const GrassLayer& look = grass_layers_[layer];
    const float cell = data.Size() / static_cast<float>(data.DetailResolution());
    GrassBatch& batch = patch.layers[layer];
    for (int k = 0; k < count; ++k) {
        GrassInstance g;
        // Position depends only on the cell, the plant's number and the layer, so a higher density
        // adds plants without moving those already there. The different salts keep x, z and size
        // independent.
        const float x = (static_cast<float>(ix) + Hash01(ix, iz, k, layer * 8 + 1)) * cell;
        const float z = (static_cast<float>(iz) + Hash01(ix, iz, k, layer * 8 + 2)) * cell;
        g.position = {x, data.SampleHeight(x, z), z};
        // One number drives both width and height, so a plant that is wide for its layer is also
        // tall for it.
        const float size = Hash01(ix, iz, k, layer * 8 + 3);
        g.width = math::Lerp(look.min_width, look.max_width, size);
        g.height = math::Lerp(look.min_height, look.max_height, size);
        // The noise is sampled at a twentieth of the position, so colour drifts smoothly over some
        // 20 units instead of flickering from plant to plant.
        g.color =
            Mesh::PackColor(Mix(look.healthy, look.dry, math::PerlinNoise(x * 0.05f, z * 0.05f)));
        batch.instances.push_back(g);
        patch.min = glm::min(patch.min, g.position - Vec3(g.width, 0.0f, g.width));
        patch.max = glm::max(patch.max, g.position + Vec3(g.width, g.height, g.width));
    }
}

void TerrainRenderer::RebuildGrass() {
    const TerrainData& data = *data_;
    const int detail = data.DetailResolution();
    const int layers = std::min(data.GrassLayers(), kMaxGrassLayers);
    // With no grass layers there are no patches, and the loop that divides by this count does not
    // run.
    grass_patches_per_side_ = layers > 0 ? (detail + kGrassPatchCells - 1) / kGrassPatchCells : 0;
    const size_t patch_count =
        static_cast<size_t>(grass_patches_per_side_) * static_cast<size_t>(grass_patches_per_side_);
    // Resizing without clearing lets surviving patches keep their batches, GPU copies included;
    // the raised revision marks the contents as changed.
    grass_patches_.resize(patch_count);
    for (size_t i = 0; i < patch_count; ++i) {
        GrassPatch& patch = grass_patches_[i];
        // Inverted bounds let the first plant set both ends. A patch left without plants keeps
        // them, and Collect skips it by that sign.
        patch.min = Vec3(1e30f);
        patch.max = Vec3(-1e30f);
        const int px = static_cast<int>(i) % grass_patches_per_side_;
        const int pz = static_cast<int>(i) / grass_patches_per_side_;
        // Every layer slot is cleared, not just those in use, or plants would linger after the
        // data drops a layer.
        for (int l = 0; l < kMaxGrassLayers; ++l) {
            patch.layers[l].instances.clear();
            ++patch.layers[l].revision;
        }
        for (int l = 0; l < layers; ++l) {
            for (int iz = pz * kGrassPatchCells; iz < std::min(detail, (pz + 1) * kGrassPatchCells);
                 ++iz) {
                for (int ix = px * kGrassPatchCells;
                     ix < std::min(detail, (px + 1) * kGrassPatchCells); ++ix) {
                    PlantCell(ix, iz, l, patch);
                }
            }
        }
    }
    // These three values are what Collect compares: painted density, ground height under the
    // plants, and the density setting.
    built_grass_ = data.GrassRevision();
    built_grass_heights_ = data.HeightRevision();
    built_density_ = detail_density_;
}

void TerrainRenderer::Collect(const Frustum& frustum, const View& view,
                              std::vector<ChunkDraw>& chunks, std::vector<GrassDraw>& grass) {
    chunks.clear();
    grass.clear();
    if (!data_) {
        return;
    }
    if (built_for_ != data_.get() || built_heights_ != data_->HeightRevision()) {
        RebuildChunks();
        // Grass and weights are marked stale too, because new data could happen to carry the same
        // revision numbers as the old.
        built_grass_ = 0;
        built_weights_ = 0;
        built_for_ = data_.get();
    }
    // The count rises before anything is stamped, and old meshes are released before any pointer
    // is put in the lists, so nothing listed here is freed by this call.
    ++collections_;
    ReleaseUnseen();
    const Vec3 origin = Origin();
    for (Chunk& chunk : chunks_) {
        const Vec3 min = chunk.min + origin;
        const Vec3 max = chunk.max + origin;
        if (!frustum.IntersectsBox(min, max)) {
            continue;
        }
        ChunkDraw draw;
        // Measured to the nearest point of the box, so a chunk's level suits its closest ground.
        draw.distance = DistanceToBox(view.position, min, max);
        draw.level = PickLevel(chunk, draw.distance, view);
        draw.mesh = &LevelMesh(chunk, draw.level);
        chunks.push_back(draw);
    }
    // Nearest first: drawn in this order, near ground lets the depth test reject the ground hidden
    // behind it.
    std::sort(chunks.begin(), chunks.end(),
              [](const ChunkDraw& a, const ChunkDraw& b) { return a.distance < b.distance; });
    // Leaving before the revision check means grass that is switched off costs no replanting.
    if (detail_distance_ <= 0.0f || data_->GrassLayers() == 0) {
        return;
    }
    if (built_grass_ != data_->GrassRevision() || built_grass_heights_ != data_->HeightRevision() ||
        built_density_ != detail_density_) {
        RebuildGrass();
    }
    for (GrassPatch& patch : grass_patches_) {
        if (patch.max.x < patch.min.x) {
            continue;
        }
        const Vec3 min = patch.min + origin;
        const Vec3 max = patch.max + origin;
        const float distance = DistanceToBox(view.position, min, max);
        if (distance > detail_distance_ || !frustum.IntersectsBox(min, max)) {
            continue;
        }
        for (int l = 0; l < kMaxGrassLayers; ++l) {
            if (!patch.layers[l].instances.empty()) {
                patch.layers[l].last_drawn = collections_;
                grass.push_back({&patch.layers[l], l, distance});
            }
        }
    }
}

void TerrainRenderer::ReleaseUnseen() {
    // Counted in collections (one a camera a frame): 10 to 30 s with the race's cameras, longer
    // than a piece near the car stays out of sight while the car turns.
    constexpr std::uint64_t kKeepFor = 2048;
    constexpr std::uint64_t kCheckEvery = 256;
    // The second test also keeps the unsigned subtraction below from wrapping. A mesh last drawn
    // at collection 100 survives the check at 2048, where the limit is 0, and goes at 2304, where
    // it is 256.
    if (collections_ % kCheckEvery != 0 || collections_ < kKeepFor) {
        return;
    }
    const std::uint64_t oldest = collections_ - kKeepFor;
    for (Chunk& chunk : chunks_) {
        for (size_t level = 0; level < chunk.levels.size(); ++level) {
            // Levels are released one by one, so a chunk in view still loses the levels it no
            // longer uses; LevelMesh builds them again on demand.
            if (chunk.levels[level] && chunk.last_drawn[level] < oldest) {
                chunk.levels[level].reset();
            }
        }
    }
    // The plants stay (they were planted for the whole terrain at once); their GPU copy goes.
    for (GrassPatch& patch : grass_patches_) {
        for (GrassBatch& batch : patch.layers) {
            if (batch.gpu.Get() != nullptr && batch.last_drawn < oldest) {
                batch.gpu.Reset();
            }
        }
    }
}

void TerrainRenderer::Enter(RenderWorld& world) {
    world.Add(*this);
}

void TerrainRenderer::Leave(RenderWorld& world) {
    world.Remove(*this);
}

}  // namespace engine
